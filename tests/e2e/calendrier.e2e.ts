// The "Calendrier" and "Suivi social" tabs in Chromium, on the built page, as a person uses them: an
// appointment added, marked done, found in the history and put back; edited and deleted for good;
// the URSSAF rhythm; the purge of old marks when the tab opens; links leaving for new tabs; notes
// written and deleted; dates in the interface language, the notes' date line always in French.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { texteDateLocale, type Dossier, type Profil } from '../../ui/model';
import { DOSSIER_PAGE, servirPage } from './pages/serveur';
import { ouvrirNavigateur, type Session } from './pages/navigateur';
import { Application } from './pages/application';
import { AVERTISSEMENT_ACCEPTE, contenuMagasin, dossierDeTest } from './pages/dossiers';
import de from '../../ui/i18n/tables/de.json';

const captures = process.env.KERMELA_CAPTURES;
const JOUR = 86_400_000;
let serveur: Awaited<ReturnType<typeof servirPage>>;
let session: Session;
let app: Application;
let page: Page;

const dansJours = (n: number) => new Date(Date.now() + n * JOUR);
const longueFr = (d: Date) => new Intl.DateTimeFormat('fr-FR', { day: 'numeric', month: 'long', year: 'numeric' }).format(d);

async function capture(nom: string) {
  if (captures) await page.screenshot({ path: join(captures, `calendrier-${nom}.png`), fullPage: true });
}

function dossier(profil: Partial<Profil>): Dossier {
  return { ...dossierDeTest({ prenom: 'Lina', nom: 'MOREAU', organismes: [], ...profil }), id: 'd_e2e_calendrier' };
}

/** A fresh start of the page on this one stored case file. */
async function repartirAvec(a: Application, profil: Partial<Profil>): Promise<void> {
  await a.repartir(serveur.url, { ...AVERTISSEMENT_ACCEPTE, ...contenuMagasin([dossier(profil)]) });
  await a.page.waitForSelector('.entete');
}

/** The stored case file as the page last saved it. */
function stocke(): Promise<Dossier> {
  return page.evaluate(() => JSON.parse(localStorage.getItem('orvane:dossier:d_e2e_calendrier')!));
}

async function onglet(nom: string): Promise<void> {
  await page.getByRole('tab', { name: nom, exact: true }).click();
}

async function ouvrirAvec(profil: Partial<Profil>, tab = 'Calendrier'): Promise<void> {
  await repartirAvec(app, profil);
  await onglet(tab);
}

const carte = (texte: string) => page.locator('.cal-carte', { hasText: texte });
const historique = () => page.locator('.cal-histo');

beforeAll(async () => {
  if (!existsSync(join(DOSSIER_PAGE, 'index.html'))) throw new Error('Build the page first: npx vite build');
  serveur = await servirPage();
  session = await ouvrirNavigateur({ hauteur: 1000 });
  app = new Application(session.page);
  page = session.page;
});

afterAll(async () => {
  await session?.fermer();
  await serveur?.fermer();
});

