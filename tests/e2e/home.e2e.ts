// The home screen in Chromium: search, privacy mask, demos, wallet export and import,
// loading a case-file file twice (replaced without a question), and undo of the load.
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { DOSSIER_PAGE, servirPage } from './pages/serveur';
import { ouvrirNavigateur, type Session } from './pages/navigateur';
import { Application } from './pages/application';
import { AVERTISSEMENT_ACCEPTE, contenuMagasin, dossierDeTest } from './pages/dossiers';
import { dossierRealiste } from '../support/fixtures';
import { construirePortefeuille } from '../../ui/store';
import type { Dossier } from '../../ui/model';

let serveur: Awaited<ReturnType<typeof servirPage>>;
let session: Session;
let app: Application;
let dossierTemp: string;
const captures = process.env.KERMELA_CAPTURES;

async function capture(nom: string) {
  if (captures) await app.page.screenshot({ path: join(captures, `${nom}.png`) });
}


async function choisirFichier(bouton: string, chemin: string) {
  const [choix] = await Promise.all([app.page.waitForEvent('filechooser'), app.page.getByRole('button', { name: bouton, exact: true }).click()]);
  await choix.setFiles(chemin);
}

beforeAll(async () => {
  if (!existsSync(join(DOSSIER_PAGE, 'index.html'))) throw new Error('Build the page first: npx vite build');
  dossierTemp = mkdtempSync(join(tmpdir(), 'kermela-accueil-'));
  serveur = await servirPage();
  session = await ouvrirNavigateur();
  app = new Application(session.page);
});

// Every test starts on the home screen with the same two stored case files.
beforeEach(async () => {
  const dossiers = [
    dossierDeTest({ nom: 'MARTIN', prenom: 'Léa', naissance: '1980-02-14', dateReco: '2018-06-01' }),
    dossierDeTest({ nom: 'BERNARD', prenom: 'Karim', naissance: '1975-11-30', dateReco: '2018-06-01' }),
  ];
  await app.repartir(serveur.url, { ...AVERTISSEMENT_ACCEPTE, ...contenuMagasin(dossiers) });
  await app.allerAccueil();
});

afterAll(async () => {
  await session?.fermer();
  await serveur?.fermer();
  rmSync(dossierTemp, { recursive: true, force: true });
});

describe('list', () => {
  it('shows the counters and one card per case file with its status line', async () => {
    await expect(app.cartes().count()).resolves.toBe(2);
    await expect(app.page.locator('.compteur b').allTextContents()).resolves.toEqual(['2', '0', '0', '0']);
    await expect(app.cartes().first().locator('.carte-nom').textContent()).resolves.toBe('Léa MARTIN · 14/02/1980');
    await expect(app.cartes().first().locator('.carte-statut').textContent()).resolves.toBe('Conforme · 0%');
    await expect(app.cartes().first().locator('.carte-bas span').first().textContent()).resolves.toBe('0 entrée');
  });

  it('searches on a birth date as stored, and says when nothing matches', async () => {
    const recherche = app.page.getByRole('searchbox', { name: 'Rechercher…' });
    await recherche.fill('1975-11');
    await expect(app.cartes().count()).resolves.toBe(1);
    await expect(app.cartes().first().locator('.carte-nom').textContent()).resolves.toContain('Karim BERNARD');
    await recherche.fill('zzz');
    await expect(app.page.getByText('Aucun résultat pour cette recherche').isVisible()).resolves.toBe(true);
    await recherche.fill('');
  });

  it('Escape masks the names; the mask survives opening a case file; only the button lifts it', async () => {
    await app.page.keyboard.press('Escape');
    await expect(app.page.getByRole('heading', { name: 'Dossiers masqués' }).isVisible()).resolves.toBe(true);
    await capture('10-masque');
    await app.page.keyboard.press('Escape');
    await expect(app.page.getByRole('heading', { name: 'Dossiers masqués' }).isVisible()).resolves.toBe(true);
    await app.page.getByRole('button', { name: 'Profils de démonstration' }).click();
    await app.page.locator('.tuile-demo').first().click();
    await app.allerAccueil();
    await expect(app.page.getByRole('heading', { name: 'Dossiers masqués' }).isVisible()).resolves.toBe(true);
    await app.page.getByRole('button', { name: 'Afficher les dossiers' }).click();
    await expect(app.page.getByRole('heading', { name: 'Dossiers masqués' }).count()).resolves.toBe(0);
  });

  it('"Charger les 15" puts fifteen demos after the real case files; "✓ Ranger les 15" removes them all', async () => {
    // The section starts collapsed each time the home screen is shown.
    await app.page.getByRole('button', { name: 'Profils de démonstration' }).click();
    await app.page.getByRole('button', { name: 'Charger les 15' }).click();
    await expect.poll(() => app.cartes().count()).toBe(17); // the demonstrations arrive with their module
    await expect(app.page.locator('.grille-dossiers .carte-dossier.demo').count()).resolves.toBe(15);
    await expect(app.page.getByText('Les 15 démos sont dans le bac ci-dessus.').isVisible()).resolves.toBe(true);
    await capture('11-demos');
    await app.page.getByRole('button', { name: '✓ Ranger les 15' }).click();
    await expect(app.cartes().count()).resolves.toBe(2);
  });
});

