// The interface languages in Chromium: a stored language's table arrives before the first
// drawing (no French flash) while a French start fetches no table at all; the switcher fetches a
// table only when it is chosen; and every complete language fits its buttons, tabs and pills in
// a 1024 × 640 window on the screens a person meets first.
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { DOSSIER_PAGE, servirPage } from './pages/serveur';
import { ouvrirNavigateur, type Session } from './pages/navigateur';
import { Application } from './pages/application';
import type { Request } from 'playwright-core';
import { AVERTISSEMENT_ACCEPTE } from './pages/dossiers';
import { LANGUES, type CodeLangue } from '../../ui/i18n/langues';
import { LANGUES_EN_ATTENTE } from '../../ui/i18n/verification';
import { fr } from '../../ui/i18n/tables';

const captures = process.env.KERMELA_CAPTURES;
const TABLES = join(import.meta.dirname, '../../ui/i18n/tables');

/** A table's text for a key, or the French one the interface falls back to. */
function texteAttendu(code: CodeLangue, cle: keyof typeof fr.nav): string {
  const table = JSON.parse(readFileSync(join(TABLES, `${code}.json`), 'utf8')) as { nav?: Record<string, string> };
  return table.nav?.[cle] ?? fr.nav[cle];
}

/** Records, as the page starts, when the root first holds something and in which language. */
const PREMIER_DESSIN = `
  window.__premierDessin = null;
  new MutationObserver((_, o) => {
    const racine = document.getElementById('root');
    if (!racine || !racine.childElementCount) return;
    window.__premierDessin = { t: performance.now(), lang: document.documentElement.lang };
    o.disconnect();
  }).observe(document, { childList: true, subtree: true });
`;

/** The language tables fetched so far, with the time each arrived. */
const TABLES_CHARGEES = `performance.getEntriesByType('resource')
  .map((e) => ({ code: (e.name.match(/\\/assets\\/([a-z]{2})-[^/]*\\.js$/) ?? [])[1], fin: e.responseEnd }))
  .filter((e) => e.code)`;

let serveur: Awaited<ReturnType<typeof servirPage>>;

beforeAll(async () => {
  if (!existsSync(join(DOSSIER_PAGE, 'index.html'))) throw new Error('Build the page first: npx vite build');
  serveur = await servirPage();
});
afterAll(async () => {
  await serveur?.fermer();
});

describe('loading the language tables', () => {
  let session: Session;
  let app: Application;
  beforeAll(async () => {
    session = await ouvrirNavigateur();
    app = new Application(session.page);
    await session.page.addInitScript(PREMIER_DESSIN);
  });
  afterAll(async () => {
    await session?.fermer();
  });

  it('starts in French without fetching any table', async () => {
    await app.repartir(serveur.url, AVERTISSEMENT_ACCEPTE);
    expect(await session.page.evaluate(TABLES_CHARGEES)).toEqual([]);
    expect(await session.page.evaluate('document.documentElement.lang')).toBe('fr');
  });

  it('loads a stored language before the first drawing, then shows it', async () => {
    await app.repartir(serveur.url, { ...AVERTISSEMENT_ACCEPTE, ov_langue: 'de' });
    const premier = (await session.page.evaluate('window.__premierDessin')) as { t: number; lang: string };
    const tables = (await session.page.evaluate(TABLES_CHARGEES)) as { code: string; fin: number }[];
    expect(tables.map((x) => x.code)).toEqual(['de']);
    expect(tables[0].fin).toBeLessThanOrEqual(premier.t);
    expect(premier.lang).toBe('de');
    await session.page.locator('.demos-entete').click();
    await session.page.locator('.tuile-demo').first().click();
    await expect.poll(() => session.page.locator('[data-onglet="dashboard"]').textContent()).toBe(texteAttendu('de', 'dashboard'));
  });

  it("asks for a stored language's table while the main script is still on its way, and only once", async () => {
    // The main script is held back: a table asked for before it arrives can only come from the
    // page's own preload, not from the main script's loading of the table after it has run.
    const page = session.page;
    let principalLivre = false;
    const demandes: { url: string; avantPrincipal: boolean }[] = [];
    const surRequete = (r: Request) => {
      if (/\/assets\/[a-z]{2}-[^/]*\.js$/.test(r.url())) demandes.push({ url: r.url(), avantPrincipal: !principalLivre });
    };
    const PRINCIPAL = /\/assets\/index-[^/.]*\.js$/;
    page.on('request', surRequete);
    await page.route(PRINCIPAL, async (route) => {
      await new Promise((ok) => setTimeout(ok, 400));
      principalLivre = true;
      await route.continue();
    });
    try {
      await app.repartir(serveur.url, { ...AVERTISSEMENT_ACCEPTE, ov_langue: 'nl' });
      expect(await page.evaluate('document.documentElement.lang')).toBe('nl');
      expect(demandes).toEqual([{ url: expect.stringMatching(/\/assets\/nl-[^/]*\.js$/) as unknown as string, avantPrincipal: true }]);
      expect((await page.evaluate('window.__premierDessin')) as { lang: string }).toMatchObject({ lang: 'nl' });

      // French asks for no table, held back or not.
      demandes.length = 0;
      principalLivre = false;
      await app.repartir(serveur.url, AVERTISSEMENT_ACCEPTE);
      expect(demandes).toEqual([]);
    } finally {
      page.off('request', surRequete);
      await page.unroute(PRINCIPAL);
    }
  });

  it('fetches a table only when its language is chosen in the switcher, and switches once it is there', async () => {
    await app.repartir(serveur.url, AVERTISSEMENT_ACCEPTE);
    await app.choisirLangueTravail('Română');
    await expect.poll(() => session.page.evaluate('document.documentElement.lang')).toBe('ro');
    expect(((await session.page.evaluate(TABLES_CHARGEES)) as { code: string }[]).map((x) => x.code)).toEqual(['ro']);
  });
});