describe('appointments', () => {
  beforeEach(() => ouvrirAvec({}));

  it('one added is listed with its links, marked done goes to the history, and comes back when restored', async () => {
    const ajouter = page.getByRole('button', { name: '＋ Ajouter un rendez-vous' });
    await ajouter.click();
    await expect(page.getByRole('button', { name: 'Fermer' }).isVisible()).resolves.toBe(true);
    const valider = page.getByRole('button', { name: 'Ajouter le rendez-vous' });
    await page.getByLabel('Intitulé du rendez-vous').fill('   ');
    await expect(valider.isDisabled()).resolves.toBe(true);
    await page.getByLabel('Intitulé du rendez-vous').fill('  Bilan kiné ');
    await expect(valider.isDisabled()).resolves.toBe(true);
    const date = dansJours(3);
    await page.getByLabel('Date', { exact: true }).fill(texteDateLocale(date));
    await page.getByLabel('Heure').fill('14:30');
    await page.getByPlaceholder('Lieu ou adresse (facultatif)').fill("12 rue de l'Église & Fils, Lille");
    await page.getByPlaceholder('Téléphone (facultatif)').fill(' 03 20 12 34 56 ');
    await page.getByPlaceholder('E-mail (facultatif)').fill('cabinet@example.org');
    await capture('formulaire');
    await valider.click();
    await expect(page.locator('.cal-form').count()).resolves.toBe(0);

    const c = carte('Bilan kiné');
    await expect(c.locator('.cal-date').textContent()).resolves.toBe(`${longueFr(date)} · 14:30`);
    await expect(c.locator('.cal-badge').textContent()).resolves.toBe('dans 3 j');
    await expect(c.locator('.cal-tag').textContent()).resolves.toBe('📌 Rendez-vous');
    await expect(c.getByRole('link', { name: /Appeler/ }).getAttribute('href')).resolves.toBe('tel:0320123456');
    await expect(c.getByRole('link', { name: /Écrire/ }).getAttribute('href')).resolves.toBe('mailto:cabinet@example.org');
    const lieu = "12%20rue%20de%20l'%C3%89glise%20%26%20Fils%2C%20Lille";
    await expect(c.getByRole('link', { name: /Google Maps/ }).getAttribute('href')).resolves.toBe(`https://www.google.com/maps/search/?api=1&query=${lieu}`);
    await expect(c.getByRole('link', { name: /Waze/ }).getAttribute('href')).resolves.toBe(`https://waze.com/ul?q=${lieu}&navigate=yes`);
    await expect.poll(async () => (await stocke()).profil.rdvPerso)
      .toEqual([expect.objectContaining({ titre: 'Bilan kiné', tel: '03 20 12 34 56', heure: '14:30', recurrent: false })]);
    const rdv = (await stocke()).profil.rdvPerso!;
    await capture('liste');

    await c.getByRole('button', { name: "Plus d'options" }).click();
    await c.getByRole('menuitem', { name: '✓ Marquer comme fait' }).click();
    await expect(carte('Bilan kiné').count()).resolves.toBe(0);
    await expect(historique().locator('.cal-compte').textContent()).resolves.toBe('1');
    await historique().getByRole('button', { name: /Historique/ }).click();
    const ligne = historique().locator('li');
    await expect(ligne.locator('s').textContent()).resolves.toBe('Bilan kiné');
    const faitLe = new Intl.DateTimeFormat('fr-FR', { day: '2-digit', month: '2-digit', year: 'numeric' }).format(new Date());
    await expect(ligne.locator('small').textContent()).resolves.toBe(`${longueFr(date)} · fait le ${faitLe}`);
    await expect.poll(async () => Object.values((await stocke()).profil.echeances ?? {}))
      .toEqual([expect.objectContaining({ fait: true, t: 'Bilan kiné', origine: 'perso', rvId: rdv[0].id })]);
    await capture('historique');

    await ligne.getByRole('button', { name: 'Rétablir' }).click();
    await expect(carte('Bilan kiné').locator('.cal-badge').textContent()).resolves.toBe('dans 3 j');
    await expect(historique().count()).resolves.toBe(0);
    await expect.poll(async () => (await stocke()).profil.echeances).toEqual({});
  });

  it('one edited through its options keeps its id; deleted from the history it is gone for good', async () => {
    await ouvrirAvec({ rdvPerso: [{ id: 'rdv1', titre: 'Expertise', date: texteDateLocale(dansJours(5)) }] });
    await carte('Expertise').getByRole('button', { name: "Plus d'options" }).click();
    await carte('Expertise').getByRole('menuitem', { name: 'Modifier ce rendez-vous' }).click();
    await expect(page.getByLabel('Intitulé du rendez-vous').inputValue()).resolves.toBe('Expertise');
    await page.getByLabel('Intitulé du rendez-vous').fill('Expertise médicale');
    await page.getByText('Ce rendez-vous revient chaque année').click();
    await page.getByRole('button', { name: 'Enregistrer les modifications' }).click();
    await expect(carte('Expertise médicale').count()).resolves.toBe(1);
    await expect.poll(async () => (await stocke()).profil.rdvPerso)
      .toEqual([expect.objectContaining({ id: 'rdv1', titre: 'Expertise médicale', recurrent: true })]);

    await carte('Expertise médicale').getByRole('button', { name: "Plus d'options" }).click();
    await carte('Expertise médicale').getByRole('menuitem', { name: '✓ Marquer comme fait' }).click();
    await historique().getByRole('button', { name: /Historique/ }).click();
    await historique().getByRole('button', { name: 'Supprimer définitivement' }).click();
    await expect(historique().getByText('Supprimer ?').isVisible()).resolves.toBe(true);
    await historique().getByRole('button', { name: 'Non' }).click();
    await expect(historique().getByRole('button', { name: 'Rétablir' }).isVisible()).resolves.toBe(true);
    await historique().getByRole('button', { name: 'Supprimer définitivement' }).click();
    await historique().getByRole('button', { name: 'Oui' }).click();
    await expect(historique().count()).resolves.toBe(0);
    await expect(carte('Expertise').count()).resolves.toBe(0);
    await expect.poll(async () => {
      const p = (await stocke()).profil;
      return [p.rdvPerso, p.echeances];
    }).toEqual([[], {}]);
  });
});