describe('files', () => {
  it('exports the wallet of the real case files and merges it back', async () => {
    const [telechargement] = await Promise.all([
      app.page.waitForEvent('download'),
      app.page.getByRole('button', { name: 'Exporter', exact: true }).click(),
    ]);
    const chemin = join(dossierTemp, telechargement.suggestedFilename());
    await telechargement.saveAs(chemin);
    expect(chemin).toMatch(/\.json$/);
    const portefeuille = JSON.parse(readFileSync(chemin, 'utf8'));
    expect(JSON.stringify(portefeuille)).toContain('MARTIN');

    // Remove one, then import the wallet: it comes back, the other is updated in place.
    await app.cartes().first().click({ button: 'right' });
    await app.page.locator('.confirmation').getByRole('button', { name: 'Supprimer' }).click();
    await expect(app.cartes().count()).resolves.toBe(1);
    await choisirFichier('Importer', chemin);
    await app.page.waitForFunction(() => document.querySelectorAll('.grille-dossiers .carte-dossier').length === 2);
    expect(app.dialogues.at(-1)).toBe('Portefeuille importé — 1 nouveau(x), 1 mis à jour.');
  });

  it("a wallet larger than the browser's store: the message says so and names every case file left out", async () => {
    // 200 case files of 200 entries: about 8 million characters, past the browser's 5 MB.
    const dossiers = Array.from(
      { length: 200 },
      (_, i) => ({ ...dossierRealiste(200, i + 1), id: `d_gros${i}`, libelle: `Personne ${i}` }) as Dossier,
    );
    const chemin = join(dossierTemp, 'portefeuille-gros.json');
    writeFileSync(chemin, JSON.stringify(construirePortefeuille(dossiers)));
    await choisirFichier('Importer', chemin);
    await expect.poll(() => app.dialogues.at(-1) ?? '', { timeout: 30_000 }).toContain("n'ont pas pu être enregistrés");
    const message = app.dialogues.at(-1)!;
    const refuses = Number(/⚠ (\d+) dossier\(s\)/.exec(message)?.[1]);
    expect(refuses).toBeGreaterThan(0);
    expect(refuses).toBeLessThan(200);
    // Every one left out is named, and only those: the others are in the store.
    const stockes = await app.page.evaluate(() =>
      Object.keys(localStorage).filter((k) => k.startsWith('orvane:dossier:d_gros')).length,
    );
    expect(stockes + refuses).toBe(200);
    const liste = /\(([^)]*)\) : l'espace de stockage/.exec(message)?.[1].split(', ') ?? [];
    expect(liste).toHaveLength(refuses);
    const nonStockes = await app.page.evaluate(
      (n) => n.filter((l: string) => !localStorage.getItem(`orvane:dossier:d_gros${l.slice('Personne '.length)}`)),
      liste,
    );
    expect(nonStockes).toEqual(liste);
    // They stay listed for this session, as the message says (the list draws only the cards in
    // view, and counts them all).
    await expect(app.page.locator('.grille-dossiers').getAttribute('data-cartes')).resolves.toBe('202');
  });

  it('refuses a file that is not a case file, with a clear message and nothing changed', async () => {
    const faux = join(dossierTemp, 'notes.json');
    writeFileSync(faux, '{"bonjour": true}');
    await choisirFichier('Charger un dossier', faux);
    await expect.poll(() => app.dialogues.at(-1)).toBe('Fichier invalide : ce n\'est pas un dossier Kermela.');
    await expect(app.cartes().count()).resolves.toBe(2);
  });

  it('loading the same case file twice replaces it without a question; undo puts the previous state back', async () => {
    const dossier = { schema: 5, profil: { prenom: 'Nina', nom: 'ROCHE', cat: 'CAT 2', caisse: 'CPAM', smc: '20000' }, journal: [] };
    const fichier = join(dossierTemp, 'nina.json');
    writeFileSync(fichier, JSON.stringify({ dossier }));
    await choisirFichier('Charger un dossier', fichier);
    await app.entete().waitFor();
    await expect(app.entete().locator('.entete-nom').textContent()).resolves.toBe('Nina ROCHE');
    await app.allerAccueil();
    await expect(app.cartes().count()).resolves.toBe(3);

    // Same person, same id this time: written back from the store's own record.
    const id = await app.page.evaluate(() => {
      const bac = JSON.parse(localStorage.getItem('orvane:bac') ?? '{}');
      return (bac.ids as string[]).find((i) => (localStorage.getItem(`orvane:dossier:${i}`) ?? '').includes('ROCHE'));
    });
    const enregistre = await app.page.evaluate((i) => JSON.parse(localStorage.getItem(`orvane:dossier:${i}`)!), id);
    enregistre.profil.cat = 'CAT 3';
    writeFileSync(fichier, JSON.stringify({ dossier: enregistre }));
    const questions = app.dialogues.length;
    await choisirFichier('Charger un dossier', fichier);
    await app.page.waitForFunction(() => document.querySelector('.entete-sous')?.textContent?.startsWith('CAT 3'));
    expect(app.dialogues.length).toBe(questions);
    await app.allerAccueil();
    await expect(app.cartes().count()).resolves.toBe(3);
    const avant = await app.page.evaluate((i) => localStorage.getItem(`orvane:avant:${i}`), id);
    expect(avant).toContain('CAT 2');

    await app.cartes().nth(2).click();
    // Undo is offered as soon as the replacement is pending as an undo step.
    await app.page.waitForFunction(() =>
      [...document.querySelectorAll('button')].find((b) => b.textContent === '↶ Annuler')?.hasAttribute('disabled') === false);
    await app.page.evaluate(() => window.dispatchEvent(new Event('app:annuler')));
    await app.page.waitForFunction(() => document.querySelector('.entete-sous')?.textContent?.startsWith('CAT 2'));
    await app.page.getByRole('button', { name: '↷ Rétablir' }).click();
    await app.page.waitForFunction(() => document.querySelector('.entete-sous')?.textContent?.startsWith('CAT 3'));
  });
});

