// The CPAM's declaration of situation and resources in Chromium, on the built page, with the
// browser's clock held on 15 June 2026: the calendar item at the person's rhythm, marked sent,
// its button opening the preparation tab on the months it covers, the preparation tab's own
// default, and the rhythm of the fund's letter chosen in the profile.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import type { Dossier, Ecriture, Profil } from '../../ui/model';
import { DOSSIER_PAGE, servirPage } from './pages/serveur';
import { ouvrirNavigateur, type Session } from './pages/navigateur';
import { Application } from './pages/application';
import { AVERTISSEMENT_ACCEPTE, contenuMagasin, dossierDeTest } from './pages/dossiers';

const AUJOURDHUI = new Date(2026, 5, 15, 10, 0, 0);
const ID = 'd_e2e_declaration';
const captures = process.env.KERMELA_CAPTURES;
let serveur: Awaited<ReturnType<typeof servirPage>>;
let session: Session;
let app: Application;
let page: Page;

async function capture(nom: string) {
  if (captures) await page.screenshot({ path: join(captures, `declaration-cpam-${nom}.png`), fullPage: true });
}

/** 3 000 € of salary a month from June 2025 to May 2026: far above the 22 200 € ceiling. */
const SALAIRE_EXCES: Ecriture[] = Array.from({ length: 12 }, (_, i) => ({
  id: `s${i}`, sourceKey: 'salaire', montantBrut: 3000, annee: 2025 + Math.floor((5 + i) / 12), mois: (5 + i) % 12,
}));

async function ouvrirAvec(profil: Partial<Profil>, journal: Ecriture[] = []): Promise<void> {
  const d: Dossier = { ...dossierDeTest({ prenom: 'Inès', nom: 'KADDOUR', organismes: [], ...profil }), id: ID, journal };
  await app.repartir(serveur.url, { ...AVERTISSEMENT_ACCEPTE, ...contenuMagasin([d]) });
  await page.waitForSelector('.entete');
}

const onglet = (nom: string) => page.getByRole('tab', { name: nom, exact: true }).click();
const carte = () => page.locator('.cal-carte', { hasText: 'Déclaration de situation et de ressources' });
const stocke = (): Promise<Dossier> => page.evaluate((id) => JSON.parse(localStorage.getItem(`orvane:dossier:${id}`)!), ID);

/** The four period pickers of the preparation tab, as they read once the tab is drawn. */
async function periode(): Promise<string[]> {
  await page.locator('.decl-selecteur select').nth(3).waitFor();
  return page.locator('.decl-selecteur select').evaluateAll((l) => l.map((s) => (s as HTMLSelectElement).selectedOptions[0]?.text ?? ''));
}

beforeAll(async () => {
  if (!existsSync(join(DOSSIER_PAGE, 'index.html'))) throw new Error('Build the page first: npx vite build');
  serveur = await servirPage();
  session = await ouvrirNavigateur({ hauteur: 1000 });
  await session.page.clock.setFixedTime(AUJOURDHUI);
  app = new Application(session.page);
  page = session.page;
});

afterAll(async () => {
  await session?.fermer();
  await serveur?.fermer();
});

describe('the declaration in the calendar', () => {
  it('a salary with an excess: monthly, due on 1 July for June; sent today, the next is due on 15 July', async () => {
    await ouvrirAvec({}, SALAIRE_EXCES);
    await onglet('Calendrier');
    const c = carte();
    await expect(c.innerText()).resolves.toMatch(
      /1 juillet 2026[\s\S]*dans 16 j[\s\S]*Déclaration de situation et de ressources\s+Avec un salaire ces douze derniers mois et une réduction prévue sur votre prochaine pension, la déclaration se fait chaque mois\.\s+Rythme : chaque mois\s+Dernière déclaration envoyée : pas encore indiquée\. « ✓ Fait » la note à la date du jour\.\s+Période à déclarer : Juin 2026/,
    );
    await expect(c.innerText()).resolves.toContain("C'est le courrier de votre CPAM qui fait foi");
    await c.scrollIntoViewIfNeeded();
    await capture('calendrier-mensuel');

    await c.getByRole('button', { name: '✓ Fait' }).click();
    await expect.poll(async () => (await stocke()).profil.derniereDeclaration).toBe('2026-06-15');
    await expect(c.innerText()).resolves.toMatch(/15 juillet 2026[\s\S]*Dernière déclaration envoyée : 15 juin 2026\s+Période à déclarer : Juin 2026/);
    await expect(page.locator('.cal-histo').innerText()).resolves.toContain('Historique');
  });

  it('its button opens the preparation tab on the months it covers', async () => {
    await ouvrirAvec({ derniereDeclaration: '2025-11-20', srcSalaire: true });
    await onglet('Calendrier');
    // Six months after 20 November: late since 20 May, and still listed, reading "today".
    await expect(carte().innerText()).resolves.toMatch(/20 mai 2026[\s\S]*aujourd'hui[\s\S]*Rythme : tous les six mois[\s\S]*Période à déclarer : Novembre 2025 – Avril 2026/);
    await carte().getByRole('button', { name: 'Préparer cette déclaration →' }).click();
    await expect(page.getByRole('tab', { name: 'Préparer ma déclaration', exact: true }).getAttribute('aria-selected')).resolves.toBe('true');
    await expect(periode()).resolves.toEqual(['Novembre', '2025', 'Avril', '2026']);
    await expect(page.locator('.decl-mois h3').allInnerTexts()).resolves.toHaveLength(6);
    // Asked once: the tab opened again later starts on its own default, the same months here.
    await onglet('Saisie');
    await onglet('Préparer ma déclaration');
    await expect(periode()).resolves.toEqual(['Novembre', '2025', 'Avril', '2026']);
  });
});

describe('the preparation tab and the profile', () => {
  it('without activity the tab opens on the current year; the letter says quarterly: on the current quarter', async () => {
    await ouvrirAvec({});
    await onglet('Préparer ma déclaration');
    await expect(periode()).resolves.toEqual(['Janvier', '2026', 'Décembre', '2026']);

    await onglet('Profil');
    await page.getByRole('button', { name: /Déclaration de situation et de ressources/ }).click();
    const choix = page.getByLabel('Ma déclaration CPAM : rythme indiqué sur mon courrier');
    await expect(choix.locator('option:checked').innerText()).resolves.toBe('Selon ma situation (une fois par an)');
    await choix.selectOption({ label: 'Tous les trois mois' });
    await expect(page.locator('.prf-prochaine-declaration').innerText()).resolves.toBe(
      'Prochaine déclaration : 1 juillet 2026, pour Avril – Juin 2026.',
    );
    await expect.poll(async () => (await stocke()).profil.rythmeDeclarationCourrier).toBe('trimestriel');
    await page.locator('.prf-declaration').scrollIntoViewIfNeeded();
    await capture('profil');

    await onglet('Préparer ma déclaration');
    await expect(periode()).resolves.toEqual(['Avril', '2026', 'Juin', '2026']);
    await onglet('Calendrier');
    await expect(carte().innerText()).resolves.toContain('Vous avez indiqué le rythme écrit sur le courrier de votre CPAM.');
  });

  it('recognised two months ago: the first declarations are quarterly from the recognition', async () => {
    await ouvrirAvec({ dateReco: '2026-04-10' });
    await onglet('Calendrier');
    await expect(carte().innerText()).resolves.toMatch(/10 juillet 2026[\s\S]*Rythme : tous les trois mois \(début de l'invalidité\)[\s\S]*Période à déclarer : Avril – Juin 2026/);
  });
});
