// What the page's local store holds after it saved these case files (the first one active), with
// the legal notice already accepted: for tests and benchmarks that start from stored case files.
import type { Page } from 'playwright-core';
import type { Dossier } from '../../../ui/model';

export function magasinDe(liste: readonly Dossier[]): Record<string, string> {
  const cles: Record<string, string> = { ov_avertissement_v1: '1' };
  for (const d of liste) cles[`orvane:dossier:${d.id}`] = JSON.stringify(d);
  cles['orvane:bac'] = JSON.stringify({ schemaBac: 1, ids: liste.map((d) => d.id), actifId: liste[0]?.id ?? null });
  return cles;
}

/**
 * Replaces the page's store with these case files and starts the page again on the first one. The
 * store is written from an empty page of the same origin: a running page saves its open case file
 * when it unloads, which would overwrite what was just written.
 */
export async function installerDossiers(page: Page, liste: readonly Dossier[]): Promise<void> {
  const origine = new URL(page.url()).origin;
  const vide = `${origine}/page-vide-pour-les-tests`;
  await page.route(vide, (r) => r.fulfill({ contentType: 'text/html', body: '<!doctype html><title>vide</title>' }));
  try {
    await page.goto(vide);
    await page.evaluate((cles) => {
      localStorage.clear();
      for (const [k, v] of Object.entries(cles)) localStorage.setItem(k, v);
    }, magasinDe(liste));
  } finally {
    await page.unroute(vide);
  }
  await page.goto(`${origine}/`);
  await page.waitForSelector('.entete');
}
