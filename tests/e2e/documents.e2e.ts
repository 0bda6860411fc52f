// The documents tab in Chromium, outside the desktop shell: there is no vault there, so the tab
// lists the stored records only. With records seeded: the filter chips and the count line, the
// chips of a row, a record reclassified and linked to the single income entry of its month, a
// record removed and put back from the toast, and the file picker's error line.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import type { DocumentCoffre, Dossier } from '../../ui/model';
import { AVERTISSEMENT_ACCEPTE, contenuMagasin, dossierDeTest } from './pages/dossiers';
import { DOSSIER_PAGE, servirPage } from './pages/serveur';
import { ouvrirNavigateur, type Session } from './pages/navigateur';
import { Application } from './pages/application';

let serveur: Awaited<ReturnType<typeof servirPage>>;
let session: Session;
let app: Application;
let page: Page;
const captures = process.env.KERMELA_CAPTURES;
const ID = 'd_docnav';

const doc = (id: string, nomFichier: string, source: string, type: string, annee: string, mois: string, plus: Partial<DocumentCoffre> = {}): DocumentCoffre => ({
  id, nomFichier, sousDossier: `Léa MARTIN__${ID}`, source, type, periode: { annee, mois }, montant: '', note: '', ecritureId: null,
  dateAjout: '2026-01-05T10:00:00.000Z', ...plus,
});

function personne(): Dossier {
  return {
    ...dossierDeTest({ nom: 'MARTIN', prenom: 'Léa', organismes: [{ nom: 'Malakoff Humanis' }] }),
    id: ID,
    libelle: 'Léa MARTIN',
    journal: [
      { id: 'e-mars', sourceKey: 'salaire', montantBrut: 1240, mois: 2, annee: 2025 },
      { id: 'e-avril-1', sourceKey: 'salaire', montantBrut: 1240, mois: 3, annee: 2025 },
      { id: 'e-avril-2', sourceKey: 'pension', montantBrut: 600, mois: 3, annee: 2025 },
    ],
    coffre: [
      doc('doc_1', 'avis_2025.pdf', 'Impôts', "Avis d'imposition", '2024', ''),
      doc('doc_2', 'fiche_mars.pdf', 'Malakoff Humanis', 'Fiche de paye', '2025', 'mars', { ecritureId: 'e-mars', montant: '1 240 €' }),
      doc('doc_3', 'decision.pdf', 'CPAM', 'Notification / décision', '2023', 'juin', { ecritureId: 'e-disparu' }),
      doc('doc_4', 'releve.pdf', 'CPAM', 'Relevé / décompte', '2025', 'avril'),
    ],
  };
}

async function capture(nom: string) {
  if (captures) await page.screenshot({ path: join(captures, `documents-navigateur-${nom}.png`), fullPage: true });
}

const lignes = () => page.locator('.doc-ligne');
const ligne = (fichier: string) => page.locator(`.doc-ligne[data-fichier="${fichier}"]`);
const fichiers = () => lignes().evaluateAll((l) => l.map((x) => (x as HTMLElement).dataset.fichier));

beforeAll(async () => {
  if (!existsSync(join(DOSSIER_PAGE, 'index.html'))) throw new Error('Build the page first: npx vite build');
  serveur = await servirPage();
  session = await ouvrirNavigateur({ hauteur: 1000 });
  page = session.page;
  app = new Application(page);
});

// Each test starts from its own store holding the seeded case file, on the documents tab.
beforeEach(async () => {
  await app.repartir(serveur.url, { ...AVERTISSEMENT_ACCEPTE, ...contenuMagasin([personne()]) });
  await app.attendreOuvertureFinie().catch(() => {});
  await page.getByRole('tab', { name: 'Mes documents' }).click();
  await page.locator('.doc-liste').waitFor();
});

afterAll(async () => {
  await session?.fermer();
  await serveur?.fermer();
});

