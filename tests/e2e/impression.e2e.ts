// PDF printouts in a plain browser (no print service there): the annual summary and a built
// document are drawn as pictures, cut into A4 pages and offered as downloads.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { DOSSIER_PAGE, servirPage } from './pages/serveur';
import { ouvrirNavigateur, type Session } from './pages/navigateur';
import { Application } from './pages/application';
import { AVERTISSEMENT_ACCEPTE } from './pages/dossiers';
import { empaqueterModule } from './support/pont';

let serveur: Awaited<ReturnType<typeof servirPage>>;
let session: Session;
let app: Application;
const dossier = mkdtempSync(join(tmpdir(), 'kermela-impression-'));
const captures = process.env.KERMELA_CAPTURES;

function lirePdf(fichier: string) {
  const info = execFileSync('pdfinfo', [fichier], { encoding: 'utf8' });
  if (captures) execFileSync('pdftoppm', ['-r', '50', '-png', '-f', '1', '-l', '2', fichier, join(captures, 'navigateur-' + fichier.split('/').pop()!.replace(/\.pdf$/, ''))]);
  return {
    pages: Number(/^Pages:\s+(\d+)/m.exec(info)?.[1]),
    taille: /^Page size:\s+(.*)$/m.exec(info)?.[1] ?? '',
    images: execFileSync('pdfimages', ['-list', fichier], { encoding: 'utf8' }).trim().split('\n').slice(2).length,
  };
}

beforeAll(async () => {
  if (!existsSync(join(DOSSIER_PAGE, 'index.html'))) throw new Error('Build the page first: npx vite build');
  serveur = await servirPage();
  session = await ouvrirNavigateur({ hauteur: 1000 });
  app = new Application(session.page);
  await app.repartir(serveur.url, AVERTISSEMENT_ACCEPTE);
  await app.ouvrirDemo(0);
});

afterAll(async () => {
  await session?.fermer();
  await serveur?.fermer();
  rmSync(dossier, { recursive: true, force: true });
});

describe('PDF printouts in a browser', () => {
  it('"Imprimer / PDF" in the annual summary downloads an A4 PDF of picture pages under the cleaned title', async () => {
    await app.page.getByRole('tab', { name: 'Synthèse', exact: true }).click();
    await app.page.locator('.syn-bilan').waitFor();
    const [telechargement] = await Promise.all([
      app.page.waitForEvent('download', { timeout: 60_000 }),
      app.page.getByRole('button', { name: 'Imprimer / PDF' }).click(),
    ]);
    expect(telechargement.suggestedFilename()).toBe('Bilan annuel — Kermela.pdf');
    const fichier = join(dossier, 'bilan.pdf');
    await telechargement.saveAs(fichier);
    const pdf = lirePdf(fichier);
    expect(pdf.taille).toMatch(/^595\.2\d* x 841\.8\d* pts \(A4\)/);
    expect(pdf.pages).toBeGreaterThanOrEqual(1);
    expect(pdf.images).toBe(pdf.pages);
    expect(app.dialogues).toEqual([]);
    // The screen is as it was: the capture's marks are gone.
    expect(await app.page.evaluate(() => document.documentElement.className.includes('impression'))).toBe(false);
  });

  it('a built document is laid out in a hidden frame and downloaded, the frame then removed', async () => {
    // Evaluated by the test driver: the page's own policy refuses inline scripts.
    await app.page.evaluate(`${await empaqueterModule('ui/printing/index.ts', '__impressionTest')}\nwindow.impressionTest = __impressionTest; true`);
    const sections = Array.from({ length: 40 }, (_, i) => `<section><h2>Section ${i + 1}</h2><p>Texte n° ${i + 1}</p></section>`).join('');
    const balisage = `<!doctype html><html><head><meta charset="utf-8"><style>body{margin:34px 40px;font-family:sans-serif} h2{color:#0071e3}</style></head><body>${sections}</body></html>`;
    const [telechargement, issue] = await Promise.all([
      app.page.waitForEvent('download', { timeout: 60_000 }),
      app.page.evaluate((m) => (window as unknown as { impressionTest: { imprimerDocument(b: string, n: string): Promise<string> } }).impressionTest.imprimerDocument(m, 'Carte: essai'), balisage),
    ]);
    expect(issue).toBe('fait');
    expect(telechargement.suggestedFilename()).toBe('Carte essai.pdf');
    const fichier = join(dossier, 'carte.pdf');
    await telechargement.saveAs(fichier);
    const pdf = lirePdf(fichier);
    expect(pdf.taille).toMatch(/\(A4\)/);
    expect(pdf.pages).toBeGreaterThanOrEqual(2);
    expect(await app.page.locator('iframe').count()).toBe(0);
  });
});
