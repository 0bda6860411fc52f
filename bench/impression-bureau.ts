// The annual summary of a 2 000-entry case file (one month opened, so the printout runs over
// about three pages) printed to PDF in the real desktop shell (test build) under Xvfb, two ways,
// on the same page in the same run, alternately:
//  - the shell's print service: the web engine's print-to-PDF of the page with its print rules,
//    its fonts then cut down to the glyphs shown;
//  - the picture pipeline (used outside the shell): the region drawn at twice its size, cut into
//    A4 slices, one PNG picture per page.
// For each: the median time from the call to the PDF's bytes in the page, the file's size and
// its page count (pdfinfo). Target: the print service at least 3× faster and 5× smaller.
// Nothing fails on a time.
import { execFileSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { normaliser, type Ecriture } from '../ui/model';
import { Shell, shellDeTest, Utilisateur } from '../tests/e2e/support/shell';
import { chargerPont, empaqueterModule } from '../tests/e2e/support/pont';
import { Bureau } from '../tests/e2e/pages/bureau';
import { mediane } from './page';

const TOURS = Number(process.env.KERMELA_TOURS ?? 5);
const ENTREES = 2000;
const ID = 'd_bench_impression';
const SOURCES = ['salaire', 'pension', 'activite', 'rente_prev', 'chomage', 'aah'];

/** 2 000 entries over this year and the two before it, so this year holds about 670. */
function preparer(u: Utilisateur): void {
  const annee = new Date().getFullYear();
  const journal: Ecriture[] = Array.from({ length: ENTREES }, (_, i) => ({
    id: `${1_700_000_000_000 + i}-i${i}`,
    sourceKey: SOURCES[i % SOURCES.length],
    montantBrut: 100 + (i % 37) * 10,
    mois: i % 12,
    annee: annee - (Math.floor(i / 12) % 3),
    regime: 'Services (BIC)',
    activite: i % 2 ? 'Atelier' : '',
  }));
  const d = {
    ...normaliser({ profil: { prenom: 'Banc', nom: 'ESSAI', smc: '22200', annee, srcSalaire: true, srcIndep: true }, journal }),
    id: ID,
    libelle: 'Banc',
    demo: false,
  };
  const espace = path.join(u.env.XDG_CONFIG_HOME!, 'Kermela - sauvegarde locale');
  mkdirSync(espace, { recursive: true });
  writeFileSync(
    path.join(espace, 'espace-local.json'),
    JSON.stringify({ [`orvane:dossier:${ID}`]: JSON.stringify(d), 'orvane:bac': JSON.stringify({ schemaBac: 1, ids: [ID], actifId: ID }) }),
  );
}

const pages = (fichier: string) => Number(/^Pages:\s+(\d+)/m.exec(execFileSync('pdfinfo', [fichier], { encoding: 'utf8' }))?.[1]);
const ko = (n: number) => `${(n / 1024).toFixed(0)} KB`;

/** In the page: makes the PDF one way, writes it to `chemin` (outside the timing); time and size. */
const faire = (maniere: 'service' | 'images', chemin: string) => `
  const zone = document.querySelector('.zone-imprimable');
  const racine = document.documentElement;
  const marque = ${JSON.stringify(maniere === 'service' ? 'impression-zone' : 'impression-capture')};
  racine.classList.add(marque);
  let octets;
  const t0 = performance.now();
  try {
    ${
      maniere === 'service'
        ? `const r = await pont.appeler('shell:imprimer_pdf', {}); if (!r.ok) throw new Error(r.erreur); octets = r.valeur;`
        : `octets = await window.imagesPdf.pdfDeLElement(zone, Math.ceil(zone.scrollWidth) || 794);`
    }
  } finally { racine.classList.remove(marque); }
  const ms = performance.now() - t0;
  const w = await pont.appeler('ecrire_fichier', { chemin: ${JSON.stringify(chemin)}, octets });
  if (!w.ok) throw new Error(w.erreur);
  return { ms, octets: octets.length };
`;

if (!existsSync(shellDeTest)) {
  console.log('printouts (shell): build/kermela-test missing; skipped');
} else if (!process.env.DISPLAY) {
  console.log('printouts (shell): no display (run under xvfb-run); skipped');
} else {
  const u = new Utilisateur();
  preparer(u);
  const shell = await Shell.lancer(u);
  try {
    const b = new Bureau(shell);
    await b.accepterAvertissement();
    await b.attendrePage(`document.querySelector('[role="tab"]')`);
    await b.ouvrirOnglet('Synthèse');
    await b.attendrePage(`document.querySelector('.syn-ouvrir')`);
    await b.page(`document.querySelector('.syn-ouvrir').click(); return true`);
    await b.attendrePage(`document.querySelectorAll('.syn-detail').length > 0`);
    const details = await b.page<number>(`return document.querySelectorAll('.syn-detail').length`);
    await chargerPont(shell);
    await shell.script(`${await empaqueterModule('ui/printing/image.ts', '__imagesPdf')}\nwindow.imagesPdf = __imagesPdf; return true;`);

    const mesures = { service: [] as number[], images: [] as number[] };
    const tailles = { service: 0, images: 0 };
    const fichiers = { service: path.join(u.home, 'service.pdf'), images: path.join(u.home, 'images.pdf') };
    for (let i = 0; i < TOURS; i++) {
      for (const m of ['service', 'images'] as const) {
        const r = await b.page<{ ms: number; octets: number }>(faire(m, fichiers[m]));
        mesures[m].push(r.ms);
        tailles[m] = r.octets;
      }
    }
    const [ts, ti] = [mediane(mesures.service), mediane(mesures.images)];
    console.log(`annual summary, ${ENTREES} entries (${details} rows of one month opened), median of ${TOURS}:`);
    console.log(`  print service (web engine's PDF): ${ts.toFixed(0).padStart(6)} ms  ${ko(tailles.service).padStart(8)}  ${pages(fichiers.service)} pages`);
    console.log(`  picture pipeline (PNG pages):     ${ti.toFixed(0).padStart(6)} ms  ${ko(tailles.images).padStart(8)}  ${pages(fichiers.images)} pages`);
    const garder = process.env.KERMELA_CAPTURES;
    if (garder) for (const f of Object.values(fichiers)) copyFileSync(f, path.join(garder, `impression-${path.basename(f)}`));
    console.log(`  print service vs pictures: ${(ti / ts).toFixed(1)}× faster (target ≥ 3×), ${(tailles.images / tailles.service).toFixed(1)}× smaller (target ≥ 5×)`);
  } finally {
    await shell.arreter();
    u.nettoyer();
  }
}
