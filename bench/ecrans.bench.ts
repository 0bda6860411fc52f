// Income screens benchmarks, on the built page in Chromium (build/ui-dist, served locally), with one
// stored case file of 2 000 entries, each against a 20-entry baseline measured in the same run:
//  - the rolling chart's redraw on a pointer move (target < 8 ms a move): the time from the
//    pointer event to the bubble showing the new month, layout included; median of 15 batches of
//    ten moves;
//  - drawing the entry list (target < 100 ms): from the click on the "Saisie" tab to the year card
//    laid out at its full height (a long card draws the rows near the viewport and spacers for the
//    rest); median of 15 runs.
// All entries lie in the current year, so the open year card draws every one of them. Nothing fails on a time.
import type { Page } from 'playwright-core';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { normaliser, type Dossier, type Ecriture } from '../ui/model';
import { DOSSIER_PAGE, servirPage } from '../tests/e2e/pages/serveur';
import { mediane, ouvrirSur } from './page-banc';

const SOURCES = ['salaire', 'pension', 'activite', 'rente_prev', 'chomage', 'aah'];

function dossier(n: number): Dossier {
  const annee = new Date().getFullYear();
  const journal: Ecriture[] = Array.from({ length: n }, (_, i) => ({
    id: `${1_700_000_000_000 + i}-b${i}`,
    sourceKey: SOURCES[i % SOURCES.length],
    montantBrut: 100 + (i % 37) * 10,
    mois: i % 12,
    annee,
    regime: 'Services (BIC)',
  }));
  const d = normaliser({ profil: { prenom: 'Banc', nom: 'ESSAI', smc: '22200', annee, srcSalaire: true, srcIndep: true }, journal });
  return { ...d, id: 'd_bench_ecrans', libelle: 'Banc', demo: false };
}

/** One drawing of the entry list: from the click on the "Saisie" tab to the card laid out. */
async function liste(p: Page, n: number): Promise<number> {
  await p.getByRole('tab', { name: 'Tableau de bord' }).click();
  await p.waitForSelector('svg.jauge');
  // Let the dashboard's own work (and the collection of its garbage) settle: only the list is measured.
  await p.waitForTimeout(250);
  return p.evaluate(async (k) => {
    const onglet = [...document.querySelectorAll('[role="tab"]')].find((b) => b.textContent?.trim() === 'Saisie') as HTMLElement;
    const t0 = performance.now();
    onglet.click();
    for (let j = 0; j < 10000 && document.querySelector('.sai-table')?.getAttribute('data-lignes') !== String(k); j++) await Promise.resolve();
    void document.body.offsetHeight;
    return performance.now() - t0;
  }, n);
}

/** The list must be as tall as every row, and scrolling to its end must draw the last entries. */
async function verifierListe(p: Page, n: number): Promise<void> {
  const hauteur = await p.evaluate(() => document.querySelector('.sai-table tbody')!.getBoundingClientRect().height);
  if (hauteur < n * 30) throw new Error(`the list is ${hauteur} px high for ${n} rows`);
  await p.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
  await p.waitForFunction(() => [...document.querySelectorAll('.sai-table tbody tr td:nth-child(2)')].some((td) => td.textContent === 'Décembre'));
  await p.evaluate(() => window.scrollTo(0, 0));
}

async function versGlissant(p: Page): Promise<void> {
  await p.getByRole('tab', { name: 'Synthèse' }).click();
  await p.getByRole('button', { name: /12 mois glissants/ }).click();
  await p.waitForSelector('svg.courbe-glissante');
}

/** Median redraw of ten pointer moves over the rolling chart. */
async function survol(p: Page): Promise<number> {
  return p.evaluate(async () => {
    const svg = document.querySelector('svg.courbe-glissante') as SVGSVGElement;
    const r = svg.getBoundingClientRect();
    const temps: number[] = [];
    // (No named helpers in here: the page receives this function's source as is.)
    const canal = new MessageChannel();
    for (let i = 0; i < 10; i++) {
      // Thirteen months are shown: alternate between two of them so every move changes the month.
      const x = r.left + r.width * (i % 2 ? 0.3 : 0.7);
      const avant = svg.querySelector('.graphe-bulle text')?.textContent ?? '';
      const t0 = performance.now();
      svg.dispatchEvent(new PointerEvent('pointermove', { bubbles: true, clientX: x, clientY: r.top + r.height / 2, pointerId: 1 }));
      for (let j = 0; j < 200 && (svg.querySelector('.graphe-bulle text')?.textContent ?? '') === avant; j++) {
        // One macrotask: React renders a pointer move's update in a scheduler task of its own.
        await new Promise((ok) => {
          canal.port1.onmessage = ok;
          canal.port2.postMessage(0);
        });
      }
      void document.body.offsetHeight;
      temps.push(performance.now() - t0);
    }
    temps.sort((a, b) => a - b);
    return temps[temps.length >> 1];
  });
}

const TOURS = 15;

if (!existsSync(join(DOSSIER_PAGE, 'index.html'))) {
  console.log('ecrans: build the page first (npx vite build); skipped');
} else {
  const s = await servirPage();
  try {
    // Both case files are open side by side and measured in turns, so the machine's load (shared,
    // noisy) weighs on the baseline and the large journal alike.
    const petit = await ouvrirSur(s.url, dossier(20));
    const grand = await ouvrirSur(s.url, dossier(2000));
    const mesures: Record<number, { liste: number; survol: number }> = {};
    const meilleurs: Record<number, { liste: number; survol: number }> = {};
    try {
      const listes: Record<number, number[]> = { 20: [], 2000: [] };
      const survols: Record<number, number[]> = { 20: [], 2000: [] };
      for (const [n, o] of [[20, petit], [2000, grand]] as const) {
        await liste(o.page, n);
        await verifierListe(o.page, n);
      }
      for (let i = 0; i < TOURS; i++) for (const [n, o] of [[20, petit], [2000, grand]] as const) listes[n].push(await liste(o.page, n));
      for (const o of [petit, grand]) await versGlissant(o.page);
      for (let i = 0; i < TOURS; i++) for (const [n, o] of [[20, petit], [2000, grand]] as const) survols[n].push(await survol(o.page));
      for (const n of [20, 2000]) {
        mesures[n] = { liste: mediane(listes[n]), survol: mediane(survols[n]) };
        meilleurs[n] = { liste: Math.min(...listes[n]), survol: Math.min(...survols[n]) };
      }
    } finally {
      await petit.fermer();
      await grand.fermer();
    }
    const b = mesures[20];
    const g = mesures[2000];
    console.log(`rolling chart, pointer move, 20 entries (baseline):  ${b.survol.toFixed(2)} ms`);
    console.log(`rolling chart, pointer move, 2 000 entries:          ${g.survol.toFixed(2)} ms (target < 8 ms; ${(g.survol / b.survol).toFixed(2)}× baseline)`);
    console.log(`entry list, 20 entries (baseline):                   ${b.liste.toFixed(1)} ms`);
    console.log(`entry list, 2 000 entries:                           ${g.liste.toFixed(1)} ms (target < 100 ms; ${(g.liste / b.liste).toFixed(1)}× baseline)`);
    // On a loaded machine the best run is the closest to the cost of the work itself.
    console.log(`best runs: pointer move ${meilleurs[20].survol.toFixed(2)} / ${meilleurs[2000].survol.toFixed(2)} ms, entry list ${meilleurs[20].liste.toFixed(1)} / ${meilleurs[2000].liste.toFixed(1)} ms (20 / 2 000 entries)`);
  } finally {
    await s.fermer();
  }
}
