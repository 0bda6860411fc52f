// The only module of the page that talks to the desktop shell. Outside the shell (a plain
// browser) every function still works: it does nothing and gives an empty result, or falls
// back to the browser's own alert/confirm. It shows no text of its own: failures come back as
// values (or the shell's error text) and the callers word them from the translation tables.
import identite from '../../identity.json';
import { appelerShell, descripteurShell } from './transport';
import { creerCoffre, type AppelsShell, type Coffre } from './coffre';

export { creerCoffre, type AppelsShell, type Coffre, type Resultat } from './coffre';

/** The error of a command called outside the desktop shell (a code, never shown as such). */
export const HORS_SHELL = 'hors-shell';
const NOM = identite.nom;
const VERSION = identite.version;

/** Events the shell dispatches on `window` (besides the menu's `app:*` events). */
export const EVENEMENT_FERMETURE = 'kermela:fermeture';
export const EVENEMENT_DEPOT = 'kermela:depot';

export function dansLeShell(): boolean {
  return descripteurShell() !== undefined;
}

async function appeler<T>(commande: string, args: Record<string, unknown>): Promise<T> {
  const d = descripteurShell();
  if (!d) throw HORS_SHELL;
  return (await appelerShell(d, commande, args)) as T;
}

/** Calls a backend command by name. Rejects with the error text (a string). */
export function invoquer<T = unknown>(commande: string, args: Record<string, unknown> = {}): Promise<T> {
  return appeler<T>(commande, args);
}

export interface FiltreFichier {
  nom: string;
  extensions: string[];
}

export function choisirFichiers(o: {
  dossier?: boolean;
  multiple?: boolean;
  titre?: string;
  filtres?: FiltreFichier[];
  cheminParDefaut?: string;
}): Promise<string[] | null> {
  if (!dansLeShell()) return Promise.resolve(null);
  return appeler<string[] | null>('shell:choisir_fichiers', {
    dossier: o.dossier ?? false,
    multiple: o.multiple ?? false,
    titre: o.titre ?? null,
    filtres: o.filtres ?? [],
    cheminParDefaut: o.cheminParDefaut ?? null,
  });
}

export function choisirEnregistrement(o: {
  titre?: string;
  cheminParDefaut?: string;
  filtres?: FiltreFichier[];
}): Promise<string | null> {
  if (!dansLeShell()) return Promise.resolve(null);
  return appeler<string | null>('shell:choisir_enregistrement', {
    titre: o.titre ?? null,
    filtres: o.filtres ?? [],
    cheminParDefaut: o.cheminParDefaut ?? null,
  });
}

export type GenreBoite = 'info' | 'warning' | 'error';

/** Index (0-based) of the button pressed. Outside the shell: alert for one button (→ 0),
 *  confirm otherwise (OK → 0, cancel → the last button). Null when no box could be shown at
 *  all (a web view without alert or confirm): the caller then takes its own default answer. */
export function boiteMessage(
  texte: string,
  o: { titre?: string; genre?: GenreBoite; boutons?: string[] } = {},
): Promise<number | null> {
  const boutons = o.boutons ?? [];
  if (dansLeShell()) {
    return appeler<number>('shell:boite_message', {
      texte,
      titre: o.titre ?? NOM,
      genre: o.genre ?? 'info',
      boutons,
    });
  }
  const g = globalThis as { alert?: (t: string) => void; confirm?: (t: string) => boolean };
  const dernier = Math.max(0, boutons.length - 1);
  try {
    if (boutons.length < 2) {
      if (!g.alert) return Promise.resolve(null);
      g.alert(texte);
      return Promise.resolve(0);
    }
    if (!g.confirm) return Promise.resolve(null);
    return Promise.resolve(g.confirm(o.titre ? `${o.titre}\n\n${texte}` : texte) ? 0 : dernier);
  } catch {
    return Promise.resolve(null);
  }
}

/** Writes a UTF-8 text file; the shell refuses any path outside the home folder. */
export function ecrireFichierTexte(chemin: string, texte: string): Promise<void> {
  return appeler<null>('shell:ecrire_fichier_texte', { chemin, texte }).then(() => undefined);
}

const gestionnairesFermeture = new Set<() => void>();

