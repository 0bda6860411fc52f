// The "Profil" tab and the backup screens in Chromium, on the built page, as a person uses them:
// the pension by year, the year roll-over, the periods, the household, the letter to the CPAM, an
// organisation's logo, the estimators, loading a file in its three cases, the versions dialog and
// the save-copy dialog.
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { DOSSIER_PAGE, servirPage } from './pages/serveur';
import { ouvrirNavigateur, type Session } from './pages/navigateur';
import { Application } from './pages/application';
import { PageProfil, dossierStocke } from './pages/profil';
import type { Dossier, Ecriture } from '../../ui/model';

const NNBSP = '\u202f';
const AN = new Date().getFullYear();
const MOIS = new Date().getMonth();
const texteMois = (idx: number) => `${Math.floor(idx / 12)}-${String((idx % 12) + 1).padStart(2, '0')}`;
const MOIS_PRECEDENT = texteMois(AN * 12 + MOIS - 1);

let serveur: Awaited<ReturnType<typeof servirPage>>;
let session: Session;
let app: Application;
let prof: PageProfil;
const dossierTemp = mkdtempSync(join(tmpdir(), 'kermela-profil-'));
const captures = process.env.KERMELA_CAPTURES;

async function capture(nom: string) {
  if (captures) await app.page.screenshot({ path: join(captures, `profil-${nom}.png`), fullPage: true });
}

const salaires = (n: number): Ecriture[] =>
  Array.from({ length: n }, (_, i) => ({ id: `${1_700_000_000_000 + i}-e${i}`, sourceKey: 'salaire', montantBrut: 800 + i, mois: i % 12, annee: AN - 1 }));

const LEA = () => dossierStocke('d_lea', { prenom: 'Léa', nom: 'GARNIER', smc: '21 000', annee: AN - 1, dateReco: '2019-04-12',
  plafonds: [{ annee: AN - 1, smc: '20 500', smab: '' }] }, { journal: salaires(3) });

beforeAll(async () => {
  if (!existsSync(join(DOSSIER_PAGE, 'index.html'))) throw new Error('Build the page first: npx vite build');
  serveur = await servirPage();
  session = await ouvrirNavigateur({ hauteur: 1000 });
  app = new Application(session.page);
  prof = new PageProfil(session.page);
  await app.ouvrir(serveur.url);
});

afterAll(async () => {
  await session?.fermer();
  await serveur?.fermer();
  rmSync(dossierTemp, { recursive: true, force: true });
});

beforeEach(() => {
  app.dialogues.length = 0;
});