describe('official items and payment checks', () => {
  it('the URSSAF rhythm switched to monthly moves its item to the last day of the month', async () => {
    await ouvrirAvec({});
    const urssaf = carte('URSSAF');
    await urssaf.getByRole('button', { name: 'Comprendre cette démarche →' }).click();
    await expect(urssaf.locator('.cal-explication').isVisible()).resolves.toBe(true);
    await urssaf.getByRole('radio', { name: 'Mensuelle' }).click();
    const maintenant = new Date();
    const fin = new Date(maintenant.getFullYear(), maintenant.getMonth() + 1, 0);
    await expect(carte('URSSAF').locator('.cal-titre').textContent()).resolves.toBe('Déclaration mensuelle');
    await expect(carte('URSSAF').locator('.cal-date').textContent()).resolves.toBe(longueFr(fin));
    await expect.poll(async () => (await stocke()).profil.urssafPeriode).toBe('mens');
    await capture('urssaf');
  });

  it('a payment check is marked received, and "Modifier l\'organisme" goes to the profile', async () => {
    await ouvrirAvec({ organismes: [{ type: 'Employeur', nom: 'Atelier Nord', payeur: true, versDu: '5', versAu: '10' }] });
    const c = carte('Atelier Nord');
    await expect(c.locator('.cal-titre').textContent()).resolves.toBe('Vérifier le versement — Atelier Nord');
    await expect(c.locator('.cal-info').textContent()).resolves.toBe('Vérifiez la réception — versé entre le 5 et le 10.');
    await c.getByRole('button', { name: '✓ Marquer comme reçu' }).click();
    await expect(carte('Atelier Nord').count()).resolves.toBe(0);
    await expect(historique().locator('.cal-compte').textContent()).resolves.toBe('1');
    await ouvrirAvec({ organismes: [{ type: 'Employeur', nom: 'Atelier Nord', payeur: true }] });
    await carte('Atelier Nord').getByRole('button', { name: "Modifier l'organisme" }).click();
    await expect(app.ongletChoisi()).resolves.toBe('Profil');
  });

  it('outside invalidity, the banner shows and the fund checks for an overpayment', async () => {
    const mois = texteDateLocale(new Date()).slice(0, 7);
    await ouvrirAvec({
      situationPeriodes: [{ id: 'p1', debut: '2019-01', fin: null, cat: 'CAT 1' }, { id: 'p2', debut: mois, fin: null, cat: 'Sans invalidité' }],
      organismes: [{ type: 'CPAM / CRAMIF', nom: 'CPAM du Nord', payeur: true, versAu: '9' }],
    });
    await expect(page.locator('.cal-pause strong').textContent()).resolves.toBe("⏸️ Vous n'êtes plus en invalidité");
    await expect(carte('CPAM du Nord').locator('.cal-titre').textContent()).resolves.toBe("Vérifier l'absence de trop-perçu — CPAM du Nord");
    await expect(page.locator('.cal-carte .cal-titre', { hasText: "Vérifier l'absence de trop-perçu" }).count()).resolves.toBe(2);
    await capture('pause');
  });

  it('links leave for a new tab: the organisation\'s site, the map search', async () => {
    await ouvrirAvec({ rdvPerso: [{ id: 'rdv1', titre: 'Visite', date: texteDateLocale(dansJours(1)), lieu: 'Gare de Lille' }] });
    // The outside sites are answered locally: only the address asked for is checked.
    await session.contexte.route(/^https:/, (r) => r.fulfill({ contentType: 'text/plain', body: 'ok' }));
    for (const [c, nom, url] of [
      [carte('La CPAM va vérifier'), 'Ouvrir ameli.fr ↗', 'https://www.ameli.fr/'],
      [carte('Visite'), /OpenStreetMap/, 'https://www.openstreetmap.org/search?query=Gare%20de%20Lille'],
    ] as const) {
      const [onglet] = await Promise.all([session.contexte.waitForEvent('page'), c.getByRole('link', { name: nom }).click()]);
      await onglet.waitForLoadState();
      expect(onglet.url()).toBe(url);
      await onglet.close();
    }
    await session.contexte.unroute(/^https:/);
    expect(new URL(page.url()).origin).toBe(new URL(serveur.url).origin);
  });
});