function surEvenementFermeture() {
  for (const g of [...gestionnairesFermeture]) {
    try {
      g();
    } catch (e) {
      console.error(e);
    }
  }
}

/** While at least one handler is registered, closing the window only calls the handlers;
 *  the page then calls `detruireFenetre` when its closing work is done. */
export function surDemandeFermeture(gestionnaire: () => void): () => void {
  if (!dansLeShell()) return () => {};
  const premier = gestionnairesFermeture.size === 0;
  gestionnairesFermeture.add(gestionnaire);
  if (premier) {
    window.addEventListener(EVENEMENT_FERMETURE, surEvenementFermeture);
    void appeler('shell:intercepter_fermeture', { actif: true }).catch(() => {});
  }
  let actif = true;
  return () => {
    if (!actif) return;
    actif = false;
    gestionnairesFermeture.delete(gestionnaire);
    if (gestionnairesFermeture.size === 0) {
      window.removeEventListener(EVENEMENT_FERMETURE, surEvenementFermeture);
      void appeler('shell:intercepter_fermeture', { actif: false }).catch(() => {});
    }
  };
}

export function detruireFenetre(): Promise<void> {
  if (!dansLeShell()) return Promise.resolve();
  return appeler<null>('shell:detruire_fenetre', {}).then(() => undefined);
}

export function infosApplication(): Promise<{ nom: string; version: string }> {
  if (!dansLeShell()) return Promise.resolve({ nom: NOM, version: VERSION });
  return appeler('shell:infos_application', {});
}

export interface EtatFenetre {
  largeur: number;
  hauteur: number;
  x: number;
  y: number;
  maximisee: boolean;
  minimisee: boolean;
  visible: boolean;
  focus: boolean;
}

export function etatFenetre(): Promise<EtatFenetre> {
  if (!dansLeShell()) {
    const w = globalThis as unknown as Partial<Window>;
    const doc = (globalThis as { document?: Document }).document;
    return Promise.resolve({
      largeur: w.innerWidth ?? 0,
      hauteur: w.innerHeight ?? 0,
      x: w.screenX ?? 0,
      y: w.screenY ?? 0,
      maximisee: false,
      minimisee: false,
      visible: doc ? doc.visibilityState === 'visible' : false,
      focus: doc ? doc.hasFocus() : false,
    });
  }
  return appeler('shell:etat_fenetre', {});
}

export type EvenementDepot = { type: 'enter' | 'over' | 'leave' } | { type: 'drop'; chemins: string[] };

export function surGlisserDeposer(cb: (e: EvenementDepot) => void): () => void {
  if (!dansLeShell()) return () => {};
  const ecoute = (e: Event) => {
    const detail = (e as CustomEvent<EvenementDepot>).detail;
    if (detail && typeof detail.type === 'string') cb(detail);
  };
  window.addEventListener(EVENEMENT_DEPOT, ecoute);
  return () => window.removeEventListener(EVENEMENT_DEPOT, ecoute);
}

/** Opens a web, mail or telephone link outside the application window. */
export function ouvrirLien(url: string): Promise<void> {
  if (!dansLeShell()) {
    (globalThis as { open?: (u: string, t: string, f: string) => unknown }).open?.(url, '_blank', 'noopener');
    return Promise.resolve();
  }
  return invoquer<null>('ouvrir_lien', { url }).then(() => undefined);
}

/**
 * The shell as the rest of the page receives it: the workflows of the store and the session
 * take this as an argument, so a test hands them a stand-in (tests/support/shell-factice.ts).
 */
export interface Shell extends AppelsShell {
  choisirEnregistrement: typeof choisirEnregistrement;
  boiteMessage: typeof boiteMessage;
  ecrireFichierTexte: typeof ecrireFichierTexte;
  surDemandeFermeture: typeof surDemandeFermeture;
  detruireFenetre: typeof detruireFenetre;
  coffre: Coffre;
}

const appelsReels: AppelsShell = { dansLeShell, invoquer, choisirFichiers };

/** The real desktop shell (or, in a plain browser, its empty stand-ins). */
export const shellReel: Shell = {
  ...appelsReels,
  choisirEnregistrement,
  boiteMessage,
  ecrireFichierTexte,
  surDemandeFermeture,
  detruireFenetre,
  coffre: creerCoffre(appelsReels),
};
