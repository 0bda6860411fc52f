// Shared pieces of the page benchmarks: Chromium's arguments, the median, and a browser opened on
// the built page with one stored case file already active (as after a restart).
import { chromium } from 'playwright-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Dossier } from '../ui/model';
import { CHROMIUM } from '../tests/e2e/pages/navigateur';
import { Application } from '../tests/e2e/pages/application';
import { AVERTISSEMENT_ACCEPTE, contenuMagasin } from '../tests/e2e/pages/dossiers';

export const ARGS = ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'];

export function mediane(v: number[]): number {
  const t = [...v].sort((a, b) => a - b);
  return t.length % 2 ? t[(t.length - 1) / 2] : (t[t.length / 2 - 1] + t[t.length / 2]) / 2;
}

export async function ouvrirAvecDossier(url: string, d: Dossier) {
  const profil = mkdtempSync(join(tmpdir(), 'kermela-bench-'));
  const c = await chromium.launchPersistentContext(profil, {
    executablePath: CHROMIUM, headless: true, args: ARGS, reducedMotion: 'reduce', viewport: { width: 1280, height: 900 },
  });
  const p = c.pages()[0] ?? (await c.newPage());
  await new Application(p).repartir(url, { ...AVERTISSEMENT_ACCEPTE, ...contenuMagasin([d]) });
  await p.waitForSelector('#ov-ouverture', { state: 'detached', timeout: 15_000 }).catch(() => {});
  return {
    page: p,
    fermer: async () => {
      await c.close();
      rmSync(profil, { recursive: true, force: true });
    },
  };
}