describe('opening the tab', () => {
  it('drops marks done more than 60 days ago, with their one-off appointments', async () => {
    const il_y_a = (j: number) => Date.now() - j * JOUR;
    await ouvrirAvec({
      rdvPerso: [
        { id: 'rdvVieux', titre: 'Ancien', date: '2020-01-10' },
        { id: 'rdvAnnuel', titre: 'Anniversaire du dossier', date: '2020-01-12', recurrent: true },
      ],
      echeances: {
        'rdvVieux@2020-01-10': { fait: true, faitLe: il_y_a(61), t: 'Ancien', rvId: 'rdvVieux', origine: 'perso' },
        'rdvAnnuel@2020-01-12': { fait: true, faitLe: il_y_a(61), t: 'Anniversaire du dossier', rvId: 'rdvAnnuel', origine: 'perso' },
        'as-rdv@2020-06-15': { fait: true, faitLe: il_y_a(10), t: 'Point de suivi social', origine: 'officiel', dISO: '2020-06-14T22:00:00.000Z' },
      },
    });
    await expect(historique().locator('.cal-compte').textContent()).resolves.toBe('1');
    await expect(carte('Anniversaire du dossier').count()).resolves.toBe(1);
    await expect(carte('Ancien').count()).resolves.toBe(0);
    await expect.poll(async () => {
      const p = (await stocke()).profil;
      return [p.rdvPerso!.map((r) => r.id), Object.keys(p.echeances!)];
    }).toEqual([['rdvAnnuel'], ['as-rdv@2020-06-15']]);
  });
});

describe('follow-up notes', () => {
  it('a note added at the top carries today\'s local date, is written, tidied and deleted at once', async () => {
    await ouvrirAvec({ suiviSocial: [{ id: 'sn1', date: '2026-01-10', auteur: 'A. Dupont', texte: 'Premier échange.' }] }, 'Suivi social');
    await expect(page.locator('.suivi-date').textContent()).resolves.toBe('📅 10 janvier 2026');
    await page.getByRole('button', { name: '＋ Ajouter un commentaire' }).click();
    const premiere = page.locator('.suivi-note').first();
    await expect(premiere.locator('input[type="date"]').inputValue()).resolves.toBe(texteDateLocale(new Date()));
    await premiere.getByPlaceholder('Ex. : Mme Martin, assistante sociale').fill('  Mme   Martin ');
    await premiere.getByPlaceholder('Ce qui a été dit, les démarches à faire…').fill('Dossier MDPH envoyé.');
    await premiere.getByPlaceholder('Ce qui a été dit, les démarches à faire…').click();
    await expect(premiere.getByPlaceholder('Ex. : Mme Martin, assistante sociale').inputValue()).resolves.toBe('Mme Martin');
    await expect.poll(async () => (await stocke()).profil.suiviSocial!.map((n) => [n.date, n.auteur, n.texte])).toEqual([
      [texteDateLocale(new Date()), 'Mme Martin', 'Dossier MDPH envoyé.'],
      ['2026-01-10', 'A. Dupont', 'Premier échange.'],
    ]);
    await capture('suivi');
    await premiere.getByRole('button', { name: 'Supprimer ce commentaire' }).click();
    await page.locator('.suivi-note').last().getByRole('button', { name: 'Supprimer ce commentaire' }).click();
    await expect(page.locator('.suivi-vide strong').textContent()).resolves.toBe("Aucun commentaire pour l'instant.");
    expect(app.dialogues).toEqual([]);
  });

  it('in another interface language, the calendar writes dates in it and the notes stay in French', async () => {
    const date = dansJours(2);
    await ouvrirAvec({
      rdvPerso: [{ id: 'rdv1', titre: 'Zahnarzt Weber', date: texteDateLocale(date) }],
      suiviSocial: [{ id: 'sn1', date: '2026-03-04', auteur: '', texte: '' }],
    });
    await page.evaluate(() => localStorage.setItem('ov_langue', 'de'));
    await page.reload();
    await page.waitForSelector('.entete');
    await onglet(de.nav.calendrier);
    const allemand = new Intl.DateTimeFormat('de-DE', { day: 'numeric', month: 'long', year: 'numeric' }).format(date);
    await expect(carte('Zahnarzt Weber').locator('.cal-date').textContent()).resolves.toBe(allemand);
    await onglet(de.nav.suivi);
    await expect(page.locator('.suivi-date').textContent()).resolves.toBe('📅 4 mars 2026');
  });
});

describe('a note written just after midnight in France', () => {
  it('carries the local date, not the UTC one still running', async () => {
    const paris = await ouvrirNavigateur({ fuseau: 'Europe/Paris' });
    try {
      // 00:30 in Paris on 15 March 2026 is still 14 March in UTC.
      await paris.page.clock.setFixedTime(new Date(Date.UTC(2026, 2, 14, 23, 30)));
      await repartirAvec(new Application(paris.page), {});
      await paris.page.getByRole('tab', { name: 'Suivi social', exact: true }).click();
      await paris.page.getByRole('button', { name: '＋ Ajouter un commentaire' }).click();
      await expect(paris.page.locator('.suivi-note input[type="date"]').inputValue()).resolves.toBe('2026-03-15');
      await expect(paris.page.locator('.suivi-date').textContent()).resolves.toBe('📅 15 mars 2026');
    } finally {
      await paris.fermer();
    }
  });
});
