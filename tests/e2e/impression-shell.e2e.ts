// PDF printouts in the real desktop shell under Xvfb: the web engine prints the annual summary,
// the declaration preparation and a built document to A4 PDF files with real text; the native
// save dialog decides where they go (a cancelled one writes nothing), and a printout made while
// the interface is in Arabic is French and left to right while the screen comes back to Arabic.
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, statSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { Shell, shellDeTest, Utilisateur } from './support/shell';
import { Bureau } from './pages/bureau';
import { AVERTISSEMENT_ACCEPTE } from './pages/dossiers';
import { empaqueterModule } from './support/pont';
import ar from '../../ui/i18n/tables/ar.json';

const u = new Utilisateur();

interface Dialogue {
  genre: string;
  texte?: string;
  filtres?: { nom: string; extensions: string[] }[];
  cheminParDefaut?: string;
}

/** pdfinfo's page size, page count and the text of every page. */
function lirePdf(fichier: string) {
  const info = execFileSync('pdfinfo', [fichier], { encoding: 'utf8' });
  // One space for every run of blanks: line breaks fall where the layout puts them.
  const texte = execFileSync('pdftotext', [fichier, '-'], { encoding: 'utf8' }).replace(/\s+/g, ' ');
  const pages = Number(/^Pages:\s+(\d+)/m.exec(info)?.[1]);
  const taille = /^Page size:\s+(.*)$/m.exec(info)?.[1] ?? '';
  return { info, texte, pages, taille, octets: statSync(fichier).size };
}

/** Renders the PDF's pages as PNG beside it (for a person to look at) and returns their paths. */
function rendre(fichier: string): string[] {
  const base = fichier.replace(/\.pdf$/, '');
  execFileSync('pdftoppm', ['-r', '60', '-png', fichier, base]);
  const dossier = path.dirname(fichier);
  const rendus = readdirSync(dossier)
    .filter((n) => n.startsWith(path.basename(base) + '-') && n.endsWith('.png'))
    .map((n) => path.join(dossier, n));
  const captures = process.env.KERMELA_CAPTURES;
  if (captures) for (const r of rendus) execFileSync('cp', [r, captures]);
  return rendus;
}

/** Temporary files the print service left behind (it must leave none). */
const restesTemporaires = () => readdirSync(os.tmpdir()).filter((n) => n.startsWith('kermela-impression-'));

