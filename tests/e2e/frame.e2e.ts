// The frame in Chromium, on the built page: first start, demo, tabs, creation through the
// onboarding, restart, homonym question, delete, and the language switcher with Arabic.
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { DOSSIER_PAGE, servirPage } from './pages/serveur';
import { ouvrirNavigateur, type Session } from './pages/navigateur';
import { Application } from './pages/application';
import { AVERTISSEMENT_ACCEPTE, contenuMagasin, dossierDeTest } from './pages/dossiers';
import ar from '../../ui/i18n/tables/ar.json';

let serveur: Awaited<ReturnType<typeof servirPage>>;
let session: Session;
let app: Application;
const captures = process.env.KERMELA_CAPTURES; // folder to keep screenshots in, when set

async function capture(nom: string) {
  if (captures) await app.page.screenshot({ path: join(captures, `${nom}.png`) });
}

beforeAll(async () => {
  if (!existsSync(join(DOSSIER_PAGE, 'index.html'))) throw new Error('Build the page first: npx vite build');
  serveur = await servirPage();
  session = await ouvrirNavigateur();
  app = new Application(session.page);
});

/** Each test starts from its own state: a first start, or the warning accepted and these case files stored. */
async function demarrer(o: { premier?: boolean; dossiers?: Parameters<typeof contenuMagasin>[0] } = {}) {
  await app.repartir(serveur.url, o.premier ? {} : { ...AVERTISSEMENT_ACCEPTE, ...contenuMagasin(o.dossiers ?? []) });
}
const jeanPierre = () => dossierDeTest({ nom: 'DUPONT', prenom: 'Jean-Pierre' });

afterAll(async () => {
  await session?.fermer();
  await serveur?.fermer();
});

describe('first start', () => {
  it('shows the warning once, then the empty home with its welcome block', async () => {
    await demarrer({ premier: true });
    await expect(app.avertissement().isVisible()).resolves.toBe(true);
    await expect(app.page.title()).resolves.toBe('Kermela.fr — v0.11.0');
    await capture('01-avertissement');
    await app.accepterAvertissement();
    await expect(app.avertissement().count()).resolves.toBe(0);
    await app.recharger();
    await app.titreAccueil().waitFor();
    await expect(app.avertissement().count()).resolves.toBe(0);
    await expect(app.page.getByRole('heading', { name: 'Bienvenue' }).isVisible()).resolves.toBe(true);
    await expect(app.page.locator('.accueil-titre p').textContent()).resolves.toBe(
      '0 dossier · une personne suivie = un dossier.',
    );
    await expect(app.page.locator('html').getAttribute('dir')).resolves.toBe('ltr');
    await capture('02-accueil-vide');
  });

  it('"Voir une démo" opens demo 0 on the dashboard, with the demo badge and reset button; a restart forgets it', async () => {
    await demarrer();
    await app.page.getByRole('button', { name: 'Voir une démo' }).click();
    await app.entete().waitFor();
    await expect(app.entete().locator('.badge-demo').textContent()).resolves.toBe('DÉMO');
    await expect(app.page.locator('.pilule-demo').textContent()).resolves.toBe('DÉMO');
    await expect(app.page.getByRole('button', { name: '↺ Réinitialiser la démo' }).isVisible()).resolves.toBe(true);
    await expect(app.page.getByRole('button', { name: 'Fichier' }).isDisabled()).resolves.toBe(true);
    const onglets = await app.onglets().allTextContents();
    expect(onglets).toEqual([
      'Tableau de bord', 'Saisie', 'Synthèse', 'Mon net', 'Mes documents', 'Calendrier',
      'Préparer ma déclaration', 'Profil', 'Suivi social', 'Carte', 'Ressources',
    ]);
    await expect(app.ongletChoisi()).resolves.toBe('Tableau de bord');
    await capture('03-demo');
    await app.recharger();
    await app.titreAccueil().waitFor();
    await expect(app.page.getByRole('heading', { name: 'Bienvenue' }).isVisible()).resolves.toBe(true);
  });

  it('the resources tab lists the reference years newest first', async () => {
    await demarrer();
    await app.page.getByRole('button', { name: 'Voir une démo' }).click();
    await app.page.getByRole('tab', { name: 'Ressources' }).click();
    await app.page.getByRole('button', { name: 'Repères : PASS & SMIC par année' }).click();
    const annees = await app.page.locator('.ress-table tbody tr td:first-child').allTextContents();
    expect(annees.map(Number)).toEqual([...annees.map(Number)].sort((a, b) => b - a));
    const ligne2026 = await app.page.locator('.ress-table tbody tr').first().locator('td').allTextContents();
    expect(ligne2026).toEqual(['2026', '48\u202f060 €', '72\u202f090 €', '1\u202f867,02 €', '12,31 €']);
    await capture('04-ressources');
    await app.allerAccueil();
  });
});

