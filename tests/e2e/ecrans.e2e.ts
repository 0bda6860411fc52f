// The income screens in Chromium, on the built page, as a person uses them: the dashboard of the
// demonstration case files, a salary entered through the guided form, a paused month, the rolling
// simulation, and last month's rent corrected in "Mon net".
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { DOSSIER_PAGE, servirPage } from './pages/serveur';
import { ouvrirNavigateur, type Session } from './pages/navigateur';
import { Application } from './pages/application';
import { AVERTISSEMENT_ACCEPTE } from './pages/dossiers';

const NNBSP = '\u202f';
let serveur: Awaited<ReturnType<typeof servirPage>>;
let session: Session;
let app: Application;
const captures = process.env.KERMELA_CAPTURES;

async function capture(nom: string) {
  if (captures) await app.page.screenshot({ path: join(captures, `ecrans-${nom}.png`), fullPage: true });
}

function ouvrirDemo(i: number): Promise<void> {
  return app.ouvrirDemo(i);
}

/** Shows a tab and waits for its screen (loaded on first use). */
async function onglet(nom: string): Promise<void> {
  await app.page.getByRole('tab', { name: nom, exact: true }).click();
  await app.page.getByRole('tabpanel').locator('[aria-busy="true"]').waitFor({ state: 'detached' });
}

function jauge() {
  return app.page.locator('svg.jauge');
}

beforeAll(async () => {
  if (!existsSync(join(DOSSIER_PAGE, 'index.html'))) throw new Error('Build the page first: npx vite build');
  serveur = await servirPage();
  session = await ouvrirNavigateur({ hauteur: 1000 });
  app = new Application(session.page);
});

// Every test starts from an empty store with the warning accepted, and opens its own demonstration.
beforeEach(async () => {
  await app.repartir(serveur.url, AVERTISSEMENT_ACCEPTE);
});

afterAll(async () => {
  await session?.fermer();
  await serveur?.fermer();
});

describe('dashboard', () => {
  it('demonstration 0 shows about 88 % and "Vigilance"', async () => {
    await ouvrirDemo(0);
    await expect(jauge().getAttribute('aria-label')).resolves.toMatch(new RegExp(`^Cadran du plafond : 88 % utilisé \\(.* sur 22${NNBSP}200 €\\)\\. Statut : Vigilance\\.$`));
    await expect(jauge().locator('text').first().textContent()).resolves.toBe('88 %');
    await capture('demo0-tableau');
  });

  it('demonstration 13 shows the excess and the reduction of 125 € a month', async () => {
    await ouvrirDemo(13);
    const avis = app.page.getByRole('alert').filter({ hasText: 'Plafond dépassé' });
    await expect(avis.textContent()).resolves.toContain(`Plafond dépassé de 3${NNBSP}000 €`);
    await expect(avis.textContent()).resolves.toContain('≈ 125 €/mois');
    await expect(jauge().getAttribute('aria-label')).resolves.toContain(`Dépassement de 3${NNBSP}000 €.`);
    await capture('demo13-tableau');
  });
});

/** What lies under the centre of a top-bar button: the backdrop of the open dialog, or the button. */
async function sousLeBouton(nom: string): Promise<{ x: number; y: number; couvert: boolean }> {
  const boite = await app.page.locator('.barre-haut').getByRole('button', { name: nom }).boundingBox();
  if (!boite) throw new Error(`${nom}: not drawn`);
  const x = boite.x + boite.width / 2;
  const y = boite.y + boite.height / 2;
  const couvert = await app.page.evaluate(([px, py]) => !!document.elementFromPoint(px, py)?.closest('.dialogue-fond'), [x, y]);
  return { x, y, couvert };
}