describe('profile sections', () => {
  it('a yearly pension of 6 300 stores 525 a month, 6 301 stores 525.08; the monthly field reads it back', async () => {
    await prof.installer([LEA()]);
    const s = await prof.ouvrirSection("Ma pension d'invalidité");
    const an = prof.champ(s, 'Ma pension — par an (€)');
    const mois = prof.champ(s, '… ou par mois (€)');
    for (const [tape, stocke, affiche] of [['6 300', '525', '525'], ['6301', '525.08', '525.08']]) {
      await prof.saisir(an, tape);
      await expect.poll(async () => (await prof.stocke('d_lea')).profil.pensionMensuelle).toBe(stocke);
      await expect(mois.inputValue()).resolves.toBe(affiche);
    }
    await expect(an.inputValue()).resolves.toBe(`6${NNBSP}300,96`);
    await expect(s.locator('.prf-resume').textContent()).resolves.toBe(`525,08 € / mois`);
  });

  it('rolling the year over replaces the existing row of that year and moves to the current year', async () => {
    await prof.installer([LEA()]);
    const s = await prof.ouvrirSection('Mon plafond (SMC)');
    await expect(s.getByRole('status').textContent()).resolves.toContain(`Ce plafond date de ${AN - 1}`);
    app.repondre(true);
    await s.getByRole('button', { name: `Nouvelle année — ranger mon plafond ${AN - 1} et saisir celui de ${AN}` }).click();
    await expect.poll(async () => (await prof.stocke('d_lea')).profil.annee).toBe(AN);
    expect(app.dialogues.at(-1)).toContain(`Passer à l'année ${AN} ?\n\nVotre plafond actuel (${AN - 1} : SMC 21${NNBSP}000 €) sera rangé dans l'historique.`);
    const p = (await prof.stocke('d_lea')).profil;
    expect(p.plafonds).toEqual([{ annee: AN - 1, smc: '21 000', smab: '' }]);
    expect(p.smc).toBe('21 000');
    await expect(s.locator('.prf-historique-lignes li').allTextContents()).resolves.toEqual([`${AN - 1}plafond 21${NNBSP}000 €SAMB —`]);

    // Now up to date: the large button only says so.
    await s.getByRole('button', { name: `Vous êtes à jour pour ${AN}` }).click();
    await expect.poll(() => app.dialogues.at(-1)).toContain(`Vous êtes déjà à jour pour l'année ${AN}. Rien à changer.`);
    expect((await prof.stocke('d_lea')).profil.plafonds).toHaveLength(1);
  });

  it('a refused roll-over changes nothing', async () => {
    await prof.installer([LEA()]);
    const s = await prof.ouvrirSection('Mon plafond (SMC)');
    app.repondre(false);
    await s.getByRole('button', { name: 'Mettre à jour', exact: true }).click();
    await expect.poll(() => app.dialogues.length).toBe(1);
    expect((await prof.stocke('d_lea')).profil).toMatchObject({ annee: AN - 1, plafonds: [{ annee: AN - 1, smc: '20 500' }] });
  });

  it('adding a period while two have no end closes both at the previous month; the end of the last one asks about reminders', async () => {
    const d = dossierStocke('d_per', { prenom: 'Marc', nom: 'ROUX', situationPeriodes: [
      { id: 'a', debut: '2018-01', fin: null, cat: 'CAT 1' },
      { id: 'b', debut: '2021-03', fin: null, cat: 'CAT 2' },
    ] });
    await prof.installer([d]);
    const s = await prof.ouvrirSection('Catégorie par période');
    await s.getByRole('button', { name: '+ Ajouter une notification / période' }).click();
    const periodes = async () => (await prof.stocke('d_per')).profil.situationPeriodes ?? [];
    await expect.poll(async () => (await periodes()).length).toBe(3);
    const [a, b, c] = await periodes();
    expect([a.fin, b.fin]).toEqual([MOIS_PRECEDENT, MOIS_PRECEDENT]);
    expect(c).toMatchObject({ debut: texteMois(AN * 12 + MOIS), fin: null, cat: 'CAT 2' });
    expect((await prof.stocke('d_per')).profil.cat).toBe('CAT 2');

    // The new last period gets an end: the question about reminders, answered "stop".
    const derniere = s.locator('.prf-periode').last();
    await derniere.getByLabel('Jusqu\'à — Mois').selectOption({ index: 1 });
    const question = app.page.getByRole('dialog', { name: "Fin de période d'invalidité" });
    await question.getByRole('button', { name: 'Arrêter les rappels CPAM' }).click();
    await expect.poll(async () => (await prof.stocke('d_per')).reglages.modeRappelPause).toBe('stop');
    await capture('periodes');
  });

  it('changing the origin of the pension asks first', async () => {
    await prof.installer([LEA()]);
    const s = await prof.ouvrirSection('Catégorie par période');
    await s.getByRole('button', { name: 'Indépendante' }).click();
    const q = app.page.getByRole('dialog', { name: "Changer l'origine de la pension ?" });
    await q.getByRole('button', { name: 'Annuler' }).click();
    expect((await prof.stocke('d_lea')).profil.pensionOrigine).toBe('salarie');
    await s.getByRole('button', { name: 'Indépendante' }).click();
    await q.getByRole('button', { name: 'Confirmer le changement' }).click();
    await expect.poll(async () => (await prof.stocke('d_lea')).profil.pensionOrigine).toBe('independant');
  });

  it('an emptied household size becomes 1; 2,5 is kept with a decimal comma', async () => {
    await prof.installer([LEA()]);
    const s = await prof.ouvrirSection('Mon foyer');
    const champ = s.getByLabel('Personnes au foyer (vous compris)');
    await prof.saisir(champ, '2,5');
    await expect.poll(async () => (await prof.stocke('d_lea')).profil.tailleFoyer).toBe(2.5);
    await expect(champ.inputValue()).resolves.toBe('2,5');
    await prof.saisir(champ, '');
    await expect.poll(async () => (await prof.stocke('d_lea')).profil.tailleFoyer).toBe(1);
    await expect(champ.inputValue()).resolves.toBe('1');
  });

  it('identity fields take their form when left, the social-security number on every keystroke', async () => {
    await prof.installer([LEA()]);
    const s = await prof.ouvrirSection('État civil');
    await prof.saisir(prof.champ(s, 'Nom'), ' dupont  ');
    await prof.champ(s, 'N° de Sécurité sociale').pressSequentially('285037512345678');
    await s.getByRole('radio', { name: 'Madame' }).click();
    await expect.poll(async () => (await prof.stocke('d_lea')).profil).toMatchObject({ nom: 'DUPONT', nss: '2 85 03 75 123 456 78', civilite: 'Madame' });
    await s.getByRole('radio', { name: 'Madame' }).click();
    await expect.poll(async () => (await prof.stocke('d_lea')).profil.civilite).toBe('');
  });
});

