// Chromium driven by playwright-core, with a fresh profile each time.
import { chromium, type Browser, type BrowserContext, type Page } from 'playwright-core';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const CHROMIUM = process.env.CHROMIUM ?? '/usr/bin/chromium';

export interface Session {
  contexte: BrowserContext;
  page: Page;
  fermer: () => Promise<void>;
}

/** A persistent profile in a temporary folder, so a reload (a "restart") keeps the local store. */
export async function ouvrirNavigateur(
  o: { reduitMouvement?: boolean; largeur?: number; hauteur?: number; fuseau?: string } = {},
): Promise<Session> {
  const profil = mkdtempSync(join(tmpdir(), 'kermela-chromium-'));
  const contexte = await chromium.launchPersistentContext(profil, {
    executablePath: CHROMIUM,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: { width: o.largeur ?? 1280, height: o.hauteur ?? 860 },
    reducedMotion: o.reduitMouvement === false ? 'no-preference' : 'reduce',
    locale: 'fr-FR',
    timezoneId: o.fuseau,
  });
  const page = contexte.pages()[0] ?? (await contexte.newPage());
  return {
    contexte,
    page,
    fermer: async () => {
      await contexte.close();
      rmSync(profil, { recursive: true, force: true });
    },
  };
}

export type { Browser, Page };
