// What the page benchmarks share: the built page in a fresh headless Chromium, opened on one
// stored case file with the start-up warning accepted, and the median of a series of runs.
import { chromium } from 'playwright-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Dossier } from '../ui/model';
import { CHROMIUM } from '../tests/e2e/pages/navigateur';
import { AVERTISSEMENT_ACCEPTE, contenuMagasin } from '../tests/e2e/pages/dossiers';

const ARGS = ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];

export function mediane(v: number[]): number {
  const t = [...v].sort((a, b) => a - b);
  return t.length % 2 ? t[(t.length - 1) / 2] : (t[t.length / 2 - 1] + t[t.length / 2]) / 2;
}

/** The page at `url` open on the case file `d`, once its opening has ended. */
export async function ouvrirSur(url: string, d: Dossier) {
  const profil = mkdtempSync(join(tmpdir(), 'kermela-bench-'));
  const c = await chromium.launchPersistentContext(profil, {
    executablePath: CHROMIUM, headless: true, args: ARGS, reducedMotion: 'reduce', viewport: { width: 1280, height: 900 },
  });
  const p = c.pages()[0] ?? (await c.newPage());
  await p.goto(url);
  await p.evaluate((cles) => {
    localStorage.clear();
    for (const [k, v] of Object.entries(cles)) localStorage.setItem(k, v);
  }, { ...AVERTISSEMENT_ACCEPTE, ...contenuMagasin([d]) });
  await p.reload();
  await p.waitForSelector('.entete');
  await p.waitForSelector('#ov-ouverture', { state: 'detached', timeout: 15_000 }).catch(() => {});
  return {
    page: p,
    fermer: async () => {
      await c.close();
      rmSync(profil, { recursive: true, force: true });
    },
  };
}