describe('estimators', () => {
  it('the ceiling estimate becomes the ceiling, marked as estimated; typing the ceiling clears the mark', async () => {
    await prof.installer([dossierStocke('d_est', { prenom: 'Ana', nom: 'VIDAL', annee: 0, smc: '' })]);
    const s = await prof.ouvrirSection('Mon plafond (SMC)');
    await s.getByRole('button', { name: /Je ne connais pas mon plafond/ }).click();
    await expect(s.getByText("Indiquez votre salaire pour voir l'estimation.")).toBeDefined();
    await prof.saisir(s.getByLabel("Mon salaire annuel avant l'invalidité (€ brut / an)"), '24000');
    await s.getByRole('button', { name: 'Utiliser cette estimation comme plafond' }).click();
    await expect.poll(async () => (await prof.stocke('d_est')).profil).toMatchObject({ smc: '24000', smcEstime: true, annee: AN });
    await expect(app.page.locator('.toast').textContent()).resolves.toBe(`Estimation reportée comme votre plafond (24${NNBSP}000 €). Pensez à la confirmer avec votre notification CPAM.`);
    await expect(s.locator('.prf-badge').textContent()).resolves.toBe('estimé');
    await capture('estimation');
    await prof.saisir(prof.champ(s, 'Mon plafond (SMC) — € par an'), '23 500');
    await expect.poll(async () => (await prof.stocke('d_est')).profil.smcEstime).toBeUndefined();
    expect((await prof.stocke('d_est')).profil.smc).toBe(`23${NNBSP}500`);
  });

  it('the pension estimate from the SAMB fills the monthly pension', async () => {
    await prof.installer([dossierStocke('d_pens', { prenom: 'Ana', nom: 'VIDAL', cat: 'CAT 2', smab: '' })]);
    const s = await prof.ouvrirSection("Ma pension d'invalidité");
    await s.getByRole('button', { name: /Je ne connais pas le montant/ }).click();
    await prof.saisir(s.getByLabel('Mon SAMB — base de ma pension (€ / an)'), '21000');
    await expect.poll(async () => (await prof.stocke('d_pens')).profil.smab).toBe(`21${NNBSP}000`);
    await expect(s.locator('.prf-resultat b').textContent()).resolves.toBe(`875,00 €`);
    await s.getByRole('button', { name: 'Utiliser cette estimation' }).click();
    await expect.poll(async () => (await prof.stocke('d_pens')).profil.pensionMensuelle).toBe('875');
  });
});

