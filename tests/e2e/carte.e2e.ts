// The "Carte" tab in Chromium, on the built page, as a person uses it: presets and the gauge, the
// share switches by mouse and keyboard, the card turning over, the phone and e-mail links, the
// contacts and their languages, and the read-only fields of the profile.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Page } from 'playwright-core';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { DOSSIER_PAGE, servirPage } from './pages/serveur';
import { ouvrirNavigateur, type Session } from './pages/navigateur';
import { PageProfil, dossierStocke } from './pages/profil';
import type { Dossier, Profil } from '../../ui/model';

let serveur: Awaited<ReturnType<typeof servirPage>>;
let session: Session;
let page: Page;
const captures = process.env.KERMELA_CAPTURES;

const NINA = (profil: Partial<Profil> = {}, o: Partial<Dossier> = {}) =>
  dossierStocke('d_nina', { prenom: 'Nina', nom: 'ROUSSEL', cat: 'CAT 2', taux: '80 %', caisse: 'CPAM de Lille', ...profil }, o);

/** Opens the case files on the "Carte" tab. */
async function installer(dossiers: Dossier[]): Promise<void> {
  const prof = new PageProfil(page);
  await prof.installer(dossiers);
  await page.getByRole('tab', { name: 'Carte', exact: true }).click();
  await page.waitForSelector('.ct');
}

const stocke = (): Promise<Dossier> =>
  page.evaluate(() => JSON.parse(localStorage.getItem('orvane:dossier:d_nina') ?? 'null'));

const pilule = (nom: string) => page.locator('.ct-pilules').getByRole('button', { name: nom, exact: true });
const rangee = (cle: string) => page.locator(`.ct-rangee[data-champ="${cle}"]`);
const mesure = () => page.locator('.ct-mesure-texte').innerText();
const infos = () => page.locator('.ct-infos');
const contact = (id: string) => page.locator(`.ct-contact[data-contact="${id}"]`);

async function capture(nom: string) {
  if (captures) await page.screenshot({ path: join(captures, `carte-${nom}.png`) });
}

beforeAll(async () => {
  if (!existsSync(join(DOSSIER_PAGE, 'index.html'))) throw new Error('Build the page first: npx vite build');
  serveur = await servirPage();
  session = await ouvrirNavigateur({ largeur: 1280, hauteur: 800 });
  page = session.page;
  await page.goto(serveur.url);
});

afterAll(async () => {
  await session?.fermer();
  await serveur?.fermer();
});

describe('presets and gauge', () => {
  it('the default share set shows "Personnalisé" and 6 fields out of 20, a measured share', async () => {
    await installer([NINA()]);
    await expect(page.locator('.ct-pilule.perso').innerText()).resolves.toBe('Personnalisé');
    await expect(mesure()).resolves.toBe('6 champs sur 20 · partage mesuré\nla jauge mesure ce que vous montrez.');
    await expect(page.locator('.ct-jauge').getAttribute('data-angle')).resolves.toBe('54.0');
    // No provident organisation: no "RDV Prévoyance".
    await expect(page.locator('.ct-pilules button').allInnerTexts()).resolves.toEqual(['Minimal', 'RDV CPAM', 'Complet']);
    await capture('1280x800');
  });

  it('"RDV CPAM" highlights and shows 9 fields; switching the phone off by click brings "Personnalisé" back', async () => {
    await installer([NINA()]);
    await pilule('RDV CPAM').click();
    await expect(pilule('RDV CPAM').getAttribute('aria-pressed')).resolves.toBe('true');
    await expect(page.locator('.ct-pilule.perso').count()).resolves.toBe(0);
    await expect(mesure()).resolves.toContain('9 champs sur 20 · partage complet');
    await expect.poll(async () => Object.entries((await stocke()).reglages.carte.partage).filter(([, v]) => v).map(([k]) => k).sort())
      .toEqual(['adresse', 'cat', 'email', 'naissance', 'nom', 'nss', 'objet', 'prenom', 'tel']);
    await rangee('tel').click();
    await expect(rangee('tel').getAttribute('aria-checked')).resolves.toBe('false');
    await expect(page.locator('.ct-pilule.perso').isVisible()).resolves.toBe(true);
    await expect(pilule('RDV CPAM').getAttribute('aria-pressed')).resolves.toBe('false');
    await expect(mesure()).resolves.toContain('8 champs sur 20 · partage mesuré');
    await expect.poll(async () => (await stocke()).reglages.carte.partage.tel).toBe(false);
  });

  it('Space and Enter on a focused row flip it like a click', async () => {
    await installer([NINA()]);
    await pilule('Minimal').click();
    await expect(mesure()).resolves.toContain('3 champs sur 20 · partage minimal');
    await rangee('email').focus();
    await page.keyboard.press('Space');
    await expect(rangee('email').getAttribute('aria-checked')).resolves.toBe('true');
    await expect(mesure()).resolves.toContain('4 champs sur 20');
    await page.keyboard.press('Enter');
    await expect(rangee('email').getAttribute('aria-checked')).resolves.toBe('false');
    await expect(pilule('Minimal').getAttribute('aria-pressed')).resolves.toBe('true');
    await pilule('Complet').click();
    await expect(mesure()).resolves.toContain('20 champs sur 20 · partage complet');
    await expect(page.locator('.ct-jauge').getAttribute('data-angle')).resolves.toBe('180.0');
  });

  it('a provident organisation offers "RDV Prévoyance"', async () => {
    await installer([NINA({ organismes: [{ type: 'Prévoyance', nom: 'Humanis' }, { type: 'MDPH', nom: '' }] })]);
    await expect(page.locator('.ct-pilules button').allInnerTexts()).resolves.toEqual(['Minimal', 'RDV CPAM', 'RDV Prévoyance', 'Complet']);
    await pilule('RDV Prévoyance').click();
    await expect(pilule('RDV Prévoyance').getAttribute('aria-pressed')).resolves.toBe('true');
    // The recipient field suggests the organisations by name, else by type, and stores what is typed.
    await expect(page.locator('.ct-dest datalist option').evaluateAll((os) => os.map((o) => (o as HTMLOptionElement).value)))
      .resolves.toEqual(['Humanis', 'MDPH', 'Assistante sociale']);
    await page.getByLabel('Destinataire — un organisme enregistré, ou libre').fill('Humanis');
    await expect.poll(async () => (await stocke()).reglages.carte.dest).toBe('Humanis');
  });
});