describe('dialogs cover the whole window', () => {
  it.each<[string, () => Promise<void>]>([
    ['the payment form', async () => {
      await app.page.getByRole('button', { name: 'Guidée' }).click();
      await app.page.getByRole('button', { name: "J'ai reçu un paiement" }).click();
    }],
    ['the delete confirmation', async () => {
      await app.page.locator('.sai-annee').first().getByRole('button', { name: 'Supprimer', exact: true }).first().click();
    }],
  ])('%s: the sticky top bar behind it is covered and a click there neither goes home nor undoes', async (_c, ouvrir) => {
    await ouvrirDemo(0);
    await onglet('Saisie');
    await ouvrir();
    await app.page.getByRole('dialog').or(app.page.getByRole('alertdialog')).first().waitFor();
    await capture('dialogue-couvre-barre');
    for (const nom of ['← Mes dossiers', '↶ Annuler']) {
      const point = await sousLeBouton(nom);
      expect(point.couvert, nom).toBe(true);
    }
    const retour = await sousLeBouton('← Mes dossiers');
    await app.page.mouse.click(retour.x, retour.y);
    // The click reached the backdrop (which cancels the dialog), not the button under it.
    await app.page.getByRole('dialog').or(app.page.getByRole('alertdialog')).first().waitFor({ state: 'detached' });
    await expect(app.page.getByRole('tab', { name: 'Saisie', exact: true }).getAttribute('aria-selected')).resolves.toBe('true');
  });
});

describe('entry', () => {
  it('a salary entered through the guided form updates the dashboard', async () => {
    await ouvrirDemo(0);
    const kpi = app.page.locator('.tdb-kpi').first().locator('b');
    const avant = await kpi.textContent();
    await onglet('Saisie');
    const compte = await app.page.locator('.sai-annee').first().locator('.sai-compte').textContent();
    await app.page.getByRole('button', { name: 'Guidée' }).click();
    await app.page.getByRole('button', { name: "J'ai reçu un paiement" }).click();
    const dialogue = app.page.getByRole('dialog', { name: 'Nouveau paiement' });
    await expect(dialogue.locator('.sai-etape').textContent()).resolves.toBe('Étape 1 / 4 — La source');
    await expect(dialogue.getByRole('button', { name: 'Suivant →' }).isDisabled()).resolves.toBe(true);
    await dialogue.getByRole('button', { name: /Salaire/ }).first().click();
    await dialogue.getByRole('button', { name: 'Suivant →' }).click();
    await dialogue.getByLabel('Brut', { exact: true }).fill('1000');
    await dialogue.getByLabel('Brut', { exact: true }).press('Enter');
    await expect(dialogue.getByLabel('Brut', { exact: true }).inputValue()).resolves.toBe(`1${NNBSP}000`);
    await dialogue.getByRole('button', { name: 'Suivant →' }).click();
    await dialogue.getByRole('button', { name: 'Suivant →' }).click();
    await expect(dialogue.locator('.sai-apercu').textContent()).resolves.toBe(`✓ Pris en compte par la CPAM : 1${NNBSP}000 €`);
    await capture('saisie-guidee-verifier');
    await dialogue.getByRole('button', { name: 'Enregistrer ✓' }).click();
    await expect(app.page.locator('.toast').textContent()).resolves.toBe(`✓ Salaire : 1${NNBSP}000 € pris en compte par la CPAM`);
    await expect(app.page.locator('.sai-annee').first().locator('.sai-compte').textContent()).resolves.not.toBe(compte);
    await onglet('Tableau de bord');
    const apres = await kpi.textContent();
    const lire = (s: string | null) => Number((s ?? '').replace(/[^\d]/g, ''));
    expect(lire(apres) - lire(avant)).toBe(1000);
  });

  it('the save pill reads "Non enregistré" while the store refuses writes, and "Sauvegardé" once they work again', async () => {
    await ouvrirDemo(0);
    await onglet('Saisie');
    const pastille = app.page.locator('.indicateur-sauve');
    const salaire = async (montant: string) => {
      await app.page.getByRole('button', { name: 'Guidée' }).click();
      await app.page.getByRole('button', { name: "J'ai reçu un paiement" }).click();
      const dialogue = app.page.getByRole('dialog', { name: 'Nouveau paiement' });
      await dialogue.getByRole('button', { name: /Salaire/ }).first().click();
      await dialogue.getByRole('button', { name: 'Suivant →' }).click();
      await dialogue.getByLabel('Brut', { exact: true }).fill(montant);
      await dialogue.getByLabel('Brut', { exact: true }).press('Enter');
      await dialogue.getByRole('button', { name: 'Suivant →' }).click();
      await dialogue.getByRole('button', { name: 'Suivant →' }).click();
      await dialogue.getByRole('button', { name: 'Enregistrer ✓' }).click();
    };
    // A full store: every write is refused as the web view does past its quota.
    await app.page.evaluate(() => {
      const w = window as unknown as { __setItem?: Storage['setItem'] };
      w.__setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = () => {
        throw new DOMException('quota', 'QuotaExceededError');
      };
    });
    await salaire('100');
    await app.page.waitForFunction(() => document.querySelector('.indicateur-sauve')?.getAttribute('data-etat') === 'echec');
    await expect(pastille.textContent()).resolves.toBe('⚠ Non enregistré');
    // Time passes without any new write: the failure stays shown (no timer brings "saved" back).
    await app.page.waitForTimeout(2500);
    await expect(pastille.textContent()).resolves.toBe('⚠ Non enregistré');
    await app.page.evaluate(() => {
      Storage.prototype.setItem = (window as unknown as { __setItem: Storage['setItem'] }).__setItem;
    });
    await salaire('200');
    await app.page.waitForFunction(() => document.querySelector('.indicateur-sauve')?.getAttribute('data-etat') === 'saved');
    await expect(pastille.textContent()).resolves.toContain('Sauvegardé');
  });

  it('a paused month reads "hors invalidité", with the break in its tooltip', async () => {
    await ouvrirDemo(12);
    await onglet('Saisie');
    await app.page.getByRole('button', { name: /Année 2025/ }).click();
    const tag = app.page.locator('section[aria-label="Année 2025"] .tag-hors').first();
    await expect(tag.textContent()).resolves.toBe('⏸️ hors invalidité');
    await expect(tag.getAttribute('title')).resolves.toBe(
      'Vous avez déclaré ne pas être en invalidité de Avril 2025 à Août 2025 : ces revenus ne sont pas pris en compte par la CPAM.',
    );
    await onglet('Synthèse');
    await app.page.getByLabel('Année du bilan').selectOption('2025');
    const mai = app.page.locator('.syn-mois tbody tr').filter({ hasText: 'Mai' }).first();
    await expect(mai.textContent()).resolves.toContain('hors cumul');
    await capture('pause-synthese');
  });

  it('deleting a payment leaves the rest of its year card in place', async () => {
    await ouvrirDemo(0);
    await onglet('Saisie');
    const carte = app.page.locator('.sai-annee').first();
    const avant = await carte.locator('tbody tr').count();
    await carte.getByRole('button', { name: 'Supprimer' }).first().click();
    await app.page.getByRole('alertdialog', { name: 'Supprimer ce paiement ?' }).getByRole('button', { name: 'Supprimer' }).click();
    await expect.poll(() => carte.locator('tbody tr').count()).toBe(avant - 1);
    expect(await app.page.locator('.garde-erreur').count()).toBe(0);
  });
});

