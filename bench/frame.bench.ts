// Frame benchmarks, on the built page in Chromium (build/ui-dist, served locally):
//  - drawing the home list of 200 stored case files with their statuses (target < 50 ms),
//    against a baseline of 1 case file measured in the same run;
//  - from launching the browser process to the home screen showing 30 stored case files
//    with their statuses (median of 10), against a baseline with no case file.
// Each figure is the median of 10 runs. Nothing fails on a time.
import { chromium } from 'playwright-core';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { dossiersDeBanc } from './dossiers-banc';
import { DOSSIER_PAGE, servirPage } from '../tests/e2e/pages/serveur';
import { CHROMIUM } from '../tests/e2e/pages/navigateur';
import { AVERTISSEMENT_ACCEPTE, contenuMagasin } from '../tests/e2e/pages/dossiers';
import { ARGS, mediane } from './page';

const RUNS = 10;

async function profilAvec(url: string, cles: Record<string, string>): Promise<string> {
  const profil = mkdtempSync(join(tmpdir(), 'kermela-bench-'));
  const c = await chromium.launchPersistentContext(profil, { executablePath: CHROMIUM, headless: true, args: ARGS, reducedMotion: 'reduce' });
  const p = c.pages()[0] ?? (await c.newPage());
  await p.goto(url);
  const ecrits = await p.evaluate((k) => {
    localStorage.clear();
    for (const [cle, v] of Object.entries(k)) localStorage.setItem(cle, v);
    return localStorage.length;
  }, cles);
  if (ecrits !== Object.keys(cles).length) throw new Error(`the store kept ${ecrits} of ${Object.keys(cles).length} keys`);
  // Chromium writes the local store to disk a moment later; closing at once can lose it.
  await p.waitForTimeout(3000);
  await c.close();
  return profil;
}

/** Median time to draw the home list, going back from an open case file. */
async function rendreAccueil(url: string, n: number): Promise<{ ms: number; image: number; cartes: number }> {
  const profil = await profilAvec(url, { ...AVERTISSEMENT_ACCEPTE, ...contenuMagasin(dossiersDeBanc(n)) });
  const c = await chromium.launchPersistentContext(profil, { executablePath: CHROMIUM, headless: true, args: ARGS, reducedMotion: 'reduce', viewport: { width: 1280, height: 860 } });
  try {
    const p = c.pages()[0] ?? (await c.newPage());
    await p.goto(url);
    await p.waitForSelector('.entete');
    const temps: number[] = [];
    const images: number[] = [];
    let cartes = 0;
    for (let i = 0; i < RUNS + 1; i++) {
      const r = await p.evaluate(async (k) => {
        const bouton = [...document.querySelectorAll('button')].find((b) => b.textContent?.trim() === '← Mes dossiers')!;
        const t0 = performance.now();
        bouton.click();
        // React commits a click's update in a microtask: wait for the cards, then lay them out.
        // (No named helpers in here: the page receives this function's source as is.)
        // A long list draws only the cards near the viewport and says how many it holds (an older
        // build without that attribute draws them all).
        for (let j = 0; j < 1000; j++) {
          const g = document.querySelector('.grille-dossiers');
          if (g && (g.getAttribute('data-cartes') ?? String(g.querySelectorAll('.carte-dossier').length)) === String(k)) break;
          await Promise.resolve();
        }
        void document.body.offsetHeight;
        const rendu = performance.now() - t0;
        await new Promise((ok) => requestAnimationFrame(() => setTimeout(ok, 0)));
        return { ms: rendu, image: performance.now() - t0, n: document.querySelectorAll('.grille-dossiers .carte-dossier').length };
      }, n);
      cartes = r.n;
      if (i > 0) {
        // the first run also warms the code up
        temps.push(r.ms);
        images.push(r.image);
      }
      await p.locator('.grille-dossiers .carte-dossier').first().click();
      await p.waitForSelector('.entete');
    }
    return { ms: mediane(temps), image: mediane(images), cartes };
  } finally {
    await c.close();
    rmSync(profil, { recursive: true, force: true });
  }
}

/** Median time from launching the browser to the home list of n case files with their statuses. */
async function demarrage(url: string, n: number): Promise<number> {
  const profil = await profilAvec(url, { ...AVERTISSEMENT_ACCEPTE, ...contenuMagasin(dossiersDeBanc(n)) });
  const temps: number[] = [];
  try {
    for (let i = 0; i < RUNS; i++) {
      const t0 = performance.now();
      const c = await chromium.launchPersistentContext(profil, { executablePath: CHROMIUM, headless: true, args: ARGS, reducedMotion: 'reduce' });
      const p = c.pages()[0] ?? (await c.newPage());
      await p.goto(url);
      if (n > 0) {
        // With stored case files the application reopens the last one; the home list is one click away.
        await p.waitForSelector('.entete');
        await p.getByRole('button', { name: '← Mes dossiers' }).click();
        await p.waitForFunction((k) => document.querySelector('.grille-dossiers')?.getAttribute('data-cartes') === String(k) || document.querySelectorAll('.grille-dossiers .carte-statut').length === k, n);
      } else {
        await p.waitForSelector('.accueil-vide');
      }
      temps.push(performance.now() - t0);
      await c.close();
    }
  } finally {
    rmSync(profil, { recursive: true, force: true });
  }
  return mediane(temps);
}

if (!existsSync(join(DOSSIER_PAGE, 'index.html'))) {
  console.log('frame: build the page first (npx vite build); skipped');
} else {
  const s = await servirPage();
  try {
    const base = await rendreAccueil(s.url, 1);
    const grand = await rendreAccueil(s.url, 200);
    console.log(`home list, 1 case file (baseline):   render + layout ${base.ms.toFixed(1)} ms, to next frame ${base.image.toFixed(1)} ms (${base.cartes} card)`);
    console.log(`home list, 200 case files:          render + layout ${grand.ms.toFixed(1)} ms (target < 50 ms; ${(grand.ms / base.ms).toFixed(1)}× baseline), to next frame ${grand.image.toFixed(1)} ms (${grand.cartes} cards drawn)`);
    // Another build of the page to compare with in the same run: KERMELA_BANC_PAGE_AVANT=/path/to/ui-dist.
    const pageAvant = process.env.KERMELA_BANC_PAGE_AVANT;
    if (pageAvant) {
      const sa = await servirPage(pageAvant);
      try {
        const baseA = await rendreAccueil(sa.url, 1);
        const grandA = await rendreAccueil(sa.url, 200);
        console.log(`  the other page (${pageAvant}): 1 case file ${baseA.ms.toFixed(1)} ms, 200 case files ${grandA.ms.toFixed(1)} ms (${(grandA.ms / baseA.ms).toFixed(1)}× its baseline; ${grandA.cartes} cards drawn)`);
      } finally {
        await sa.fermer();
      }
    }
    const vide = await demarrage(s.url, 0);
    const trente = await demarrage(s.url, 30);
    console.log(`start to empty home (baseline):     ${vide.toFixed(0)} ms`);
    console.log(`start to home with 30 case files:   ${trente.toFixed(0)} ms (${(trente / vide).toFixed(2)}× baseline; Chromium, not the shell)`);
  } finally {
    await s.fermer();
  }
}