describe('letter to the CPAM', () => {
  it('copies the letter; when the clipboard refuses it says so and selects the text', async () => {
    await prof.installer([LEA()]);
    await app.page.getByRole('button', { name: "Pas d'accès à ameli ? Demander à la CPAM par courrier" }).click();
    const d = app.page.getByRole('dialog', { name: 'Demander mes montants à la CPAM' });
    const texte = await d.locator('textarea').inputValue();
    expect(texte.split('\n')[0]).toBe("Objet : Pension d'invalidité — demande de renseignements — Léa GARNIER, n° SS [votre n° de sécurité sociale]");

    await app.page.evaluate(() => {
      Object.defineProperty(navigator, 'clipboard', { configurable: true, value: { writeText: () => Promise.reject(new Error('refusé')) } });
    });
    await d.getByRole('button', { name: 'Copier le texte' }).click();
    await expect(d.getByRole('alert').textContent()).resolves.toContain("La copie n'a pas fonctionné");
    await expect(d.getByRole('button', { name: 'Copier le texte' }).count()).resolves.toBe(1);
    const selection = await app.page.evaluate(() => {
      const z = document.querySelector('.prf-courrier') as HTMLTextAreaElement;
      return document.activeElement === z ? z.value.slice(z.selectionStart, z.selectionEnd) : '';
    });
    expect(selection).toBe(texte);

    await app.page.evaluate(() => {
      (window as unknown as { copie: string }).copie = '';
      Object.defineProperty(navigator, 'clipboard', { configurable: true, value: { writeText: async (s: string) => { (window as unknown as { copie: string }).copie = s; } } });
    });
    await d.getByRole('button', { name: 'Copier le texte' }).click();
    await expect(d.getByRole('button', { name: '✓ Copié' }).count()).resolves.toBe(1);
    await expect(app.page.evaluate(() => (window as unknown as { copie: string }).copie)).resolves.toBe(texte);
    await d.getByRole('button', { name: 'Copier le texte' }).waitFor({ timeout: 4000 });
    await d.getByRole('button', { name: 'Fermer' }).click();
  });
});

describe('organisations', () => {
  it('a chosen picture becomes a 64 × 64 PNG logo; a file that is not a picture changes nothing and says so', async () => {
    await prof.installer([LEA()]);
    const png = await app.page.evaluate(() => {
      const c = document.createElement('canvas');
      c.width = 200;
      c.height = 100;
      const g = c.getContext('2d')!;
      g.fillStyle = '#c00';
      g.fillRect(0, 0, 200, 100);
      return c.toDataURL('image/png').split(',')[1];
    });
    const image = join(dossierTemp, 'logo.png');
    writeFileSync(image, Buffer.from(png, 'base64'));
    const faux = join(dossierTemp, 'pas-une-image.png');
    writeFileSync(faux, 'ceci est du texte');

    const s = await prof.ouvrirSection('Organismes qui vous suivent');
    const carte = s.locator('.prf-organisme').first();
    const choisir = async (f: string) => {
      const [c] = await Promise.all([app.page.waitForEvent('filechooser'), carte.locator('.prf-logo-carre').click()]);
      await c.setFiles(f);
    };
    await choisir(image);
    await expect.poll(async () => (await prof.stocke('d_lea')).profil.organismes?.[0].logo ?? '').toMatch(/^data:image\/png;base64,/);
    const logo = (await prof.stocke('d_lea')).profil.organismes![0].logo as string;
    const forme = await app.page.evaluate(async (u) => {
      const i = new Image();
      i.src = u;
      await i.decode();
      const c = document.createElement('canvas');
      c.width = 64;
      c.height = 64;
      const g = c.getContext('2d')!;
      g.drawImage(i, 0, 0);
      // Scaled to fit: 64 × 32, centred, so the top rows stay transparent.
      return [i.naturalWidth, i.naturalHeight, g.getImageData(32, 5, 1, 1).data[3], g.getImageData(32, 32, 1, 1).data[0]];
    }, logo);
    expect(forme).toEqual([64, 64, 0, 204]);

    await choisir(faux);
    await expect.poll(() => app.dialogues.at(-1)).toContain("Cette image n'a pas pu être lue : le logo n'a pas changé.");
    expect((await prof.stocke('d_lea')).profil.organismes![0].logo).toBe(logo);
    await carte.getByRole('button', { name: 'retirer le logo' }).click();
    await expect.poll(async () => 'logo' in ((await prof.stocke('d_lea')).profil.organismes![0])).toBe(false);
  });

  it('links appear for a valid telephone, e-mail, web site and address; payment days for a payer', async () => {
    await prof.installer([LEA()]);
    const s = await prof.ouvrirSection('Organismes qui vous suivent');
    await s.getByRole('button', { name: '+ Ajouter un organisme' }).click();
    const carte = s.locator('.prf-organisme').last();
    await prof.saisir(carte.getByLabel('Téléphone', { exact: true }), '0612345678');
    await prof.saisir(carte.getByLabel('Email', { exact: true }), '  contact@exemple.fr ');
    await prof.saisir(carte.getByLabel('Site web', { exact: true }), 'exemple.fr');
    await prof.saisir(carte.getByLabel('N° de département', { exact: true }), '2a9x');
    await prof.saisir(carte.getByLabel('Adresse postale', { exact: true }), '1 rue de la Paix, Paris');
    await carte.getByRole('switch').check();
    await prof.saisir(carte.getByLabel('Versé à partir du (jour)'), '45');
    const liens = await carte.locator('a').evaluateAll((as) => as.map((a) => [a.textContent, a.getAttribute('href')]));
    expect(liens).toEqual([
      ['Appeler', 'tel:0612345678'],
      ['Écrire un email', 'mailto:contact@exemple.fr'],
      ['Ouvrir le site', 'https://exemple.fr'],
      ['Voir sur la carte', 'https://www.openstreetmap.org/search?query=1%20rue%20de%20la%20Paix%2C%20Paris'],
    ]);
    await expect.poll(async () => (await prof.stocke('d_lea')).profil.organismes?.at(-1)).toMatchObject({
      type: 'Autre', tel: '06 12 34 56 78', email: 'contact@exemple.fr', site: 'exemple.fr', dept: '2A9', payeur: true, versDu: '31',
    });
    await capture('organismes');
  });
});

