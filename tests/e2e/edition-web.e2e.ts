// The web edition (build/web, made by `make web`) in Chromium, served as a static host would
// serve it (scripts/servir-web.ts): installable, offline after the first visit, its documents
// and backups on the browser's private file system, its exports the desktop's format.
import { existsSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, relative } from 'node:path';
import type { Page } from 'playwright-core';
import { assemblerExportComplet } from '../../ui/store/conteneurs';
import { VERSION } from '../../ui/brand/marques';
import { assurerIdentite, normaliser, type Dossier } from '../../ui/model';
import { LANGUES } from '../../ui/i18n/langues';
import { DOSSIER_WEB, servirWeb } from '../../scripts/servir-web';
import { ouvrirNavigateur, type Session } from './pages/navigateur';
import { AVERTISSEMENT_ACCEPTE, contenuMagasin, dossierDeTest } from './pages/dossiers';

let serveur: Awaited<ReturnType<typeof servirWeb>>;
let dossierTemp: string;

beforeAll(async () => {
  if (!existsSync(join(DOSSIER_WEB, 'sw.js'))) throw new Error('build/web is missing: run make web');
  serveur = await servirWeb();
  dossierTemp = mkdtempSync(join(tmpdir(), 'kermela-web-'));
});

afterAll(async () => {
  await serveur?.fermer();
  rmSync(dossierTemp, { recursive: true, force: true });
});

/** Width and height of a PNG, from its header. */
function taillePng(octets: Buffer): string {
  if (octets.subarray(1, 4).toString('latin1') !== 'PNG') return 'not a PNG';
  return `${octets.readUInt32BE(16)}x${octets.readUInt32BE(20)}`;
}

function fichiersDe(dossier: string): string[] {
  const out: string[] = [];
  for (const n of readdirSync(dossier)) {
    const c = join(dossier, n);
    if (statSync(c).isDirectory()) out.push(...fichiersDe(c));
    else out.push(relative(DOSSIER_WEB, c));
  }
  return out;
}