describe('creating, finding again and deleting a case file', () => {
  it('walks the onboarding, with the activities step only for the self-employed', async () => {
    await demarrer();
    const onb = await app.nouveau();
    await expect(onb.ligneProgression().textContent()).resolves.toBe('Étape 1 / 5 — Identité');
    await expect(onb.continuer().isDisabled()).resolves.toBe(true);
    await onb.identite({ nom: '  dupont  ', prenom: 'jean-PIERRE', dateReco: '2019-03-01' });
    await expect(onb.champ('nom').inputValue()).resolves.toBe('DUPONT');
    await expect(onb.champ('prenom').inputValue()).resolves.toBe('Jean-Pierre');
    await onb.champ('dateReco').fill('1949-12-31');
    await expect(onb.continuer().isDisabled()).resolves.toBe(true);
    await expect(app.page.getByText('Date invalide — vérifiez l\'année saisie.').isVisible()).resolves.toBe(true);
    await onb.champ('dateReco').fill('2019-03-01');
    await capture('05-onboarding-identite');
    await onb.suivant();
    // "Activité indépendante" asks first; cancelling keeps the salaried origin.
    await app.page.getByRole('button', { name: 'Activité indépendante', exact: true }).click();
    await app.page.getByRole('dialog', { name: 'Un choix important — êtes-vous sûr ?' }).getByRole('button', { name: 'Annuler' }).click();
    await expect(app.page.getByRole('button', { name: 'Activité salariée' }).getAttribute('aria-pressed')).resolves.toBe('true');
    await onb.suivant();
    await onb.interrupteur('Activité indépendante (micro-entreprise)');
    await expect(onb.ligneProgression().textContent()).resolves.toBe('Étape 3 / 6 — Sources de revenus');
    await onb.suivant();
    await expect(onb.continuer().isDisabled()).resolves.toBe(true);
    await onb.champ('smc').fill('22 200,50');
    await expect(onb.continuer().isDisabled()).resolves.toBe(false);
    await onb.suivant();
    await expect(onb.ligneProgression().textContent()).resolves.toBe('Étape 5 / 6 — Mes activités');
    await app.page.getByRole('button', { name: '+ Ajouter une activité' }).click();
    await onb.continuer().click();
    await app.page.getByRole('button', { name: "C'est vérifié, continuer →" }).click();
    await app.page.waitForFunction(() => document.querySelector('.onb-ligne')?.textContent?.startsWith('Étape 6 / 6'));
    await expect(app.page.locator('.onb-organisme legend').allTextContents()).resolves.toEqual([
      'CPAM / CRAMIF', 'Employeur', 'Prévoyance', 'MDPH', 'Assistante sociale', 'URSSAF',
    ]);
    // The payment days are offered once "pays me" is ticked, and never for URSSAF or the social worker.
    const employeur = app.page.locator('.onb-organisme[data-type="Employeur"]');
    await employeur.getByLabel("Cet organisme me verse de l'argent").check();
    await expect(employeur.getByPlaceholder('Versé du (jour)').isVisible()).resolves.toBe(true);
    for (const type of ['URSSAF', 'Assistante sociale']) {
      await expect(app.page.locator(`.onb-organisme[data-type="${type}"] input[type="checkbox"]`).count()).resolves.toBe(0);
    }
    await capture('06-onboarding-organismes');
    await onb.continuer().click();
    await app.entete().waitFor();
    await expect(app.entete().locator('.entete-nom').textContent()).resolves.toBe('Jean-Pierre DUPONT');
    await expect(app.entete().locator('.entete-sous').textContent()).resolves.toBe('CAT 1 · CPAM · pension salariée');
    await expect(app.ongletChoisi()).resolves.toBe('Tableau de bord');
    // A new case file has nothing to undo once its first state is recorded.
    await app.page.waitForFunction(() =>
      [...document.querySelectorAll('button')].find((b) => b.textContent === '↶ Annuler')?.hasAttribute('disabled'));
    await capture('07-dossier-cree');
  });

  it('reopens directly on the stored case file after a restart', async () => {
    await demarrer({ dossiers: [jeanPierre()] });
    await app.allerAccueil();
    await app.recharger();
    await app.entete().waitFor();
    await expect(app.entete().locator('.entete-nom').textContent()).resolves.toBe('Jean-Pierre DUPONT');
    await expect(app.ongletChoisi()).resolves.toBe('Tableau de bord');
  });

  it('asks the homonym question; "Ouvrir le dossier existant" creates nothing', async () => {
    await demarrer({ dossiers: [jeanPierre()] });
    await app.allerAccueil();
    const onb = await app.nouveau();
    await onb.identite({ nom: 'Dupont', prenom: 'Jean Pierre', dateReco: '2020-01-01' });
    await onb.suivant();
    await onb.suivant();
    await onb.suivant();
    await onb.champ('smab').fill('18000');
    await onb.suivant();
    app.repondre(false);
    const avant = app.dialogues.length;
    await onb.continuer().click();
    await app.entete().waitFor();
    expect(app.dialogues.length).toBe(avant + 1);
    expect(app.dialogues.at(-1)).toContain('Une personne du même nom existe déjà');
    expect(app.dialogues.at(-1)).toContain('« Jean-Pierre DUPONT »');
    await app.allerAccueil();
    await expect(app.cartes().count()).resolves.toBe(1);
  });

  it('asks inside the card before deleting a real case file, and nothing for a demo', async () => {
    await demarrer({ dossiers: [jeanPierre()] });
    await app.allerAccueil();
    await app.page.getByRole('button', { name: 'Profils de démonstration' }).click();
    await app.page.locator('.tuile-demo').nth(3).click();
    await app.allerAccueil();
    await expect(app.cartes().count()).resolves.toBe(2);
    await app.cartes().nth(1).click({ button: 'right' });
    await expect(app.cartes().count()).resolves.toBe(1);
    await app.cartes().first().hover();
    await app.cartes().first().getByRole('button', { name: 'Supprimer' }).click();
    await expect(app.page.getByText('Supprimer le dossier de Jean-Pierre ?').isVisible()).resolves.toBe(true);
    await capture('08-suppression');
    await app.page.locator('.confirmation').getByRole('button', { name: 'Annuler' }).click();
    await expect(app.cartes().count()).resolves.toBe(1);
    await app.cartes().first().click({ button: 'right' });
    await app.page.locator('.confirmation').getByRole('button', { name: 'Supprimer' }).click();
    await expect(app.page.getByRole('heading', { name: 'Bienvenue' }).isVisible()).resolves.toBe(true);
    await app.recharger();
    await expect(app.page.getByRole('heading', { name: 'Bienvenue' }).isVisible()).resolves.toBe(true);
  });
});

