// Typing in a profile text field, on the built page in Chromium (build/ui-dist, served locally): the
// time from a keystroke's input event to the committed, laid-out frame (every keystroke reaches the
// case file and runs the save cycle), with 30 stored case files of 200 entries each, against a
// baseline of one case file of 20 entries measured in the same run. Each keystroke is one input event
// dispatched in the page; React renders and commits an input's update synchronously (effects included)
// before the next task, so the page awaits that, forces style and layout, and notes the time. The
// measure stays inside one chain of work, so other tasks of the page are not counted; the machine's
// load still is, hence the best run is printed beside the median.
// Target: under 16 ms, one frame. Nothing fails on a time.
import { chromium, type Page } from 'playwright-core';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { normaliser, type Dossier, type Ecriture } from '../ui/model';
import { DOSSIER_PAGE, servirPage } from '../tests/e2e/pages/serveur';
import { CHROMIUM } from '../tests/e2e/pages/navigateur';

const ARGS = ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];
const SOURCES = ['salaire', 'pension', 'activite', 'rente_prev', 'chomage', 'aah'];
const TEXTE = 'Dupont-Garnier de la Fontaine';

function quantile(v: number[], q: number): number {
  const t = [...v].sort((a, b) => a - b);
  return t[Math.min(t.length - 1, Math.floor(q * t.length))];
}

function dossier(k: number, n: number): Dossier {
  const annee = new Date().getFullYear();
  const journal: Ecriture[] = Array.from({ length: n }, (_, i) => ({
    id: `${1_700_000_000_000 + i}-b${k}x${i}`,
    sourceKey: SOURCES[i % SOURCES.length],
    montantBrut: 100 + (i % 37) * 10,
    mois: i % 12,
    annee: annee - Math.floor(i / 60),
    regime: 'Services (BIC)',
  }));
  const d = normaliser({
    profil: {
      prenom: `Personne${k}`, nom: `ESSAI${k}`, smc: '22200', annee, dateReco: '2018-03-01', srcSalaire: true, srcIndep: true,
      situationPeriodes: [{ id: 'a', debut: '2018-03', fin: null, cat: 'CAT 2' }],
      plafonds: [{ annee: annee - 1, smc: '21 800', smab: '20 000' }],
    },
    journal,
  });
  return { ...d, id: `d_bench_profil_${k}`, libelle: `Personne${k} ESSAI${k}`, demo: false };
}

async function ouvrir(url: string, dossiers: Dossier[]) {
  const profil = mkdtempSync(join(tmpdir(), 'kermela-bench-'));
  const c = await chromium.launchPersistentContext(profil, {
    executablePath: CHROMIUM, headless: true, args: ARGS, reducedMotion: 'reduce', viewport: { width: 1280, height: 900 },
  });
  const p = c.pages()[0] ?? (await c.newPage());
  await p.goto(url);
  const cles: Record<string, string> = {
    ov_avertissement_v1: '1',
    'orvane:bac': JSON.stringify({ schemaBac: 1, ids: dossiers.map((d) => d.id), actifId: dossiers[0].id }),
  };
  for (const d of dossiers) cles[`orvane:dossier:${d.id}`] = JSON.stringify(d);
  await p.evaluate((c) => {
    localStorage.clear();
    for (const [k, v] of Object.entries(c)) localStorage.setItem(k, v);
  }, cles);
  await p.reload();
  await p.waitForSelector('.entete');
  await p.waitForSelector('#ov-ouverture', { state: 'detached', timeout: 15_000 }).catch(() => {});
  await p.getByRole('tab', { name: 'Profil', exact: true }).click();
  await p.locator('.prf-entete').filter({ hasText: 'État civil' }).click();
  return {
    page: p,
    fermer: async () => {
      await c.close();
      rmSync(profil, { recursive: true, force: true });
    },
  };
}

/** Types the text into the "Nom" field, one input event a key, and returns each keystroke's time. */
async function taper(p: Page): Promise<number[]> {
  const champ = p.getByLabel('Nom', { exact: true });
  await champ.fill('');
  await p.waitForTimeout(100);
  const t = await p.evaluate(async (texte) => {
    const champ = [...document.querySelectorAll('label.champ')].find((l) => l.firstElementChild?.textContent === 'Nom')!.querySelector('input')!;
    const valeur = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value')!.set!;
    champ.focus();
    const temps: number[] = [];
    for (const lettre of texte) {
      const t0 = performance.now();
      valeur.call(champ, champ.value + lettre);
      champ.dispatchEvent(new InputEvent('input', { bubbles: true, data: lettre, inputType: 'insertText' }));
      // React flushes an input's update (and its effects) in a microtask after the event.
      await Promise.resolve();
      await Promise.resolve();
      void document.body.offsetHeight;
      temps.push(performance.now() - t0);
      // A pause between keys, as when typing, so timers set by one keystroke run before the next.
      await new Promise((ok) => setTimeout(ok, 30));
    }
    return temps;
  }, TEXTE);
  // The typed name reached the stored case file.
  const stocke = await p.evaluate(() => {
    const bac = JSON.parse(localStorage.getItem('orvane:bac')!);
    return JSON.parse(localStorage.getItem(`orvane:dossier:${bac.actifId}`)!).profil.nom;
  });
  if (stocke !== TEXTE) throw new Error(`stored name ${JSON.stringify(stocke)}`);
  return t;
}

const TOURS = 6;

if (!existsSync(join(DOSSIER_PAGE, 'index.html'))) {
  console.log('profil: build the page first (npx vite build); skipped');
} else {
  const s = await servirPage();
  try {
    const petit = await ouvrir(s.url, [dossier(0, 20)]);
    const grand = await ouvrir(s.url, Array.from({ length: 30 }, (_, k) => dossier(k, 200)));
    const mesures: Record<string, number[]> = { petit: [], grand: [] };
    try {
      await taper(petit.page);
      await taper(grand.page);
      for (let i = 0; i < TOURS; i++) {
        mesures.petit.push(...(await taper(petit.page)));
        mesures.grand.push(...(await taper(grand.page)));
      }
    } finally {
      await petit.fermer();
      await grand.fermer();
    }
    const ligne = (v: number[]) =>
      `median ${quantile(v, 0.5).toFixed(2)} ms, p95 ${quantile(v, 0.95).toFixed(2)} ms, best ${Math.min(...v).toFixed(2)} ms, ${v.filter((x) => x >= 16).length}/${v.length} ≥ 16 ms`;
    console.log(`profile keystroke, 1 case file of 20 entries (baseline):   ${ligne(mesures.petit)}`);
    console.log(`profile keystroke, 30 case files of 200 entries:           ${ligne(mesures.grand)} (target < 16 ms)`);
  } finally {
    await s.fermer();
  }
}
