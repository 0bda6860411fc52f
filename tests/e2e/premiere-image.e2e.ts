// The window's first frame, in Chromium on the built page: painted from index.html alone while
// the main script is still held back, it is the opening's own still frame (same background, the
// "Passer" button in the same place, on the left in a right-to-left language), and it is gone,
// covered exactly, once the opening has mounted.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Route } from 'playwright-core';
import { DOSSIER_PAGE, PAGE_VIDE, servirPage } from './pages/serveur';
import { ouvrirNavigateur, type Session } from './pages/navigateur';
import { AVERTISSEMENT_ACCEPTE } from './pages/dossiers';
import { CLE_LANGUE } from '../../ui/i18n/langues';

let serveur: Awaited<ReturnType<typeof servirPage>>;
let session: Session;
const captures = process.env.KERMELA_CAPTURES;

beforeAll(async () => {
  if (!existsSync(join(DOSSIER_PAGE, 'index.html'))) throw new Error('Build the page first: npx vite build');
  serveur = await servirPage();
  session = await ouvrirNavigateur({ reduitMouvement: false });
});

afterAll(async () => {
  await session?.fermer();
  await serveur?.fermer();
});

type Vue = { fond: string; passer: { x: number; y: number; l: number; h: number; texte: string } | null };

/** What a person sees of an overlay: its background and its "Passer" button's box. */
function vue(selecteur: string): Promise<Vue | null> {
  return session.page.evaluate((s) => {
    const o = document.querySelector(s);
    if (!o) return null;
    const b = o.querySelector('.ouv-passer');
    const r = b?.getBoundingClientRect();
    return {
      fond: getComputedStyle(o).backgroundImage + getComputedStyle(o).backgroundColor,
      passer: r && b ? { x: r.x, y: r.y, l: r.width, h: r.height, texte: b.textContent ?? '' } : null,
    };
  }, selecteur);
}

/** Loads the page with the main script held until `lacher` is called. */
async function chargerScriptRetenu(stocke: Record<string, string>) {
  const p = session.page;
  await p.goto(new URL(PAGE_VIDE, serveur.url).href);
  await p.evaluate((c) => {
    localStorage.clear();
    for (const [k, v] of Object.entries(c)) localStorage.setItem(k, v);
  }, stocke);
  let lacher!: () => void;
  const lache = new Promise<void>((ok) => (lacher = ok));
  const retenir = async (route: Route) => {
    await lache;
    await route.continue();
  };
  await p.route(/\/assets\/index-[^/]*\.js$/, retenir);
  await p.goto(serveur.url, { waitUntil: 'commit' });
  await p.waitForSelector('#ov-premiere-image .ouv-passer', { state: 'visible' });
  return {
    lacher: async () => {
      lacher();
      await p.waitForSelector('#ov-ouverture');
      await p.unroute(/\/assets\/index-[^/]*\.js$/, retenir);
    },
  };
}

describe('the first frame', () => {
  it.each([
    ['French', {}, 'droite'],
    ['Arabic', { [CLE_LANGUE]: 'ar' }, 'gauche'],
  ] as const)('in %s, shows the opening still frame before the script runs, then gives way to the opening in the same place', async (nom, langue, cote) => {
    const retenu = await chargerScriptRetenu({ ...AVERTISSEMENT_ACCEPTE, ...langue });
    const avant = await vue('#ov-premiere-image');
    if (captures) await session.page.screenshot({ path: join(captures, `premiere-image-${nom}.png`) });
    expect(avant?.passer?.texte).toBe('Passer');
    expect(avant!.fond).toContain('radial-gradient');
    const largeur = await session.page.evaluate(() => innerWidth);
    expect(avant!.passer!.x < largeur / 2 ? 'gauche' : 'droite').toBe(cote);
    // Nothing of the interface underneath yet: the script has not run.
    expect(await session.page.locator('#root').innerHTML()).toBe('');

    await retenu.lacher();
    expect(await session.page.locator('#ov-premiere-image').count()).toBe(0);
    const apres = await vue('#ov-ouverture');
    expect(apres).toEqual(avant);
  });
});