describe('legal notice and about box', () => {
  it('opens "Mentions & conditions" from the footer and closes it with a click outside', async () => {
    await demarrer();
    await app.page.getByRole('button', { name: 'Voir une démo' }).click();
    await app.page.getByRole('button', { name: 'Mentions & conditions' }).click();
    const dialogue = app.page.getByRole('dialog', { name: 'Mentions & conditions' });
    await expect(dialogue.getByText('Version en cours : Kermela 0.11.0').isVisible()).resolves.toBe(true);
    await expect(dialogue.locator('.bandeau-traduction').count()).resolves.toBe(0); // French: no disclaimer
    await expect(dialogue.getByRole('link', { name: 'kermela.fr/conditions' }).getAttribute('href')).resolves.toBe(
      'https://kermela.fr/conditions.html',
    );
    await capture('12-mentions');
    await app.page.mouse.click(5, 400);
    await expect(dialogue.count()).resolves.toBe(0);
  });

  it('opens the about box on the menu event', async () => {
    await demarrer();
    await app.page.evaluate(() => window.dispatchEvent(new Event('app:apropos')));
    const dialogue = app.page.getByRole('dialog', { name: 'ℹ️ À propos — Kermela' });
    await expect(dialogue.textContent()).resolves.toContain('Version installée : Kermela 0.11.0');
    await dialogue.getByRole('button', { name: 'Fermer' }).click();
    await expect(dialogue.count()).resolves.toBe(0);
  });
});