describe('the build', () => {
  interface Icone { src: string; sizes: string; type: string; purpose: string }
  const manifeste = () => JSON.parse(readFileSync(join(DOSSIER_WEB, 'manifest.webmanifest'), 'utf8'));

  it('the manifest names every icon it declares, each there at its declared size, with one for masks', () => {
    const m = manifeste();
    expect(m).toMatchObject({ start_url: './', scope: './', display: 'standalone', lang: 'fr', name: 'Kermela', short_name: 'Kermela' });
    const fautes: string[] = [];
    for (const i of m.icons as Icone[]) {
      const f = join(DOSSIER_WEB, i.src);
      if (!existsSync(f)) fautes.push(`${i.src} is missing`);
      else if (i.type === 'image/png' && taillePng(readFileSync(f)) !== i.sizes) fautes.push(`${i.src} is ${taillePng(readFileSync(f))}, declared ${i.sizes}`);
    }
    expect(fautes).toEqual([]);
    const png = (m.icons as Icone[]).filter((i) => i.type === 'image/png');
    expect(png.filter((i) => i.purpose === 'any').map((i) => i.sizes)).toEqual(expect.arrayContaining(['192x192', '512x512']));
    expect(png.filter((i) => i.purpose === 'maskable').map((i) => i.sizes)).toEqual(['192x192', '512x512']);
    // The other languages' texts, from their tables.
    expect(Object.keys(m.translations).sort()).toEqual(LANGUES.map((l) => l.code).filter((c) => c !== 'fr').sort());
    expect(m.translations.de.description).toMatch(/Invaliditätsrente/);
  });

  it('the service worker precaches every file of the build, and only those', () => {
    const sw = readFileSync(join(DOSSIER_WEB, 'sw.js'), 'utf8');
    const liste = /"fichiers":(\[[^\]]*\])/.exec(sw);
    expect(liste).not.toBeNull();
    const precache = (JSON.parse(liste![1]) as string[]).map((f) => f.replace(/^\.\//, ''));
    expect(precache.sort()).toEqual(fichiersDe(DOSSIER_WEB).filter((f) => f !== 'sw.js').sort());
    // Every language table is a file of its own, and all are there.
    const carte = JSON.parse(/<script type="application\/json" id="kermela-tables"[^>]*>([^<]*)<\/script>/.exec(readFileSync(join(DOSSIER_WEB, 'index.html'), 'utf8'))![1]);
    for (const chemin of Object.values(carte) as string[]) expect(precache).toContain(chemin.replace(/^\.\//, ''));
    expect(Object.keys(carte)).toHaveLength(21);
  });

  it('the page carries its policy: nothing but its own origin, in the page itself and in the header', async () => {
    const html = readFileSync(join(DOSSIER_WEB, 'index.html'), 'utf8');
    const meta = /<meta http-equiv="Content-Security-Policy" content="([^"]+)">/.exec(html)?.[1] ?? '';
    expect(meta).toMatch(/(^|; )connect-src 'self'(;|$)/);
    expect(meta).toMatch(/(^|; )default-src 'self'(;|$)/);
    expect(html.indexOf('Content-Security-Policy')).toBeLessThan(html.indexOf('<script'));
    // No address of another site anywhere in the files the page runs or loads.
    const dehors = fichiersDe(DOSSIER_WEB)
      .filter((f) => /\.(js|css|html|webmanifest)$/.test(f))
      .flatMap((f) => (readFileSync(join(DOSSIER_WEB, f), 'utf8').match(/\b(?:src|href)\s*=\s*["']https?:\/\/[^"']+/g) ?? []).map((u) => `${f}: ${u}`));
    expect(dehors).toEqual([]);
    const r = await fetch(new URL('sw.js', serveur.url));
    expect(r.headers.get('cache-control')).toBe('no-cache');
    expect(r.headers.get('content-security-policy')).toContain("frame-ancestors 'none'");
    expect((await fetch(new URL('manifest.webmanifest', serveur.url))).headers.get('content-type')).toBe('application/manifest+json');
  });
});

describe('in Chromium', () => {
  let s: Session;
  let page: Page;
  const ailleurs: string[] = [];
  const lea = dossierDeTest({ prenom: 'Léa', nom: 'MARTIN' });

  beforeAll(async () => {
    s = await ouvrirNavigateur();
    page = s.page;
    page.on('dialog', (d) => void d.accept());
    // Every request the page makes, wherever it goes: none may leave the origin.
    s.contexte.on('request', (r) => {
      const u = r.url();
      if (!u.startsWith(serveur.url) && !u.startsWith('blob:') && !u.startsWith('data:')) ailleurs.push(u);
    });
    // The store starts with one case file and the warning accepted, once.
    await s.contexte.addInitScript((contenu) => {
      if (localStorage.getItem('essai:pose')) return;
      for (const [k, v] of Object.entries(contenu)) localStorage.setItem(k, v);
      localStorage.setItem('essai:pose', '1');
    }, { ...contenuMagasin([lea]), ...AVERTISSEMENT_ACCEPTE });
  });

  afterAll(async () => {
    await s?.fermer();
  });

  afterEach(() => {
    expect(ailleurs).toEqual([]);
  });

  it('Chromium finds the page installable', async () => {
    await page.goto(serveur.url);
    await page.waitForSelector('.barre-haut');
    const cdp = await s.contexte.newCDPSession(page);
    const manifeste = (await cdp.send('Page.getAppManifest')) as { errors: unknown[]; url: string };
    expect(manifeste.errors).toEqual([]);
    expect(manifeste.url).toBe(new URL('manifest.webmanifest', serveur.url).href);
    await expect.poll(async () => ((await cdp.send('Page.getInstallabilityErrors')) as { installabilityErrors: unknown[] }).installabilityErrors, { timeout: 30_000 }).toEqual([]);
  });

  it('after a first visit online, an offline reload starts, shows the stored case files, and switches language', async () => {
    await page.goto(serveur.url);
    await page.waitForSelector('.barre-haut');
    await page.waitForFunction(() => !!navigator.serviceWorker.controller, undefined, { timeout: 60_000 });
    await s.contexte.setOffline(true);
    try {
      await page.reload();
      await page.waitForSelector('.barre-haut');
      await expect(page.locator('.entete-nom').textContent()).resolves.toBe('Léa MARTIN');
      // A table never loaded online comes from the cache too.
      await page.evaluate(() => localStorage.setItem('ov_langue', 'de'));
      await page.reload();
      await page.getByRole('tab', { name: /Dokumente/ }).waitFor({ timeout: 30_000 });
    } finally {
      await page.evaluate(() => localStorage.setItem('ov_langue', 'fr'));
      await s.contexte.setOffline(false);
    }
  });

  async function ouvrirDocuments(): Promise<void> {
    await page.goto(serveur.url);
    await page.waitForSelector('.barre-haut');
    await page.getByRole('tab', { name: 'Mes documents' }).click();
    await page.locator('.doc').waitFor();
  }

  async function ajouter(nom: string, octets: Buffer): Promise<void> {
    const f = join(dossierTemp, nom);
    writeFileSync(f, octets);
    const bouton = page.getByRole('button', { name: /Ajouter/ }).first();
    const [choix] = await Promise.all([page.waitForEvent('filechooser'), bouton.click()]);
    await choix.setFiles(f);
    const d = page.getByRole('dialog');
    await d.getByRole('button', { name: /Classer|Enregistrer|Valider/ }).last().click();
    await d.waitFor({ state: 'detached', timeout: 60_000 });
  }

  it('a 10 MB document is kept in the private vault, with the desktop layout, and read back byte for byte', async () => {
    await ouvrirDocuments();
    const octets = Buffer.alloc(10 * 1024 * 1024);
    for (let i = 0; i < octets.length; i += 4) octets.writeUInt32LE((i * 2654435761) >>> 0, i);
    await ajouter('releve-2025.pdf', octets);
    await page.locator('.doc-ligne[data-fichier="releve-2025.pdf"]').waitFor();
    // A second file of the same name gets a free name, as on the desktop.
    await ajouter('releve-2025.pdf', Buffer.from('%PDF-1.4 petit'));
    await page.locator('.doc-ligne[data-fichier="releve-2025_1.pdf"]').waitFor();

    const arbre = await page.evaluate(async () => {
      const out: string[] = [];
      async function parcourir(r: FileSystemDirectoryHandle, p: string) {
        for await (const [n, h] of r.entries()) {
          if (h.kind === 'directory') await parcourir(h as FileSystemDirectoryHandle, `${p}${n}/`);
          else out.push(`${p}${n}`);
        }
      }
      await parcourir(await navigator.storage.getDirectory(), '');
      return out.sort();
    });
    const cle = `${lea.libelle}__${lea.id}`;
    expect(arbre).toEqual(expect.arrayContaining([
      'orvane/documents/⚠ IMPORTANT - ne pas supprimer.txt',
      `orvane/documents/${cle}/.coffre-dossier.json`,
      `orvane/documents/${cle}/releve-2025.pdf`,
      `orvane/documents/${cle}/releve-2025_1.pdf`,
    ]));
    expect(arbre.filter((f) => f.endsWith('.ecriture-tmp'))).toEqual([]);

    const ligne = page.locator('.doc-ligne[data-fichier="releve-2025.pdf"]');
    const [telechargement] = await Promise.all([page.waitForEvent('download'), ligne.getByRole('button', { name: 'Télécharger' }).click()]);
    expect(telechargement.suggestedFilename()).toBe('releve-2025.pdf');
    const lu = join(dossierTemp, 'lu.pdf');
    await telechargement.saveAs(lu);
    expect(readFileSync(lu).equals(octets)).toBe(true);
  });

  it('backs up into the private file system as dated generations, documents included', async () => {
    await page.goto(serveur.url);
    await page.waitForSelector('.barre-haut');
    await page.getByRole('tab', { name: 'Profil' }).click();
    const carte = page.locator('.sv-carte', { hasText: 'Dans ce navigateur' });
    await expect(carte.locator('.sv-chemin').textContent()).resolves.toBe('📁 Dans ce navigateur : orvane/sauvegardes');
    // No folder to choose where the browser has no folder dialog? Chromium has one.
    await carte.getByRole('button', { name: '⟳ Mettre à jour ma sauvegarde' }).click();
    await expect.poll(async () => page.evaluate(async () => {
      const racine = await navigator.storage.getDirectory();
      const d = await (await racine.getDirectoryHandle('orvane')).getDirectoryHandle('sauvegardes');
      const noms: string[] = [];
      for await (const n of d.keys()) noms.push(n);
      return noms;
    }).catch(() => []), { timeout: 30_000 }).toEqual([expect.stringMatching(/^MARTIN Léa__d_[A-Za-z0-9_-]+__\d{4}-\d\d-\d\d_\d\dh\d\dm\d\d\.zip$/)]);
    const taille = await page.evaluate(async () => {
      const racine = await navigator.storage.getDirectory();
      const d = await (await racine.getDirectoryHandle('orvane')).getDirectoryHandle('sauvegardes');
      for await (const h of d.values()) return (await (h as FileSystemFileHandle).getFile()).size;
      return 0;
    });
    // The 10 MB document filed earlier is inside.
    expect(taille).toBeGreaterThan(10 * 1024 * 1024);
  });

  it('a desktop full export loads with its documents, and its export comes back byte for byte', async () => {
    // The full export as the desktop program writes it: the same container, the case file as
    // stored, its documents in name order.
    const quand = new Date('2026-02-03T10:11:12.000Z');
    const nina = assurerIdentite(normaliser({ ...dossierDeTest({ prenom: 'Nina', nom: 'ROCHE' }), id: 'd_nina', libelle: 'Nina ROCHE' })) as Dossier;
    const documents = [
      { nom: 'avis 2025.pdf', octets: new Uint8Array(Buffer.from('%PDF-1.7 avis')) },
      { nom: 'bulletin-mars.jpg', octets: new Uint8Array(Array.from({ length: 70_000 }, (_, i) => (i * 31) & 0xff)) },
    ];
    const bureau = assemblerExportComplet(nina, documents, VERSION, quand).octets;
    const fichier = join(dossierTemp, 'Nina ROCHE_dossier-complet.zip');
    writeFileSync(fichier, bureau);

    await page.clock.setFixedTime(quand);
    await page.goto(serveur.url);
    await page.waitForSelector('.barre-haut');
    await page.getByRole('button', { name: /Accueil|Mes dossiers/ }).first().click().catch(() => {});
    const [choix] = await Promise.all([page.waitForEvent('filechooser'), page.getByRole('button', { name: 'Charger un dossier', exact: true }).click()]);
    await choix.setFiles(fichier);
    await page.waitForFunction(() => document.querySelector('.entete-nom')?.textContent === 'Nina ROCHE', undefined, { timeout: 60_000 });

    await page.getByRole('button', { name: 'Fichier', exact: true }).click();
    const d = page.getByRole('dialog', { name: 'Enregistrer une copie de ce dossier' });
    const [telechargement] = await Promise.all([page.waitForEvent('download'), d.getByRole('button', { name: /complet/i }).first().click()]);
    const retour = join(dossierTemp, 'retour.zip');
    await telechargement.saveAs(retour);
    expect(telechargement.suggestedFilename()).toBe('ROCHE Nina_dossier-complet_' + telechargement.suggestedFilename().split('_dossier-complet_')[1]);
    expect(Buffer.compare(readFileSync(retour), Buffer.from(bureau))).toBe(0);
  });
});
