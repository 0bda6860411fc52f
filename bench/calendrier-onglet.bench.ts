// Opening the "Calendrier" tab, on the built page in Chromium (build/ui-dist, served locally): from
// the click on the tab to its first cards laid out ("shown", target < 30 ms) and to the whole list
// drawn ("complete"), on a heavily used case file (300 appointments, 20 paying organisations,
// 2 000 occurrence states) against a baseline case file with nothing of its own (the official items
// only), both open side by side and measured in turns. Medians of 15 runs, best runs beside them.
// Nothing fails on a time.
import type { Page } from 'playwright-core';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { normaliser, type Dossier } from '../ui/model';
import { DOSSIER_PAGE, servirPage } from '../tests/e2e/pages/serveur';
import { dossierCalendrierLourd } from './calendrier-donnees';
import { mediane, ouvrirAvecDossier } from './page';

const TOURS = 15;

function dossierLeger(): Dossier {
  const d = normaliser({ profil: { prenom: 'Banc', nom: 'LEGER', organismes: [] } });
  return { ...d, id: 'd_bench_leger', libelle: 'Banc léger', demo: false };
}

/**
 * One opening: from the click on the tab to its first cards laid out (the tab shown), and to the
 * whole list drawn (the following cards come in the next tasks).
 */
async function ouvrirOnglet(p: Page): Promise<{ ms: number; complet: number; cartes: number }> {
  await p.getByRole('tab', { name: 'Tableau de bord' }).click();
  await p.waitForSelector('svg.jauge');
  // Let the dashboard's own work settle: only the calendar is measured.
  await p.waitForTimeout(250);
  return p.evaluate(async () => {
    const onglet = [...document.querySelectorAll('[role="tab"]')].find((b) => b.textContent?.trim() === 'Calendrier') as HTMLElement;
    const t0 = performance.now();
    onglet.click();
    for (let j = 0; j < 100000 && !document.querySelector('.cal[data-elements] .cal-carte'); j++) await Promise.resolve();
    void document.body.offsetHeight;
    const ms = performance.now() - t0;
    const cal = document.querySelector('.cal[data-elements]')!;
    const attendues = Number(cal.getAttribute('data-elements'));
    // (No named helpers in here: the page receives this function's source as is.)
    while (cal.querySelectorAll('.cal-carte').length < attendues && performance.now() - t0 < 10_000) {
      await new Promise((ok) => setTimeout(ok, 0));
    }
    void document.body.offsetHeight;
    const complet = performance.now() - t0;
    const cartes = cal.querySelectorAll('.cal-carte').length;
    if (cartes !== attendues) throw new Error(`${cartes} cards for ${attendues} items`);
    return { ms, complet, cartes };
  });
}

if (!existsSync(join(DOSSIER_PAGE, 'index.html'))) {
  console.log('calendrier-onglet: build the page first (npx vite build); skipped');
} else {
  const s = await servirPage();
  try {
    // Marks from the last 59 days: the purge at each opening finds nothing to drop, as usual.
    const leger = await ouvrirAvecDossier(s.url, dossierLeger());
    const lourd = await ouvrirAvecDossier(s.url, dossierCalendrierLourd(new Date(), 59));
    const temps: Record<string, number[]> = { leger: [], lourd: [] };
    const complets: Record<string, number[]> = { leger: [], lourd: [] };
    const cartes: Record<string, number> = {};
    try {
      for (const [nom, o] of [['leger', leger], ['lourd', lourd]] as const) cartes[nom] = (await ouvrirOnglet(o.page)).cartes;
      for (let i = 0; i < TOURS; i++) {
        for (const [nom, o] of [['leger', leger], ['lourd', lourd]] as const) {
          const m = await ouvrirOnglet(o.page);
          temps[nom].push(m.ms);
          complets[nom].push(m.complet);
        }
      }
    } finally {
      await leger.fermer();
      await lourd.fermer();
    }
    const f = (v: number[]) => `${mediane(v).toFixed(1)} ms (best ${Math.min(...v).toFixed(1)})`;
    console.log(`calendar tab, baseline case file (${cartes.leger} cards): shown ${f(temps.leger)}, complete ${f(complets.leger)}`);
    console.log(`calendar tab, 300 appointments / 20 payers / 2 000 states (${cartes.lourd} cards): shown ${f(temps.lourd)} (target < 30 ms), complete ${f(complets.lourd)}`);
  } finally {
    await s.fermer();
  }
}