describe.skipIf(!existsSync(shellDeTest))('PDF printouts in the desktop shell', () => {
  let shell: Shell;
  let b: Bureau;
  const dialogues = () => shell.faire<Dialogue[]>({ op: 'dialogues' });
  const restesAvant = new Set<string>();

  async function ouvrirOnglet(nom: string, selecteur: string) {
    await b.ouvrirOnglet(nom);
    await b.attendrePage(`document.querySelector(${JSON.stringify(selecteur)})`);
  }

  /** Queues the save dialog's answer, clicks the button and waits for the printout to end. */
  async function imprimer(bouton: string, reponse: string | null): Promise<Dialogue[]> {
    const avant = (await dialogues()).length;
    await shell.faire({ op: 'dialogue', reponse });
    await b.page(`window.__impressionFinie = false;
      const b = [...document.querySelectorAll('button')].find((x) => x.textContent.trim() === ${JSON.stringify(bouton)});
      if (!b) throw new Error('no button');
      b.click(); return true`);
    await b.shell.attendre(async () => (await dialogues()).length > avant, 60_000);
    return (await dialogues()).slice(avant);
  }

  beforeAll(async () => {
    for (const n of restesTemporaires()) restesAvant.add(n);
    shell = await Shell.lancer(u);
    b = new Bureau(shell);
    await b.attendreCadre();
    await b.repartirSurDemo();
    await b.attendrePage(`!document.getElementById('ov-ouverture')`, 20_000);
  });
  afterAll(async () => {
    await shell?.arreter();
    u.nettoyer();
  });

  it('the annual summary becomes an A4 PDF with real French text, its header subtitle and footer, and nothing of the screen around it', async () => {
    await ouvrirOnglet('Synthèse', '.syn-bilan');
    const fichier = path.join(u.home, 'bilan.pdf');
    const vus = await imprimer('Imprimer / PDF', fichier);
    expect(vus[0]).toMatchObject({ genre: 'enregistrement', cheminParDefaut: path.join(u.home, 'Bilan annuel — Kermela.pdf'), filtres: [{ nom: 'PDF', extensions: ['pdf'] }] });
    await shell.attendre(async () => existsSync(fichier) && statSync(fichier).size > 0, 20_000);
    const pdf = lirePdf(fichier);
    expect(pdf.taille).toMatch(/^595(\.\d+)? x 84[12](\.\d+)? pts \(A4\)/);
    expect(pdf.pages).toBeGreaterThanOrEqual(2);
    expect(pdf.texte).toMatch(/— Bilan de l'année \d{4}/);
    expect(pdf.texte).toContain('Document préparé pour faciliter vos démarches.');
    expect(pdf.texte).toContain('À présenter à vos interlocuteurs : santé, social, emploi…');
    // The screen around the region and its screen-only parts stay out.
    for (const absent of ['Imprimer / PDF', 'Tableau de bord', 'Retour à mes dossiers', 'Année du bilan'])
      expect(pdf.texte, absent).not.toContain(absent);
    // Real text: the page's fonts are embedded as subsets.
    const polices = execFileSync('pdffonts', [fichier], { encoding: 'utf8' });
    expect(polices).toMatch(/\+\S+\s/);
    expect(rendre(fichier).length).toBe(pdf.pages);
    expect(restesTemporaires().filter((n) => !restesAvant.has(n))).toEqual([]);
  });

  it('a cancelled save dialog writes nothing and shows no alert', async () => {
    const avant = new Set(readdirSync(u.home));
    const vus = await imprimer('Imprimer / PDF', null);
    expect(vus.map((d) => d.genre)).toEqual(['enregistrement']);
    await b.peinte();
    expect(readdirSync(u.home).filter((n) => !avant.has(n))).toEqual([]);
    expect((await dialogues()).filter((d) => d.genre === 'message')).toEqual([]);
    expect(restesTemporaires().filter((n) => !restesAvant.has(n))).toEqual([]);
  });

  it('the declaration preparation prints with its own subtitle', async () => {
    await ouvrirOnglet('Préparer ma déclaration', '.decl');
    const fichier = path.join(u.home, 'declaration.pdf');
    const vus = await imprimer('Imprimer', fichier);
    expect(vus[0]).toMatchObject({ genre: 'enregistrement', cheminParDefaut: path.join(u.home, 'Déclaration de ressources — Kermela.pdf') });
    await shell.attendre(async () => existsSync(fichier) && statSync(fichier).size > 0, 20_000);
    const pdf = lirePdf(fichier);
    expect(pdf.taille).toMatch(/\(A4\)/);
    expect(pdf.texte).toContain('Brouillon de préparation pour votre déclaration de ressources');
    expect(pdf.texte).toContain('Document préparé pour faciliter vos démarches.');
    expect(pdf.texte).not.toContain('Ouvrir ameli');
    rendre(fichier);
  });

  it('a built document is printed from an off-screen view: every section, on several pages, with its styles and no script run', async () => {
    const sections = Array.from({ length: 40 }, (_, i) => `<section><h2>Section ${i + 1}</h2><p>Texte &lt;b&gt;littéral&lt;/b&gt; n° ${i + 1}</p></section>`).join('');
    const balisage = `<!doctype html><html lang="fr"><head><meta charset="utf-8"><title>Essai</title>
      <style>body{font-family:sans-serif;margin:34px 40px;color:#1d1d20} section{break-inside:avoid;padding:12px 0;border-bottom:1px solid #ddd} h2{color:#0071e3}</style></head>
      <body><h1>Document d'essai</h1>${sections}<script>document.body.append('SCRIPT EXÉCUTÉ')</script></body></html>`;
    const fichier = path.join(u.home, 'essai.pdf');
    await shell.faire({ op: 'dialogue', reponse: fichier });
    await shell.script(`${await paquetImpression()}\nwindow.impressionTest = __impressionTest; return true;`);
    const issue = await b.page<string>(`return await window.impressionTest.imprimerDocument(${JSON.stringify(balisage)}, 'Essai: a/b')`);
    expect(issue).toBe('fait');
    expect((await dialogues()).at(-1)).toMatchObject({ genre: 'enregistrement', cheminParDefaut: path.join(u.home, 'Essai a b.pdf') });
    const pdf = lirePdf(fichier);
    expect(pdf.taille).toMatch(/\(A4\)/);
    expect(pdf.pages).toBeGreaterThanOrEqual(2);
    expect(pdf.texte).toContain("Document d'essai");
    expect(pdf.texte).toContain('Section 40');
    expect(pdf.texte).toContain('Texte <b>littéral</b> n° 1');
    expect(pdf.texte).not.toContain('SCRIPT EXÉCUTÉ');
    rendre(fichier);
    expect(restesTemporaires().filter((n) => !restesAvant.has(n))).toEqual([]);
  });

  it('printing while the interface is in Arabic gives a French, left-to-right PDF and the screen returns to Arabic', async () => {
    await b.repartir({ ...AVERTISSEMENT_ACCEPTE, ov_langue: 'ar' });
    await b.attendrePage(`document.documentElement.dir === 'rtl'`);
    await b.attendrePage(`bouton(${JSON.stringify(ar.accueil.voirDemo)})`);
    await b.page(`cliquer(${JSON.stringify(ar.accueil.voirDemo)}); return true`);
    await b.attendrePage(`document.querySelector('.entete') && !document.getElementById('ov-ouverture')`, 20_000);
    await ouvrirOnglet(ar.nav.synthese, '.syn-bilan');
    await b.page(`window.__directions = [];
      new MutationObserver(() => window.__directions.push(document.documentElement.dir))
        .observe(document.documentElement, { attributes: true, attributeFilter: ['dir'] });
      return true`);
    const fichier = path.join(u.home, 'bilan-arabe.pdf');
    const vus = await imprimer(ar.syn.imprimerPDF, fichier);
    await shell.attendre(async () => existsSync(fichier) && statSync(fichier).size > 0, 20_000).catch(async (e) => {
      throw new Error(`${e}: ${JSON.stringify([...vus, ...(await dialogues()).slice(-2)])}`);
    });
    await b.attendrePage(`document.documentElement.dir === 'rtl'`);
    expect(await b.page<string[]>(`return window.__directions`)).toEqual(['ltr', 'rtl']);
    const pdf = lirePdf(fichier);
    expect(pdf.texte).toMatch(/— Bilan de l'année \d{4}/);
    // Left to right: the header's subtitle starts at the left margin of the page.
    const boites = execFileSync('pdftotext', ['-bbox', '-f', '1', '-l', '1', fichier, '-'], { encoding: 'utf8' });
    const bilan = /<word xMin="([\d.]+)"[^>]*>Bilan<\/word>/.exec(boites);
    expect(bilan, 'the word "Bilan" on page 1').not.toBeNull();
    const x = Number(bilan![1]);
    expect(x).toBeLessThan(595.28 / 2);
    rendre(fichier);
  });
});

let paquet: Promise<string> | undefined;
/** The page's printing module, bundled on its own to be loaded into the running page. */
function paquetImpression(): Promise<string> {
  paquet ??= empaqueterModule('ui/printing/index.ts', '__impressionTest');
  return paquet;
}