describe('the card', () => {
  it('shows the shared fields on its front, hides one by a click, and turns over to the contacts', async () => {
    await installer([NINA({ dossierCRAMIF: '', situation: 'Reprise à mi-temps' })]);
    const recto = page.locator('.ct-recto');
    await expect(recto.locator('.ct-face-nom').innerText()).resolves.toBe('Nina ROUSSEL');
    await expect(recto.locator('.ct-face-cat').innerText()).resolves.toBe('INVALIDITÉ CAT 2');
    // The fund is no CRAMIF: the file number is a CPAM one; empty, it reads "(à compléter)".
    await expect(recto.locator('[data-champ="dossierCRAMIF"]').innerText()).resolves.toMatch(/N° dossier CPAM\s*\(à compléter\)/i);
    await recto.locator('[data-champ="situation"]').click();
    await expect(rangee('situation').getAttribute('aria-checked')).resolves.toBe('false');

    await page.getByRole('button', { name: 'Retourner la carte — voir le verso (contacts)' }).click();
    await expect(page.locator('.ct-carte').getAttribute('data-face')).resolves.toBe('verso');
    await expect(page.locator('.ct-verso').innerText()).resolves.toContain('Aucun contact sur la carte — activez « sur la carte » plus bas.');
    await page.waitForTimeout(800);
    await capture('verso');
    await page.locator('.ct-verso .ct-retourner').click();
    await expect(page.locator('.ct-carte').getAttribute('data-face')).resolves.toBe('recto');
    await expect(page.getByRole('button', { name: 'Retourner la carte — voir le verso (contacts)' }).isVisible()).resolves.toBe(true);
  });

  it('with nothing shared, the front says so', async () => {
    await installer([NINA()]);
    await pilule('Minimal').click();
    for (const cle of ['nom', 'prenom', 'cat']) await rangee(cle).click();
    await expect(page.locator('.ct-recto .ct-face-vide').innerText()).resolves.toBe('Aucun champ partagé — activez des rangées à gauche.');
    await expect(page.locator('.ct-pdf-ligne').innerText()).resolves.toBe("0 champ sélectionné · le PDF s'ouvre, prêt à enregistrer ou imprimer.");
  });
});

describe('the PDF in a browser', () => {
  it('"Télécharger le PDF" downloads the card as a one-page A4 PDF under its French name', async () => {
    await installer([NINA({ situation: 'Reprise <b>à mi-temps</b>' })]);
    const dossier = mkdtempSync(join(tmpdir(), 'kermela-carte-'));
    try {
      const [telechargement] = await Promise.all([
        page.waitForEvent('download', { timeout: 60_000 }),
        page.getByRole('button', { name: 'Télécharger le PDF' }).click(),
      ]);
      expect(telechargement.suggestedFilename()).toBe('Carte de présentation — Kermela.pdf');
      const pdf = join(dossier, 'carte.pdf');
      await telechargement.saveAs(pdf);
      const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
      expect(info).toMatch(/^Pages:\s+1$/m);
      expect(info).toMatch(/^Page size:\s+595\.2\d* x 841\.8\d* pts \(A4\)/m);
      await expect(page.getByRole('button', { name: 'Télécharger le PDF' }).isEnabled()).resolves.toBe(true);
    } finally {
      rmSync(dossier, { recursive: true, force: true });
    }
  });
});

