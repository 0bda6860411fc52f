// Page object of the "Profil" tab and its backup panel, and the stored case files a test starts from.
import type { Locator, Page } from 'playwright-core';
import type { Dossier, Profil } from '../../../ui/model';
import { AVERTISSEMENT_ACCEPTE, contenuMagasin, dossierDeTest } from './dossiers';
import { PAGE_VIDE } from './serveur';

/** A real (stored) case file with a fixed id, so a test can read it back; modified at `dateModif`. */
export function dossierStocke(id: string, profil: Partial<Profil>, o: Partial<Dossier> = {}): Dossier {
  const d = dossierDeTest({ smc: '', ...profil });
  return { ...d, id, revision: 1, dateModif: '2026-01-10T09:00:00.000Z', ...o, demo: false };
}

export class PageProfil {
  constructor(readonly page: Page) {}

  /** Puts these case files in the local store (the first one open) and reloads the page on it. */
  async installer(dossiers: Dossier[], autres: Record<string, string> = {}): Promise<void> {
    const cles = { ...AVERTISSEMENT_ACCEPTE, ...contenuMagasin(dossiers), ...autres };
    // Away from the application first: leaving it saves its case files, which would overwrite these.
    const url = new URL(this.page.url());
    await this.page.goto(new URL(PAGE_VIDE, url).href);
    await this.page.evaluate((c) => {
      localStorage.clear();
      for (const [k, v] of Object.entries(c)) localStorage.setItem(k, v);
    }, cles);
    await this.page.goto(new URL('/', url).href);
    await this.page.waitForSelector('.entete');
    await this.page.waitForSelector('#ov-ouverture', { state: 'detached', timeout: 15_000 }).catch(() => {});
    await this.page.getByRole('tab', { name: 'Profil', exact: true }).click();
    await this.page.waitForSelector('.prf');
  }

  /** The case file as stored now. */
  stocke(id: string): Promise<Dossier> {
    return this.page.evaluate((i) => JSON.parse(localStorage.getItem(`orvane:dossier:${i}`) ?? 'null'), id);
  }

  async ouvrirSection(titre: string | RegExp): Promise<Locator> {
    const entete = this.page.locator('.prf-entete').filter({ hasText: titre });
    if ((await entete.getAttribute('aria-expanded')) !== 'true') await entete.click();
    return this.page.locator('.prf-section').filter({ has: entete });
  }

  champ(section: Locator, etiquette: string | RegExp): Locator {
    return section.getByLabel(etiquette, { exact: typeof etiquette === 'string' });
  }

  /** Types into a field and leaves it (its on-leave normal form applies). */
  async saisir(champ: Locator, texte: string): Promise<void> {
    await champ.fill(texte);
    await champ.blur();
  }

  panneau(): Locator {
    return this.page.locator('.sv-carte').filter({ hasText: 'Mes données' });
  }

  /** Chooses a file through one of the panel's load buttons. */
  async charger(bouton: string, chemin: string): Promise<void> {
    const [choix] = await Promise.all([this.page.waitForEvent('filechooser'), this.page.getByRole('button', { name: bouton, exact: true }).click()]);
    await choix.setFiles(chemin);
  }

  dialogueChargement(): Locator {
    return this.page.locator('.sv-chargement');
  }
}