// French and every language whose table is complete (the others show French for what they lack).
const COMPLETES = LANGUES.map((l) => l.code).filter((c) => !LANGUES_EN_ATTENTE.includes(c));

/** Buttons, tabs and pills whose text spills out of their box, or wider than the window. */
const DEBORDEMENTS = `(() => {
  const fautes = [];
  for (const el of document.querySelectorAll('button, [role="tab"], .pilule')) {
    const r = el.getBoundingClientRect();
    if (!r.width || !r.height || getComputedStyle(el).visibility === 'hidden') continue;
    if (el.scrollWidth > el.clientWidth + 1 || r.width > window.innerWidth) {
      fautes.push((el.getAttribute('data-onglet') ?? el.className) + ': "' + el.textContent.trim().slice(0, 60) + '" ' + el.scrollWidth + ' > ' + el.clientWidth);
    }
  }
  return fautes;
})()`;

describe('every complete language fits a 1024 × 640 window', () => {
  let session: Session;
  let app: Application;
  beforeAll(async () => {
    session = await ouvrirNavigateur({ largeur: 1024, hauteur: 640 });
    app = new Application(session.page);
  });
  afterAll(async () => {
    await session?.fermer();
  });

  it.each(COMPLETES)('%s: home, dashboard, entry form, profile and calendar', async (code) => {
    await app.repartir(serveur.url, { ...AVERTISSEMENT_ACCEPTE, ov_langue: code });
    const page = session.page;
    const fautes: string[] = [];
    const regarder = async (ecran: string) => {
      await page.evaluate('new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))');
      for (const f of (await page.evaluate(DEBORDEMENTS)) as string[]) fautes.push(`${ecran}: ${f}`);
      if (captures) await page.screenshot({ path: join(captures, `langue-${code}-${ecran}.png`) });
    };
    await page.locator('.demos-entete').click();
    await regarder('accueil');
    await page.locator('.tuile-demo').first().click();
    await page.locator('[data-onglet="dashboard"][aria-selected="true"]').waitFor();
    await regarder('tableau');
    for (const onglet of ['saisie', 'profil', 'calendrier']) {
      await page.locator(`[data-onglet="${onglet}"]`).click();
      await page.locator(`[data-onglet="${onglet}"][aria-selected="true"]`).waitFor();
      // Each tab's screen is its own chunk: wait until it has drawn its content.
      await page.waitForFunction(() => (document.querySelector<HTMLElement>('main.contenu-onglet')?.innerText.trim().length ?? 0) > 40);
      await regarder(onglet);
    }
    expect(fautes).toEqual([]);
  });
});