describe('"Vos informations"', () => {
  it('a phone of three digits shows no call link, one of four does; the e-mail and address links follow their values', async () => {
    await installer([NINA()]);
    const tel = infos().getByLabel('Téléphone', { exact: true });
    await tel.fill('123');
    await tel.blur();
    await expect(infos().locator('a[href^="tel:"]').count()).resolves.toBe(0);
    await tel.fill('1234');
    await tel.blur();
    await expect(infos().locator('a[href^="tel:"]').getAttribute('href')).resolves.toBe('tel:1234');
    await expect(infos().locator('a[href^="tel:"]').getAttribute('title')).resolves.toBe('Appeler');
    await expect.poll(async () => (await stocke()).profil.tel).toBe('12 34');

    const email = infos().getByLabel('Email', { exact: true });
    await email.fill('nina@exemple');
    await expect(infos().locator('a[href^="mailto:"]').count()).resolves.toBe(0);
    await email.fill('nina@exemple.fr');
    await expect(infos().locator('a[href^="mailto:"]').getAttribute('href')).resolves.toBe('mailto:nina@exemple.fr');

    await expect(infos().locator('a[title="Voir sur la carte"]').count()).resolves.toBe(0);
    await infos().getByLabel('Adresse', { exact: true }).fill('3 rue Nationale, Lille');
    await expect(infos().locator('a[title="Voir sur la carte"]').getAttribute('href')).resolves.toContain('3%20rue%20Nationale');
    // The switch row previews the value at once.
    await expect(rangee('adresse').locator('.ct-rangee-valeur').innerText()).resolves.toBe('3 rue Nationale, Lille');
  });

  it('names take their forms on leave, the social-security number groups while typed, dates preview reversed', async () => {
    await installer([NINA()]);
    const nom = infos().getByLabel('Nom', { exact: true });
    await nom.fill('  martin ');
    await nom.blur();
    await expect.poll(async () => (await stocke()).profil.nom).toBe('MARTIN');
    await infos().getByLabel(/N° Sécurité sociale/).pressSequentially('185077512345678');
    await expect.poll(async () => (await stocke()).profil.nss).toBe('1 85 07 75 123 456 78');
    await infos().getByLabel('Date de naissance', { exact: true }).fill('1985-07-21');
    await expect(rangee('naissance').locator('.ct-rangee-valeur').innerText()).resolves.toBe('21/07/1985');
    await infos().getByLabel('Objet de la visite').fill('Point sur\nmes revenus');
    await expect.poll(async () => (await stocke()).profil.objetVisite).toBe('Point sur\nmes revenus');
  });

  it('read-only fields are greyed and a click makes their hint pulse', async () => {
    await installer([NINA()]);
    const cat = infos().getByLabel("Catégorie d'invalidité", { exact: true });
    await expect(cat.inputValue()).resolves.toBe('CAT 2');
    await expect(cat.getAttribute('readonly')).resolves.toBe('');
    const champ = infos().locator('.lecture-seule').filter({ has: page.getByLabel("Catégorie d'invalidité", { exact: true }) });
    await expect(champ.locator('.indice').innerText()).resolves.toBe("Se modifie dans l'onglet Profil.");
    await cat.click();
    await expect.poll(() => champ.locator('.ct-indice-grise.pulse').count()).toBe(1);
    await expect.poll(() => champ.locator('.ct-indice-grise.pulse').count(), { timeout: 4000 }).toBe(0);
  });
});