describe('rolling simulation', () => {
  it('a simulated 2 000 € three months ahead moves the rolling curve and nothing else', async () => {
    await ouvrirDemo(13);
    await onglet('Saisie');
    const paiements = await app.page.locator('.sai-compte').allTextContents();
    await onglet('Synthèse');
    const totalAnnuel = await app.page.locator('.syn-totaux').textContent();
    await app.page.getByRole('button', { name: /12 mois glissants/ }).click();
    const courbe = app.page.locator('svg.courbe-glissante');
    const pointsAvant = await courbe.locator('circle').count();
    await expect(courbe.textContent()).resolves.not.toContain('SIMULATION');
    await app.page.getByLabel('Mois de la simulation').selectOption({ label: 'Dans 3 mois' });
    await app.page.getByLabel('Source de la simulation').selectOption({ label: 'Salaire' });
    await app.page.getByLabel('Montant brut simulé').fill('2000');
    await app.page.getByRole('button', { name: '+ Ajouter' }).click();
    await expect(app.page.locator('.syn-sim-puce').textContent()).resolves.toMatch(new RegExp(`^\\+2${NNBSP}000 € · Salaire → `));
    await expect(courbe.textContent()).resolves.toContain('SIMULATION');
    // The default window ends this month: drag the chart four months on to see the simulated ones.
    const cadre = (await courbe.boundingBox())!;
    await app.page.mouse.move(cadre.x + cadre.width * 0.8, cadre.y + cadre.height / 2);
    await app.page.mouse.down();
    await app.page.mouse.move(cadre.x + cadre.width * 0.8 - (cadre.width * 4.5) / 13, cadre.y + cadre.height / 2, { steps: 8 });
    await app.page.mouse.up();
    await expect(courbe.locator('circle').count()).resolves.toBeGreaterThan(pointsAvant);
    await expect(app.page.locator('.syn-pic').textContent()).resolves.toMatch(/dépasse le plafond vers/);
    await capture('simulation');
    // The lines survive a change of tab, and change nothing elsewhere.
    await onglet('Saisie');
    await expect(app.page.locator('.sai-compte').allTextContents()).resolves.toEqual(paiements);
    await onglet('Synthèse');
    await expect(app.page.locator('.syn-sim-puce').count()).resolves.toBe(1);
    await app.page.getByRole('button', { name: /Bilan annuel/ }).click();
    await expect(app.page.locator('.syn-totaux').textContent()).resolves.toBe(totalAnnuel);
  });
});