describe('a long list', () => {
  // 200 case files: the grid draws the rows near the viewport, yet every card can be reached.
  beforeEach(async () => {
    const dossiers = Array.from({ length: 200 }, (_, i) =>
      dossierDeTest({ nom: `NOM${String(i).padStart(3, '0')}`, prenom: i === 199 ? 'Zoé' : 'Paul', naissance: '1980-02-14' }));
    await app.repartir(serveur.url, { ...AVERTISSEMENT_ACCEPTE, ...contenuMagasin(dossiers) });
    await app.allerAccueil();
  });

  it('draws a few rows, keeps the list semantics with each card\'s place, and draws the end when scrolled there', async () => {
    const liste = app.page.locator('.grille-dossiers[role="list"]');
    await expect(liste.getAttribute('data-cartes')).resolves.toBe('200');
    const dessinees = await app.cartes().count();
    expect(dessinees).toBeGreaterThan(0);
    expect(dessinees).toBeLessThan(100);
    await expect(app.page.getByRole('listitem').first().getAttribute('aria-setsize')).resolves.toBe('200');
    await expect(app.page.getByRole('listitem').first().getAttribute('aria-posinset')).resolves.toBe('1');
    // The grid keeps the height of every row, so the page scrolls to the last card.
    const hauteur = await liste.evaluate((g) => g.getBoundingClientRect().height);
    expect(hauteur).toBeGreaterThan(40 * 100);
    await app.page.evaluate(() => window.scrollTo(0, document.body.scrollHeight));
    await app.page.getByText('Zoé NOM199 · 14/02/1980').waitFor();
    await expect(app.page.locator('[aria-posinset="200"]').count()).resolves.toBe(1);
    await capture('accueil-longue-liste-fin');
    await app.page.getByText('Zoé NOM199 · 14/02/1980').click();
    await app.entete().waitFor();
  });

  it('Tab walks through cards beyond the first slice, and the search finds a card not drawn', async () => {
    const dessinees = await app.cartes().count();
    await app.cartes().first().focus();
    // Each card and its delete button take a Tab each.
    const place = () => app.page.evaluate(() => Number(document.activeElement?.closest('[role="listitem"]')?.getAttribute('aria-posinset') ?? 0));
    let atteinte = 0;
    for (let i = 0; i < 2 * dessinees + 20 && atteinte <= dessinees + 2; i++) {
      await app.page.keyboard.press('Tab');
      atteinte = await place();
    }
    expect(atteinte).toBe(dessinees + 3);
    await expect(app.page.evaluate(() => document.activeElement?.classList.contains('carte-dossier'))).resolves.toBe(true);
    await app.page.keyboard.press('Enter');
    await app.entete().waitFor();
    await app.allerAccueil();
    await app.page.getByRole('searchbox', { name: 'Rechercher…' }).fill('zoé');
    await expect(app.cartes().count()).resolves.toBe(1);
    await expect(app.cartes().first().locator('.carte-nom').textContent()).resolves.toBe('Zoé NOM199 · 14/02/1980');
  });
});