describe('contacts', () => {
  it('shows five unsaved defaults; putting one on the card stores all five and shows it on the back', async () => {
    await installer([NINA()]);
    await expect(page.locator('.ct-contact .ct-contact-type').allInnerTexts())
      .resolves.toEqual(['Personne de confiance', 'Conjoint(e)', 'Enfant', 'Parent', 'Médecin traitant']);
    await expect(page.locator('.ct-contact .ct-contact-nom').first().innerText()).resolves.toBe('à compléter');
    expect((await stocke()).profil.contacts ?? []).toEqual([]);
    await contact('c0').getByRole('switch', { name: 'sur la carte' }).click();
    await expect.poll(async () => (await stocke()).profil.contacts?.map((c) => [c.id, c.inclure]))
      .toEqual([['c0', true], ['c1', false], ['c2', false], ['c3', false], ['c4', false]]);
    await contact('c0').locator('.ct-contact-ouvrir').click();
    await contact('c0').getByLabel('Prénom', { exact: true }).fill('paul');
    await contact('c0').getByLabel('Prénom', { exact: true }).blur();
    await contact('c0').getByLabel('Téléphone', { exact: true }).fill('0612345678');
    await contact('c0').getByLabel('Téléphone', { exact: true }).blur();
    await expect(contact('c0').locator('a[href="tel:0612345678"]').count()).resolves.toBe(1);
    await page.getByRole('button', { name: 'Retourner la carte — voir le verso (contacts)' }).click();
    await expect(page.locator('.ct-verso .ct-face-lignes').innerText()).resolves.toMatch(/Personne de confiance\s*Paul · 06 12 34 56 78/i);
    // A click on the back's row takes the contact off the card.
    await page.locator('.ct-verso .ct-face-lignes button').click();
    await expect.poll(async () => (await stocke()).profil.contacts?.[0].inclure).toBe(false);
  });

  it('the language picker adds and removes languages, keeps French, and closes on a press outside', async () => {
    await installer([NINA({ contacts: [{ id: 'c1', type: 'Voisin', prenom: 'Ana', nom: 'SILVA', tel: '', email: '', inclure: true, langs: ['xx'] }] })]);
    // A freely typed type is shown as typed.
    await expect(contact('c1').locator('.ct-contact-type').innerText()).resolves.toBe('Voisin');
    await contact('c1').getByRole('button', { name: 'Langues parlées par ce contact' }).click();
    const choix = page.locator('.ct-langues');
    await expect(choix.getByRole('button', { name: 'Français ·' }).isDisabled()).resolves.toBe(true);
    await expect(choix.getByRole('button', { name: 'Français ·' }).getAttribute('aria-pressed')).resolves.toBe('true');
    await choix.getByRole('button', { name: 'Português' }).click();
    // The unknown code is dropped at the same time.
    await expect.poll(async () => (await stocke()).profil.contacts?.[0].langs).toEqual(['pt']);
    await choix.getByRole('button', { name: 'العربية' }).click();
    await expect.poll(async () => (await stocke()).profil.contacts?.[0].langs).toEqual(['pt', 'ar']);
    await choix.getByRole('button', { name: 'Português' }).click();
    await expect.poll(async () => (await stocke()).profil.contacts?.[0].langs).toEqual(['ar']);
    await expect(contact('c1').locator('.ct-epingles [data-langue]').evaluateAll((es) => es.map((e) => e.getAttribute('data-langue'))))
      .resolves.toEqual(['fr', 'ar']);
    await capture('langues');
    await page.locator('.ct-titre').click();
    await expect(page.locator('.ct-langues').count()).resolves.toBe(0);
  });

  it('"+ Ajouter un contact" appends an open blank contact; × removes one at once', async () => {
    await installer([NINA()]);
    await page.getByRole('button', { name: '+ Ajouter un contact' }).click();
    await expect.poll(async () => (await stocke()).profil.contacts?.length).toBe(6);
    const nouveau = (await stocke()).profil.contacts![5];
    expect(nouveau).toMatchObject({ type: 'Contact', prenom: '', nom: '', tel: '', email: '', inclure: false });
    expect(nouveau.id).toMatch(/^c\d{13}$/);
    await expect(contact(nouveau.id!).getByLabel('Type de contact').inputValue()).resolves.toBe('Contact');
    await contact('c1').getByRole('button', { name: 'Retirer ce contact' }).click();
    await expect.poll(async () => (await stocke()).profil.contacts?.map((c) => c.id)).toEqual(['c0', 'c2', 'c3', 'c4', nouveau.id]);
  });
});

describe('a smaller window', () => {
  it('lays the tab out at 1024 × 640', async () => {
    await page.setViewportSize({ width: 1024, height: 640 });
    try {
      await installer([NINA({ situation: 'Reprise à mi-temps thérapeutique depuis mars.' })]);
      await expect(page.locator('.ct-carte').isVisible()).resolves.toBe(true);
      const largeur = await page.evaluate(() => document.documentElement.scrollWidth);
      expect(largeur).toBeLessThanOrEqual(1024);
      await capture('1024x640');
      if (captures) await page.screenshot({ path: join(captures, 'carte-1024x640-page.png'), fullPage: true });
    } finally {
      await page.setViewportSize({ width: 1280, height: 800 });
    }
  });
});