describe('declaration', () => {
  it('lists the declarable lines of the period, ticks them off, and swaps a reversed period', async () => {
    await ouvrirDemo(0);
    await onglet('Préparer ma déclaration');
    const mois = app.page.locator('.decl-mois');
    // Demonstration 0 works without a reduction of its pension: the tab opens on the six months
    // of its half-yearly declaration. The lines are checked on the current quarter.
    await expect(mois.count()).resolves.toBe(6);
    const du = app.page.getByRole('group', { name: 'du' });
    const au = app.page.getByRole('group', { name: 'au' });
    const an = String(new Date().getFullYear());
    const trimestre = Math.floor(new Date().getMonth() / 3) * 3;
    await du.getByLabel('du — Mois').selectOption(String(trimestre));
    await du.getByLabel('du — Année').selectOption(an);
    await au.getByLabel('au — Mois').selectOption(String(trimestre + 2));
    await au.getByLabel('au — Année').selectOption(an);
    await expect(mois.count()).resolves.toBe(3);
    // Demonstration 0 declares a salary and an activity each month; its pension is not declared.
    await expect(app.page.locator('.decl-ligne').count()).resolves.toBe(6);
    await expect(app.page.locator('.decl').textContent()).resolves.not.toContain("Pension d'invalidité");
    await app.page.getByRole('button', { name: /Activité indépendante/ }).click();
    await expect(app.page.locator('.decl-ligne').count()).resolves.toBe(3);
    for (const case_ of await app.page.getByLabel('Marquer comme reporté').all()) await case_.check();
    await expect(app.page.locator('.decl-total').textContent()).resolves.toContain('3 / 3 reportée(s) sur ameli ✓ prêt à déposer');
    await capture('declaration');
    // A period given backwards is read forwards.
    await du.getByLabel('du — Mois').selectOption({ label: 'Mars' });
    await du.getByLabel('du — Année').selectOption(an);
    await au.getByLabel('au — Mois').selectOption({ label: 'Janvier' });
    await au.getByLabel('au — Année').selectOption(an);
    await expect(mois.locator('h3').allTextContents()).resolves.toEqual([`Janvier ${an} 1 ligne(s)`, `Février ${an} 1 ligne(s)`, `Mars ${an} 1 ligne(s)`]);
    await au.getByLabel('au — Mois').selectOption('');
    await expect(app.page.locator('.decl-invalide').textContent()).resolves.toBe('Choisis une période valide ci-dessus.');
  });
});

describe('net and budget', () => {
  it("editing last month's rent creates that month's snapshot and leaves the other months alone", async () => {
    await ouvrirDemo(0);
    await onglet('Mon net');
    const loyer = app.page.getByLabel('Montant : Loyer / prêt');
    const courant = await loyer.inputValue();
    const barres = app.page.locator('svg.barres-net g.barre');
    await barres.nth(10).click();
    await expect(app.page.locator('.mnb-avis').textContent()).resolves.toMatch(/^✏️ Mois passé/);
    await loyer.fill('1 234,5');
    await loyer.press('Enter');
    await expect(loyer.inputValue()).resolves.toBe(`1${NNBSP}234,5`);
    await barres.nth(9).click();
    await expect(loyer.inputValue()).resolves.toBe(courant);
    await app.page.getByRole('button', { name: 'Ce mois-ci' }).click();
    await expect(loyer.inputValue()).resolves.toBe(courant);
    await barres.nth(10).click();
    await expect(loyer.inputValue()).resolves.toBe(`1${NNBSP}234,5`);
    await capture('net-mois-passe');
  });
});
