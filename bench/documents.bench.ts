// First draw of the documents tab, on the built page in Chromium (build/ui-dist, served locally):
// from the click on the "Mes documents" tab to the list of 500 records laid out (target < 50 ms),
// against a case file of 20 records measured in turns in the same run; median of 15 runs.
// Outside the shell there is no folder to scan: this is the drawing alone (the scan through the
// shell is bench/documents-bureau). Nothing fails on a time.
import type { Page } from 'playwright-core';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { normaliser, type DocumentCoffre, type Dossier } from '../ui/model';
import { DOSSIER_PAGE, servirPage } from '../tests/e2e/pages/serveur';
import { mediane, ouvrirAvecDossier } from './page';

const SOURCES = ['CPAM', 'URSSAF', 'Impôts', 'Malakoff Humanis', 'Employeur', 'MDPH'];
const TYPES = ['Fiche de paye', 'Notification / décision', 'Attestation', "Avis d'imposition", 'Relevé / décompte'];
const MOIS = ['janvier', 'février', 'mars', 'avril', 'mai', 'juin', 'juillet', 'août', 'septembre', 'octobre', 'novembre', 'décembre', ''];
const TOURS = 15;

function dossier(n: number): Dossier {
  const annee = new Date().getFullYear();
  const journal = Array.from({ length: 120 }, (_, i) => ({ id: `e${i}`, sourceKey: 'salaire', montantBrut: 1200, mois: i % 12, annee: annee - Math.floor(i / 12) }));
  const coffre: DocumentCoffre[] = Array.from({ length: n }, (_, i) => ({
    id: `doc_b${i}`, nomFichier: `document_${i}.pdf`, sousDossier: 'Banc__d_bench_docs', source: SOURCES[i % SOURCES.length],
    type: TYPES[i % TYPES.length], periode: { annee: String(annee - (i % 10)), mois: MOIS[i % MOIS.length] },
    montant: i % 3 ? '' : '1 240 €', note: '', ecritureId: i % 4 ? null : `e${i % 120}`, dateAjout: '2026-01-05T10:00:00.000Z',
  }));
  const d = normaliser({ profil: { prenom: 'Banc', nom: 'ESSAI', smc: '22200', annee }, journal });
  return { ...d, id: `d_bench_docs${n}`, libelle: 'Banc', demo: false, coffre };
}

/** One first draw: from the click on the tab to the n rows laid out. */
async function premierTrace(p: Page, n: number): Promise<number> {
  await p.getByRole('tab', { name: 'Tableau de bord' }).click();
  await p.waitForSelector('svg.jauge');
  await p.waitForTimeout(250);
  return p.evaluate(async (k) => {
    const onglet = [...document.querySelectorAll('[role="tab"]')].find((b) => b.textContent?.trim() === 'Mes documents') as HTMLElement;
    const t0 = performance.now();
    onglet.click();
    const canal = new MessageChannel();
    for (let j = 0; j < 2000 && document.querySelector('.doc-lignes')?.getAttribute('data-lignes') !== String(k); j++) {
      await new Promise((ok) => {
        canal.port1.onmessage = ok;
        canal.port2.postMessage(0);
      });
    }
    void document.body.offsetHeight;
    return performance.now() - t0;
  }, n);
}

/** The list is as tall as every row, and scrolling to its end draws the first record filed. */
async function verifierListe(p: Page, n: number): Promise<void> {
  const hauteur = await p.evaluate(() => document.querySelector('.doc-lignes')!.getBoundingClientRect().height);
  if (hauteur < n * 50) throw new Error(`the list is ${hauteur} px high for ${n} records`);
  await p.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
  await p.waitForSelector('.doc-ligne[data-fichier="document_0.pdf"]');
  await p.evaluate(() => window.scrollTo(0, 0));
}

if (!existsSync(join(DOSSIER_PAGE, 'index.html'))) {
  console.log('documents: build the page first (npx vite build); skipped');
} else {
  const s = await servirPage();
  try {
    const petit = await ouvrirAvecDossier(s.url, dossier(20));
    const grand = await ouvrirAvecDossier(s.url, dossier(500));
    const temps: Record<number, number[]> = { 20: [], 500: [] };
    try {
      for (const [n, o] of [[20, petit], [500, grand]] as const) {
        await premierTrace(o.page, n);
        await verifierListe(o.page, n);
      }
      for (let i = 0; i < TOURS; i++) for (const [n, o] of [[20, petit], [500, grand]] as const) temps[n].push(await premierTrace(o.page, n));
    } finally {
      await petit.fermer();
      await grand.fermer();
    }
    const b = mediane(temps[20]);
    const g = mediane(temps[500]);
    console.log(`documents tab, first draw, 20 records (baseline): ${b.toFixed(1)} ms`);
    console.log(`documents tab, first draw, 500 records:           ${g.toFixed(1)} ms (target < 50 ms; ${(g / b).toFixed(1)}× baseline)`);
    console.log(`best runs: ${Math.min(...temps[20]).toFixed(1)} / ${Math.min(...temps[500]).toFixed(1)} ms (20 / 500 records)`);
  } finally {
    await s.fermer();
  }
}
