// Page objects for the frame, the home screen and the onboarding, as a person sees them.
import type { Dialog, Page } from 'playwright-core';
import { PAGE_VIDE } from './serveur';

export class Application {
  readonly dialogues: string[] = [];
  private reponses: boolean[] = [];

  constructor(readonly page: Page) {
    // Browser alert/confirm stand in for the shell's message boxes outside the desktop shell.
    page.on('dialog', (d: Dialog) => {
      this.dialogues.push(d.message());
      const r = d.type() === 'confirm' ? (this.reponses.shift() ?? true) : true;
      void (r ? d.accept() : d.dismiss());
    });
  }

  /** Answers for the next confirmations, in order (true = first button). */
  repondre(...reponses: boolean[]): void {
    this.reponses.push(...reponses);
  }

  async ouvrir(url: string): Promise<void> {
    await this.page.goto(url);
    await this.page.waitForSelector('.barre-haut');
  }

  /**
   * A fresh start for one test: the local store emptied and given `contenu` (the warning's flag,
   * stored case files), the answers and seen boxes forgotten, the page loaded again.
   */
  async repartir(url: string, contenu: Record<string, string> = {}): Promise<void> {
    // A page of the same origin without the application: leaving the application saves its
    // state, which must happen before the store is emptied, not after.
    await this.page.goto(new URL(PAGE_VIDE, url).href);
    await this.page.evaluate((c) => {
      localStorage.clear();
      for (const [k, v] of Object.entries(c)) localStorage.setItem(k, v);
    }, contenu);
    this.dialogues.length = 0;
    this.reponses = [];
    await this.ouvrir(url);
  }

  async recharger(): Promise<void> {
    await this.page.reload();
    await this.page.waitForSelector('.barre-haut');
  }

  avertissement() {
    return this.page.getByRole('alertdialog', { name: 'Avertissement important' });
  }

  async accepterAvertissement(): Promise<void> {
    await this.page.getByRole('button', { name: "J'ai lu et j'accepte les CGU/CGV" }).click();
  }

  async attendreOuvertureFinie(): Promise<void> {
    await this.page.waitForSelector('#ov-ouverture', { state: 'detached', timeout: 10_000 });
  }

  titreAccueil() {
    return this.page.getByRole('heading', { name: 'Mes dossiers' });
  }

  cartes() {
    return this.page.locator('.grille-dossiers .carte-dossier');
  }

  entete() {
    return this.page.locator('.entete');
  }

  onglets() {
    return this.page.getByRole('tab');
  }

  async ongletChoisi(): Promise<string> {
    return (await this.page.getByRole('tab', { selected: true }).textContent()) ?? '';
  }

  async allerAccueil(): Promise<void> {
    await this.page.getByRole('button', { name: '← Mes dossiers' }).click();
    await this.titreAccueil().waitFor();
  }

  /** Opens demonstration number i from the home screen (going back there first when a case file is open). */
  async ouvrirDemo(i: number): Promise<void> {
    if (await this.page.locator('.barre-haut').getByRole('button', { name: '← Mes dossiers' }).count()) await this.allerAccueil();
    if ((await this.page.locator('.tuile-demo').count()) === 0) await this.page.getByRole('button', { name: 'Profils de démonstration' }).click();
    await this.page.locator('.tuile-demo').nth(i).click();
    await this.page.getByRole('tab', { name: 'Tableau de bord' }).waitFor();
  }

  async nouveau(): Promise<Onboarding> {
    await this.page.getByRole('button', { name: '+ Nouveau', exact: true }).click();
    return new Onboarding(this.page);
  }

  /** The language switcher appears once the first real content has been shown (after 7 s). */
  async ouvrirSelecteur(): Promise<void> {
    const pin = this.page.getByRole('button', { name: 'Langues' });
    await pin.waitFor({ timeout: 15_000 });
    await pin.click();
  }

  /** The swap button; the switcher collapses once the pointer has left it, so it is opened first. */
  async basculerLangue(): Promise<void> {
    const bascule = this.page.getByRole('button', { name: 'Basculer la langue' });
    if (!(await bascule.isVisible())) await this.ouvrirSelecteur();
    await bascule.click();
  }

  async choisirLangueTravail(nomPropre: string): Promise<void> {
    await this.ouvrirSelecteur();
    await this.page.locator('.pins .pin').nth(2).click();
    await this.page.getByRole('menuitem', { name: nomPropre }).click();
  }
}

export class Onboarding {
  constructor(readonly page: Page) {}

  continuer() {
    return this.page.getByRole('button', { name: /^(Continuer →|Terminer ✓)$/ });
  }

  ligneProgression() {
    return this.page.locator('.onb-ligne');
  }

  champ(nom: string) {
    return this.page.locator(`input[name="${nom}"]`);
  }

  async suivant(): Promise<void> {
    const texte = await this.ligneProgression().textContent();
    await this.continuer().click();
    await this.page.waitForFunction((avant) => document.querySelector('.onb-ligne')?.textContent !== avant, texte);
  }

  async identite(o: { nom: string; prenom?: string; dateReco: string; naissance?: string }): Promise<void> {
    await this.champ('nom').fill(o.nom);
    await this.champ('nom').press('Enter');
    if (o.prenom) {
      await this.champ('prenom').fill(o.prenom);
      await this.champ('prenom').press('Enter');
    }
    if (o.naissance) await this.champ('naissance').fill(o.naissance);
    await this.champ('dateReco').fill(o.dateReco);
  }

  async interrupteur(libelle: string): Promise<void> {
    await this.page.locator('.interrupteur', { hasText: libelle }).click();
  }
}