describe('the documents tab outside the desktop shell', () => {
  it('lists the records, the last filed first, with neither vault nor picker', async () => {
    expect(await fichiers()).toEqual(['releve.pdf', 'decision.pdf', 'fiche_mars.pdf', 'avis_2025.pdf']);
    await expect(page.locator('.doc-compte').textContent()).resolves.toBe('4 documents · du plus récent au plus ancien');
    // No folder box, no refresh, no opening, no trash: there is no vault here.
    expect(await page.locator('.doc-coffre, .doc-a-classer, .doc-introuvable').count()).toBe(0);
    expect(await page.getByRole('button', { name: '↻ Actualiser' }).count()).toBe(0);
    expect(await page.getByRole('button', { name: 'Consulter' }).count()).toBe(0);
    await capture('liste');
  });

  it('shows each row with its source, type, period, amount and link', async () => {
    const puces = (f: string) => ligne(f).locator('.doc-puces').textContent();
    await expect(puces('fiche_mars.pdf')).resolves.toBe('Malakoff HumanisFiche de paye · mars 2025📎 rattaché au revenu de mars 2025');
    await expect(ligne('fiche_mars.pdf').locator('.doc-fichier').textContent()).resolves.toBe('fiche_mars.pdf · 1 240 €');
    // Linked to an entry that no longer exists.
    await expect(puces('decision.pdf')).resolves.toBe('CPAMNotification / décision · juin 2023📎 rattaché à un revenu');
    // A whole year.
    await expect(puces('avis_2025.pdf')).resolves.toBe("ImpôtsAvis d'imposition · année 2024");
  });

  it('filters by source, with the total in the count line', async () => {
    const chips = page.locator('.doc-filtre');
    await expect(chips.allTextContents()).resolves.toEqual(['Toutes', 'CPAM', 'Impôts', 'Malakoff Humanis']);
    await chips.filter({ hasText: 'CPAM' }).click();
    await expect(page.locator('.doc-compte').textContent()).resolves.toBe('2 documents sur 4 · du plus récent au plus ancien');
    expect(await fichiers()).toEqual(['releve.pdf', 'decision.pdf']);
    await chips.filter({ hasText: 'Impôts' }).click();
    await expect(page.locator('.doc-compte').textContent()).resolves.toBe('1 document sur 4 · du plus récent au plus ancien');
    await capture('filtre');
    await chips.filter({ hasText: 'Toutes' }).click();
    expect(await lignes().count()).toBe(4);
  });

  it('reclassifies a record: the link is offered only for a month with a single income entry', async () => {
    await ligne('releve.pdf').getByRole('button', { name: 'Modifier' }).click();
    const dialogue = page.getByRole('dialog', { name: 'Modifier le document' });
    await dialogue.waitFor();
    await expect(dialogue.locator('select').evaluateAll((s) => s.map((x) => (x as HTMLSelectElement).value))).resolves.toEqual(['CPAM', 'Relevé / décompte', 'avril', '2025']);
    // April 2025 has two entries: nothing to link.
    expect(await dialogue.locator('.doc-rattacher').count()).toBe(0);
    await dialogue.getByLabel('Mois').selectOption('mars');
    await expect(dialogue.locator('.doc-rattacher').textContent()).resolves.toBe('📎 Rattacher au revenu de mars 2025 ?');
    // The link box starts unticked for a record that had no link.
    expect(await dialogue.locator('.doc-rattacher input').isChecked()).toBe(false);
    await dialogue.locator('.doc-rattacher input').check();
    await dialogue.getByLabel('Source').selectOption('Malakoff Humanis');
    await capture('modifier');
    await dialogue.getByRole('button', { name: 'Enregistrer les modifications' }).click();
    await dialogue.waitFor({ state: 'detached' });
    await expect(ligne('releve.pdf').locator('.doc-puces').textContent()).resolves.toBe(
      'Malakoff HumanisRelevé / décompte · mars 2025📎 rattaché au revenu de mars 2025',
    );
    // Its place in the list does not change.
    expect(await fichiers()).toEqual(['releve.pdf', 'decision.pdf', 'fiche_mars.pdf', 'avis_2025.pdf']);
    const stocke = await page.evaluate((id) => JSON.parse(localStorage.getItem(`orvane:dossier:${id}`)!).coffre[3], ID);
    expect(stocke).toMatchObject({ id: 'doc_4', source: 'Malakoff Humanis', periode: { annee: '2025', mois: 'mars' }, ecritureId: 'e-mars', dateAjout: '2026-01-05T10:00:00.000Z' });
  });

  it('removes a record and puts it back from the toast, as the last filed', async () => {
    await ligne('fiche_mars.pdf').getByRole('button', { name: 'Retirer ce document' }).click();
    const dialogue = page.getByRole('alertdialog', { name: 'Retirer ce document ?' });
    await expect(dialogue.locator('.doc-retrait-ligne').textContent()).resolves.toBe('Fiche de paye · fiche_mars.pdf');
    // Without a vault there is no copy to send to the trash.
    expect(await dialogue.getByRole('button', { name: /Corbeille/ }).count()).toBe(0);
    await dialogue.getByRole('button', { name: 'Retirer seulement la fiche (garder le fichier)' }).click();
    const toast = page.locator('.doc-toast');
    await expect(toast.locator('span').first().textContent()).resolves.toBe('Document retiré de vos documents. Le fichier reste sur votre ordinateur.');
    expect(await fichiers()).toEqual(['releve.pdf', 'decision.pdf', 'avis_2025.pdf']);
    await capture('retire');
    await toast.getByRole('button', { name: 'Annuler' }).click();
    await toast.waitFor({ state: 'detached' });
    expect(await fichiers()).toEqual(['fiche_mars.pdf', 'releve.pdf', 'decision.pdf', 'avis_2025.pdf']);
  });

  it('"＋ Ajouter un document" says the picker needs the installed application', async () => {
    await page.getByRole('button', { name: '＋ Ajouter un document' }).click();
    await expect(page.getByRole('alert').textContent()).resolves.toBe(
      "Le choix de fichier n'est disponible que dans l'application installée (pas dans un navigateur).",
    );
  });
});