describe('loading a file from the backup panel', () => {
  const ecrire = (nom: string, d: Dossier) => {
    const f = join(dossierTemp, nom);
    writeFileSync(f, JSON.stringify({ app: 'Kermela', type: 'dossier', version: '0.11.0', date: '2026-01-10T09:00:00.000Z', dossier: d }));
    return f;
  };

  it('"ouvert" without regression: a single "Mettre à jour ce dossier", then the version before can be restored', async () => {
    const lea = LEA();
    await prof.installer([lea]);
    const f = ecrire('meme.json', { ...lea, profil: { ...lea.profil, taux: '70 %' } });
    await prof.charger('📂 Charger un dossier', f);
    const d = prof.dialogueChargement();
    await expect(d.getByRole('heading').textContent()).resolves.toBe('Ce fichier est une version de ce dossier.');
    await expect(d.locator('.sv-regression').count()).resolves.toBe(0);
    await expect(d.locator('.sv-choix').allTextContents()).resolves.toEqual(['Mettre à jour ce dossier']);
    await d.getByRole('button', { name: 'Mettre à jour ce dossier' }).click();
    await expect.poll(async () => (await prof.stocke('d_lea')).profil.taux).toBe('70 %');

    const bandeau = prof.panneau().locator('.sv-avant');
    await expect(bandeau.textContent()).resolves.toContain('Vous avez remplacé ce dossier. Version d\'avant : 3 saisies ·');
    await bandeau.getByRole('button', { name: '↩ Restaurer la version précédente' }).click();
    await expect.poll(async () => (await prof.stocke('d_lea')).profil.taux).toBeUndefined();
    await expect(prof.panneau().locator('.sv-avant').count()).resolves.toBe(0);
  });

  it('the same file after the open case file gained an entry: regression warning, "Garder les deux" recommended, updating takes a second red click', async () => {
    const lea = LEA();
    await prof.installer([{ ...lea, journal: salaires(4), dateModif: '2026-02-01T09:00:00.000Z', revision: 2 }]);
    await prof.charger('📂 Charger un dossier', ecrire('ancien.json', lea));
    const d = prof.dialogueChargement();
    await expect(d.locator('.sv-regression').textContent()).resolves.toMatch(/^⚠️ Le fichier est plus ancien ou moins complet\./);
    await expect(d.locator('.sv-colonne.verte .sv-colonne-titre').textContent()).resolves.toBe('ACTUELLEMENT');
    await capture('chargement-regression');
    await d.getByRole('button', { name: /Mettre à jour quand même/ }).click();
    await expect(d.locator('.sv-choix').allTextContents()).resolves.toEqual(['⚠ Oui, remplacer par cette version plus ancienne']);
    await d.getByRole('button', { name: '⚠ Oui, remplacer par cette version plus ancienne' }).click();
    await expect.poll(async () => (await prof.stocke('d_lea')).journal.length).toBe(3);
  });

  it('"Garder les deux" adds the file alongside under a new id and opens it', async () => {
    const lea = LEA();
    await prof.installer([{ ...lea, journal: salaires(4), dateModif: '2026-02-01T09:00:00.000Z', revision: 2 }]);
    await prof.charger('📂 Charger un dossier', ecrire('ancien.json', lea));
    await prof.dialogueChargement().getByRole('button', { name: /Garder les deux/ }).click();
    await expect.poll(() => app.page.evaluate(() => JSON.parse(localStorage.getItem('orvane:bac')!).ids.length)).toBe(2);
    const bac = await app.page.evaluate(() => JSON.parse(localStorage.getItem('orvane:bac')!));
    expect(bac.ids[0]).toBe('d_lea');
    expect(bac.ids[1]).not.toBe('d_lea');
    expect(bac.actifId).toBe(bac.ids[1]);
    expect((await prof.stocke('d_lea')).journal).toHaveLength(4);
  });

  it('"autre": a version of another case file opens it and updates it', async () => {
    const lea = LEA();
    const marc = dossierStocke('d_marc', { prenom: 'Marc', nom: 'ROUX' });
    await prof.installer([lea, marc]);
    await prof.charger('📂 Charger un dossier', ecrire('marc.json', { ...marc, profil: { ...marc.profil, taux: '50 %' }, dateModif: '2026-03-01T09:00:00.000Z' }));
    const d = prof.dialogueChargement();
    await expect(d.getByRole('heading').textContent()).resolves.toBe('Ce fichier est une version de votre dossier « Marc ROUX ».');
    await d.getByRole('button', { name: 'Ouvrir « Marc ROUX » et le mettre à jour' }).click();
    await expect.poll(async () => (await prof.stocke('d_marc')).profil.taux).toBe('50 %');
    await expect(app.entete().textContent()).resolves.toContain('Marc ROUX');
  });

  it('"nouveau": replacing needs the explicit "Oui, remplacer"; "Non" goes back', async () => {
    await prof.installer([LEA()]);
    await prof.charger('📂 Charger un dossier', ecrire('autre.json', dossierStocke('d_inconnu', { prenom: 'Zoé', nom: 'MARTIN', taux: '80 %' })));
    const d = prof.dialogueChargement();
    await expect(d.getByRole('heading').textContent()).resolves.toBe('Vous chargez un fichier. Que faire ?');
    await d.getByRole('button', { name: /Remplacer mes données par le fichier/ }).click();
    const eff = app.page.getByRole('alertdialog', { name: 'Effacer vos données actuelles ?' });
    await eff.getByRole('button', { name: 'Non' }).click();
    await expect(d.getByRole('heading').textContent()).resolves.toBe('Vous chargez un fichier. Que faire ?');
    await d.getByRole('button', { name: /Remplacer mes données par le fichier/ }).click();
    await eff.getByRole('button', { name: 'Oui, remplacer' }).click();
    await expect.poll(async () => (await prof.stocke('d_lea')).profil.taux).toBe('80 %');
    // The open case file keeps its id and its label.
    expect((await prof.stocke('d_lea')).libelle).toBe('Léa GARNIER');
  });

  it('a file that is not a case file is refused with a clear message and changes nothing', async () => {
    await prof.installer([LEA()]);
    const f = join(dossierTemp, 'illisible.json');
    writeFileSync(f, 'pas du JSON');
    await prof.charger('📂 Charger un dossier', f);
    await expect.poll(() => app.dialogues.at(-1)).toBe("Fichier illisible : ce n'est pas un dossier Kermela.");
    await expect(prof.dialogueChargement().count()).resolves.toBe(0);
  });
});

