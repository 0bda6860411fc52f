// Driving the frame inside the real desktop shell, through the shell's control seam:
// small page scripts that click and type the way React sees a person do it.
import { copyFileSync } from 'node:fs';
import path from 'node:path';
import type { Shell } from '../support/shell';
import { chargerPont, viderPage } from '../support/pont';
import { AVERTISSEMENT_ACCEPTE } from './dossiers';

const OUTILS = `
  const bouton = (texte) => [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === texte);
  const cliquer = (texte) => { const b = bouton(texte); if (!b) throw new Error('no button ' + texte); b.click(); };
  const saisir = (sel, v) => {
    const el = document.querySelector(sel);
    if (!el) throw new Error('no field ' + sel);
    Object.getOwnPropertyDescriptor(Object.getPrototypeOf(el), 'value').set.call(el, v);
    el.dispatchEvent(new Event('input', { bubbles: true }));
    el.dispatchEvent(new FocusEvent('focusout', { bubbles: true }));
  };
  const texte = (sel) => document.querySelector(sel)?.textContent ?? null;
`;

export class Bureau {
  constructor(readonly shell: Shell) {}

  /** Runs page code with the helpers `bouton`, `cliquer`, `saisir` and `texte` in scope. */
  page<T = unknown>(code: string): Promise<T> {
    return this.shell.script<T>(OUTILS + code);
  }

  attendrePage(condition: string, delai = 20_000): Promise<void> {
    return this.shell.attendre(async () => (await this.page<boolean>(`return !!(${condition})`)) === true, delai);
  }

  async attendreCadre(): Promise<void> {
    await this.attendrePage(`document.querySelector('.barre-haut')`);
  }

  /** A first start: the frame, the end of the opening, then the start-up warning accepted. */
  async accepterAvertissement(): Promise<void> {
    await this.attendreCadre();
    await this.attendrePage(`!document.getElementById('ov-ouverture')`, 15_000);
    await this.page(`cliquer("J'ai lu et j'accepte les CGU/CGV"); return true`);
  }

  /** Chooses the case file's tab labelled `nom` (in the language shown). */
  async ouvrirOnglet(nom: string): Promise<void> {
    await this.page(`[...document.querySelectorAll('[role="tab"]')].find((x) => x.textContent.trim() === ${JSON.stringify(nom)}).click(); return true`);
  }

  async etape(): Promise<string> {
    return (await this.page<string>(`return texte('.onb-ligne')`)) ?? '';
  }

  async continuer(): Promise<void> {
    const avant = await this.etape();
    await this.page(`cliquer(bouton('Terminer ✓') ? 'Terminer ✓' : 'Continuer →'); return true`);
    if (!avant.includes('Étape 5 / 5') && !avant.includes('Étape 6 / 6')) {
      await this.attendrePage(`texte('.onb-ligne') !== ${JSON.stringify(avant)}`);
    }
  }

  /** Creates a case file through the onboarding with a name, a recognition date and a ceiling. */
  async creer(nom: string, prenom: string): Promise<void> {
    await this.page(`cliquer(bouton('+ Nouveau') ? '+ Nouveau' : '+ Nouveau dossier'); return true`);
    await this.attendrePage(`document.querySelector('input[name="nom"]')`);
    await this.page(`saisir('input[name="nom"]', ${JSON.stringify(nom)}); saisir('input[name="prenom"]', ${JSON.stringify(prenom)});
      saisir('input[name="dateReco"]', '2019-03-01'); return true`);
    await this.continuer();
    await this.continuer();
    await this.continuer();
    await this.page(`saisir('input[name="smc"]', '22200'); return true`);
    await this.continuer();
    await this.continuer();
  }

  /** Opens the payment form from the entry tab, picks a source and types the gross amount. */
  async remplirPaiement(source: string, brut: string): Promise<void> {
    await this.ouvrirOnglet('Saisie');
    await this.attendrePage(`bouton('Rapide')`);
    await this.page(`cliquer('Rapide'); cliquer("J'ai reçu un paiement"); return true`);
    await this.attendrePage(`document.querySelector('.sai-formulaire')`);
    await this.page(`[...document.querySelectorAll('.sai-puce')].find((x) => x.textContent.includes(${JSON.stringify(source)})).click(); return true`);
    await this.page(`saisir('input[aria-label="Brut"]', ${JSON.stringify(brut)}); return true`);
  }

  /**
   * A fresh start for one test: from a page of the same origin without the application (so that
   * leaving the application cannot write its state back), the store emptied and given `contenu`,
   * then the application loaded again.
   */
  async repartir(contenu: Record<string, string>): Promise<void> {
    await viderPage(this.shell);
    await chargerPont(this.shell);
    // The settings the page keeps in the web view's store (warning, language), and the whole
    // content of the store's medium: the shell's database, replaced through its commands.
    await this.shell.script(`localStorage.clear();
      const c = ${JSON.stringify(contenu)};
      for (const k of Object.keys(c)) localStorage.setItem(k, c[k]);
      const sur = (r) => { if (!r.ok) throw new Error(r.erreur); return r.valeur; };
      const t = sur(await pont.appeler('magasin:lire_tout', {}));
      if (!t.migre) sur(await pont.appeler('magasin:migrer', { entrees: [] }));
      sur(await pont.appeler('magasin:ecrire_lot', {
        ecritures: Object.entries(c), retraits: t.entrees.map((e) => e[0]).filter((k) => !(k in c)) }));
      // Leaves once this script has answered, so the answer is not lost with the page.
      setTimeout(() => { location.href = '/index.html'; }, 0); return true`);
    await this.attendreCadre();
  }

  /** A fresh start with the warning accepted, on demonstration 0 ("Voir une démo"). */
  async repartirSurDemo(): Promise<void> {
    await this.repartir(AVERTISSEMENT_ACCEPTE);
    await this.attendrePage(`bouton('Voir une démo')`);
    await this.page(`cliquer('Voir une démo'); return true`);
    await this.attendrePage(`document.querySelector('.entete')`);
  }

  /** The text the store's medium (the shell's database) holds under `cle`, null when none. */
  async valeurStockee(cle: string): Promise<string | null> {
    await chargerPont(this.shell);
    return this.shell.script<string | null>(`const t = await pont.appeler('magasin:lire_tout', {});
      if (!t.ok) throw new Error(t.erreur);
      const e = t.valeur.entrees.find((x) => x[0] === ${JSON.stringify(cle)}); return e ? e[1] : null;`);
  }

  /** Resolves once the web view has drawn two more frames: what changed is on screen. */
  async peinte(): Promise<void> {
    await this.page(`await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))); return true`);
  }

  async capture(chemin: string): Promise<void> {
    await this.shell.faire({ op: 'capture', chemin });
  }

  /**
   * The window as last painted, once what changed is drawn, saved as `nom`.png in `dossier` (a
   * test user's folder) and copied to the folder KERMELA_CAPTURES names, when set.
   */
  async captureNommee(dossier: string, nom: string): Promise<void> {
    await this.peinte();
    const png = path.join(dossier, `${nom}.png`);
    await this.capture(png);
    const captures = process.env.KERMELA_CAPTURES;
    if (captures) copyFileSync(png, path.join(captures, `${nom}.png`));
  }
}