describe('keyboard: dialogs and the tab bar', () => {
  const actifDans = (selecteur: string) =>
    app.page.evaluate((sel) => !!document.activeElement && !!document.querySelector(sel)?.contains(document.activeElement), selecteur);

  it('Escape closes only the about box over the home screen: the names are not masked', async () => {
    await demarrer({ dossiers: [jeanPierre()] });
    await app.attendreOuvertureFinie(); // the opening takes Escape for itself while it plays
    if (await app.entete().count()) await app.allerAccueil();
    await app.page.evaluate(() => window.dispatchEvent(new Event('app:apropos')));
    const dialogue = app.page.getByRole('dialog', { name: 'ℹ️ À propos — Kermela' });
    await dialogue.waitFor();
    await app.page.keyboard.press('Escape');
    await expect(dialogue.count()).resolves.toBe(0);
    await expect(app.page.getByRole('heading', { name: 'Dossiers masqués' }).count()).resolves.toBe(0);
    // With no dialog open, Escape masks the names as before.
    await app.page.keyboard.press('Escape');
    await expect(app.page.getByRole('heading', { name: 'Dossiers masqués' }).isVisible()).resolves.toBe(true);
  });

  it('a dialog keeps the focus while open, Escape closes it and the focus goes back to its button', async () => {
    await demarrer();
    await app.page.getByRole('button', { name: 'Voir une démo' }).click();
    const bouton = app.page.getByRole('button', { name: 'Mentions & conditions' });
    await bouton.focus();
    await app.page.keyboard.press('Enter');
    const dialogue = app.page.getByRole('dialog', { name: 'Mentions & conditions' });
    await dialogue.waitFor();
    await expect(actifDans('[role="dialog"]')).resolves.toBe(true);
    for (let i = 0; i < 12; i++) {
      await app.page.keyboard.press('Tab');
      await expect(actifDans('[role="dialog"]')).resolves.toBe(true);
    }
    for (let i = 0; i < 5; i++) {
      await app.page.keyboard.press('Shift+Tab');
      await expect(actifDans('[role="dialog"]')).resolves.toBe(true);
    }
    await app.page.keyboard.press('Escape');
    await expect(dialogue.count()).resolves.toBe(0);
    await expect(bouton.evaluate((b) => b === document.activeElement)).resolves.toBe(true);
  });

  it('the tab bar moves with the arrow keys, Home and End, and the focus follows the chosen tab', async () => {
    await demarrer();
    await app.page.getByRole('button', { name: 'Voir une démo' }).click();
    await app.page.getByRole('tab', { name: 'Tableau de bord' }).focus();
    const focalise = () => app.page.evaluate(() => document.activeElement?.textContent ?? '');
    for (const [touche, attendu] of [
      ['ArrowRight', 'Saisie'],
      ['ArrowRight', 'Synthèse'],
      ['ArrowLeft', 'Saisie'],
      ['End', 'Ressources'],
      ['ArrowRight', 'Tableau de bord'],
      ['ArrowLeft', 'Ressources'],
      ['Home', 'Tableau de bord'],
    ] as const) {
      await app.page.keyboard.press(touche);
      await expect(app.ongletChoisi()).resolves.toBe(attendu);
      await expect(focalise()).resolves.toBe(attendu);
    }
    // Only the chosen tab is on the Tab key's path.
    await expect(app.page.locator('[role="tab"][tabindex="0"]').count()).resolves.toBe(1);
  });
});

describe('languages', () => {
  it('switches the whole window to Arabic, right to left, and back to French with the swap button', async () => {
    await demarrer({ dossiers: [jeanPierre()] });
    await app.allerAccueil();
    await app.choisirLangueTravail('العربية');
    await expect.poll(() => app.page.locator('html').getAttribute('dir')).toBe('rtl');
    await expect(app.page.locator('.avis-langue').textContent()).resolves.toContain('العربية');
    await expect(app.page.locator('.avis-langue').textContent()).resolves.toContain(
      ar.avertissement.aide,
    );
    await capture('09-arabe');
    // Outside French the legal texts are headed by the translation disclaimer, in the language.
    await app.cartes().first().click();
    await app.page.getByRole('button', { name: ar.footer.mentions }).click();
    await expect(app.page.locator('.bandeau-traduction').textContent()).resolves.toContain(ar.legal.disclaimer);
    await app.page.keyboard.press('Escape');
    // Right to left, the way back points right: the table's "←" is shown turned over.
    await app.page.getByRole('button', { name: ar.bar.mesDossiers.replace('←', '→') }).click();
    await app.page.getByRole('heading', { name: ar.accueil.mesDossiers }).waitFor();
    await app.basculerLangue();
    await expect.poll(() => app.page.locator('html').getAttribute('dir')).toBe('ltr');
    await app.basculerLangue();
    await expect.poll(() => app.page.locator('html').getAttribute('dir')).toBe('rtl');
    await app.recharger();
    await expect.poll(() => app.page.locator('html').getAttribute('dir')).toBe('rtl');
    await app.ouvrirSelecteur();
    await app.page.getByRole('button', { name: 'Français' }).click();
    await expect.poll(() => app.page.locator('html').getAttribute('dir')).toBe('ltr');
  });
});