describe('versions and copies', () => {
  it('restoring a snapshot, then "↩ Annuler la restauration", brings back exactly the state before', async () => {
    const lea = LEA();
    const ancien = { ...lea, journal: [], profil: { ...lea.profil, taux: '10 %' } };
    await prof.installer([lea], { 'orvane:snap:d_lea:1764583200000': JSON.stringify(ancien) });
    const avant = await prof.stocke('d_lea');
    await app.page.evaluate(() => window.dispatchEvent(new Event('app:recuperer')));
    const v = app.page.getByRole('dialog', { name: 'Récupérer une version antérieure' });
    await v.getByRole('button', { name: 'Restaurer', exact: true }).click();
    await expect(v.getByText('Restaurer la version du 01 décembre 2025 à').count()).resolves.toBe(1);
    await v.getByRole('button', { name: 'Confirmer la restauration' }).click();
    await expect.poll(async () => (await prof.stocke('d_lea')).profil.taux).toBe('10 %');
    await expect(v.getByRole('status').textContent()).resolves.toMatch(/^✓ Version du 01 décembre 2025 à \d\d:\d\d restaurée\. Vous pouvez revenir en arrière\./);
    await capture('versions');
    await v.getByRole('button', { name: '↩ Annuler la restauration' }).click();
    await expect.poll(() => prof.stocke('d_lea')).toEqual(avant);
    await expect(v.getByRole('status').count()).resolves.toBe(0);
  });

  it('without an open case file the versions dialog only says to open one', async () => {
    await prof.installer([LEA()]);
    await app.allerAccueil();
    await app.page.evaluate(() => window.dispatchEvent(new Event('app:recuperer')));
    const v = app.page.getByRole('dialog', { name: 'Récupérer une version antérieure' });
    await expect(v.locator('p').allTextContents()).resolves.toEqual(["Ouvrez d'abord un dossier pour accéder à ses versions précédentes."]);
    await v.getByRole('button', { name: 'Fermer' }).click();
    await expect(v.count()).resolves.toBe(0);
  });

  it('the "Fichier" button saves the data alone as a download in the browser', async () => {
    await prof.installer([LEA()]);
    await app.page.getByRole('button', { name: 'Fichier', exact: true }).click();
    const d = app.page.getByRole('dialog', { name: 'Enregistrer une copie de ce dossier' });
    const [telechargement] = await Promise.all([app.page.waitForEvent('download'), d.getByRole('button', { name: /Données seules/ }).click()]);
    expect(telechargement.suggestedFilename()).toMatch(/^mon-dossier-precieux_\d{4}-\d\d-\d\d_\d\dh\d\dm\d\d\.json$/);
    const f = join(dossierTemp, 'copie.json');
    await telechargement.saveAs(f);
    expect(JSON.parse(readFileSync(f, 'utf8'))).toMatchObject({ app: 'Kermela', type: 'dossier', dossier: { id: 'd_lea' } });
    await expect(app.page.locator('.toast').textContent()).resolves.toBe('✓ Données enregistrées (.json)');
  });

  it('a demonstration case file shows only the demo note and the notice, whose steps explain themselves', async () => {
    await prof.installer([LEA()]);
    await app.allerAccueil();
    if ((await app.page.locator('.tuile-demo').count()) === 0) await app.page.getByRole('button', { name: 'Profils de démonstration' }).click();
    await app.page.locator('.tuile-demo').first().click();
    await app.page.getByRole('tab', { name: 'Profil', exact: true }).click();
    await expect(app.page.locator('.sv-carte').allTextContents()).resolves.toEqual([expect.stringContaining('Ceci est un profil de démonstration')]);
    const explication = app.page.locator('.sv-explication');
    await expect(explication.textContent()).resolves.toBe('Survolez (ou touchez) chaque étape du circuit pour voir comment elle vous protège.');
    await app.page.getByRole('button', { name: 'Dossier de sauvegarde' }).focus();
    await expect(explication.textContent()).resolves.toMatch(/^Si vous avez choisi un dossier de sauvegarde/);
    await app.page.getByRole('button', { name: /Ce qui dépend de vous/ }).click();
    await expect(app.page.locator('.sv-liste li').count()).resolves.toBe(6);
    await app.page.getByRole('button', { name: /Ce que le logiciel fait tout seul/ }).click();
    await expect(app.page.locator('.sv-liste li').count()).resolves.toBe(5);
  });
});
