// Layout checks in Chromium on the built page, at the window sizes where they went wrong: the
// home cards keep the birth date of homonyms with long names whole at 1280 px, and the language
// pin covers no control and no card at 1024 × 640, on the home screen and on every tab of a
// case file, wherever the page is scrolled.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { DOSSIER_PAGE, servirPage } from './pages/serveur';
import { ouvrirNavigateur, type Session } from './pages/navigateur';
import { Application } from './pages/application';
import { AVERTISSEMENT_ACCEPTE, contenuMagasin, dossierDeTest } from './pages/dossiers';

const captures = process.env.KERMELA_CAPTURES;
let serveur: Awaited<ReturnType<typeof servirPage>>;

async function capture(page: Page, nom: string) {
  if (captures) await page.screenshot({ path: join(captures, `mise-en-page-${nom}.png`) });
}

const HOMONYMES = [
  dossierDeTest({ nom: 'DE LA FONTAINE-MONTGOMERY', prenom: 'Marie-Christine Élisabeth', naissance: '1980-02-14' }),
  dossierDeTest({ nom: 'DE LA FONTAINE-MONTGOMERY', prenom: 'Marie-Christine Élisabeth', naissance: '1981-03-15' }),
];

async function demarrer(session: Session): Promise<Application> {
  const app = new Application(session.page);
  await app.repartir(serveur.url, { ...AVERTISSEMENT_ACCEPTE, ...contenuMagasin(HOMONYMES) });
  await app.allerAccueil();
  return app;
}

beforeAll(async () => {
  if (!existsSync(join(DOSSIER_PAGE, 'index.html'))) throw new Error('Build the page first: npx vite build');
  serveur = await servirPage();
});

afterAll(async () => {
  await serveur?.fermer();
});

describe('home cards at 1280 px', () => {
  let session: Session;
  beforeAll(async () => {
    session = await ouvrirNavigateur({ largeur: 1280, hauteur: 860 });
  });
  afterAll(() => session?.fermer());

  it('cut a long name but show the whole birth date, clear of the delete button', async () => {
    const app = await demarrer(session);
    const cartes = await app.cartes().evaluateAll((liste) =>
      liste.map((c) => {
        const carte = c.getBoundingClientRect();
        const nom = c.querySelector('.carte-nom-texte') as HTMLElement;
        const date = c.querySelector('.carte-naissance') as HTMLElement;
        const d = date.getBoundingClientRect();
        const croix = (c.querySelector('.carte-supprimer') as HTMLElement).getBoundingClientRect();
        const dessus = document.elementFromPoint(d.right - 2, d.top + d.height / 2);
        return {
          texte: date.textContent,
          nomCoupe: nom.scrollWidth > nom.clientWidth,
          dateEntiere: date.scrollWidth <= Math.ceil(d.width) && d.left >= carte.left && d.right <= carte.right,
          visible: !!dessus && date.contains(dessus),
          sousLaCroix: d.right > croix.left && d.bottom > croix.top && d.top < croix.bottom,
        };
      }),
    );
    expect(cartes).toEqual([
      { texte: ' · 14/02/1980', nomCoupe: true, dateEntiere: true, visible: true, sousLaCroix: false },
      { texte: ' · 15/03/1981', nomCoupe: true, dateEntiere: true, visible: true, sousLaCroix: false },
    ]);
    await capture(session.page, 'cartes-1280');
  });
});

/**
 * What the pin would cover where the page now stands: the controls and cards found under a grid
 * of points of the pin's box once the pin itself is out of the way. Empty when it covers nothing.
 */
function sousLePin(page: Page): Promise<string[]> {
  return page.evaluate(() => {
    const pin = document.querySelector('.selecteur-langue') as HTMLElement;
    const r = pin.getBoundingClientRect();
    const avant = pin.style.visibility;
    pin.style.visibility = 'hidden';
    const trouves = new Set<string>();
    try {
      for (let i = 0; i <= 4; i++) {
        for (let j = 0; j <= 4; j++) {
          const el = document.elementFromPoint(r.left + (r.width * i) / 4, r.top + (r.height * j) / 4);
          const couvert = el?.closest('button, a, input, select, textarea, [role="tab"], [role="button"], .carte-verre');
          if (couvert) trouves.add(`${couvert.tagName.toLowerCase()}.${[...couvert.classList].join('.')} «${(couvert.textContent ?? '').trim().slice(0, 40)}»`);
        }
      }
    } finally {
      pin.style.visibility = avant;
    }
    return [...trouves];
  });
}

/** Scrolls the page from top to bottom and gathers what the pin covers at each step. */
async function couvertEnDefilant(page: Page, ecran: string): Promise<string[]> {
  const hauteur = await page.evaluate(() => document.documentElement.scrollHeight);
  const couverts: string[] = [];
  for (let y = 0; y <= hauteur; y += 160) {
    await page.evaluate((h) => window.scrollTo(0, h), y);
    for (const c of await sousLePin(page)) couverts.push(`${ecran} @${y}: ${c}`);
  }
  await page.evaluate(() => window.scrollTo(0, 0));
  return couverts;
}

describe('the language pin at 1024 × 640', () => {
  let session: Session;
  beforeAll(async () => {
    session = await ouvrirNavigateur({ largeur: 1024, hauteur: 640 });
  });
  afterAll(() => session?.fermer());

  it('covers no control and no card, on the home screen and on every tab of a case file', async () => {
    const app = await demarrer(session);
    const page = session.page;
    await page.locator('.selecteur-langue').waitFor({ timeout: 20_000 });
    const couverts = await couvertEnDefilant(page, 'accueil');
    await app.ouvrirDemo(13);
    for (const onglet of await page.getByRole('tab').allInnerTexts()) {
      await page.getByRole('tab', { name: onglet.trim(), exact: true }).click();
      await page.locator('.contenu-onglet > :not(.onglet-en-chargement)').first().waitFor();
      couverts.push(...(await couvertEnDefilant(page, onglet.trim())));
    }
    expect(couverts).toEqual([]);
    await page.getByRole('tab', { name: 'Tableau de bord', exact: true }).click();
    await page.evaluate(() => window.scrollTo(0, 600));
    await capture(page, 'pin-1024');
  });
});
