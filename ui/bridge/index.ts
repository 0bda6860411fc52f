// The only module of the page that talks to the desktop shell. Outside the shell (a plain
// browser) every function still works: it does nothing and gives an empty result, or falls
// back to the browser's own alert/confirm. Every call is typed by its name in the contract
// (./contrat.ts) and never throws: a failure comes back as `{ ok: false, erreur }` (the shell's
// error text, or `HORS_SHELL`). It shows no text of its own: callers word failures from the
// translation tables.
import identite from '../../identity.json';
import { appelerShell, descripteurShell } from './transport';
import { creerCoffre, type AppelsShell, type Coffre } from './coffre';
import type { Appeler, EtatFenetre, FiltreFichier, ReponseDe, NomAppel, Resultat } from './contrat';

export { creerCoffre, type AppelsShell, type Coffre } from './coffre';
export {
  COMMANDES,
  SERVICES,
  MAGASIN,
  CONTRAT,
  type ContenuMagasin,
  type Appeler,
  type ArgsDe,
  type Declaration,
  type EtatFenetre,
  type FiltreFichier,
  type NomAppel,
  type ReponseDe,
  type Resultat,
} from './contrat';

/** The error of a call made outside the desktop shell (a code, never shown as such). */
export const HORS_SHELL = 'hors-shell';
const NOM = identite.nom;
const VERSION = identite.version;

/** Events the shell dispatches on `window` (besides the menu's `app:*` events). */
export const EVENEMENT_FERMETURE = 'kermela:fermeture';
export const EVENEMENT_DEPOT = 'kermela:depot';

export function dansLeShell(): boolean {
  return descripteurShell() !== undefined;
}

/** Whether the engine draws backdrop blurs (everywhere but a shell painting without composition). */
export function flouArrierePlanDessine(): boolean {
  return descripteurShell()?.flou !== false;
}

/** Calls a command or a service by its name in the contract. Outside the shell: `HORS_SHELL`. */
export const appeler: Appeler = async <N extends NomAppel>(nom: N, args: object) => {
  const d = descripteurShell();
  if (!d) return { ok: false, erreur: HORS_SHELL };
  return (await appelerShell(d, nom, args)) as Resultat<ReponseDe<N>>;
};

const rien = <T>(r: Resultat<T>): Resultat<void> => (r.ok ? { ok: true, valeur: undefined } : r);

/** Native open dialog: the chosen paths, or null when cancelled (always null outside the shell). */
export async function choisirFichiers(o: {
  dossier?: boolean;
  multiple?: boolean;
  titre?: string;
  filtres?: FiltreFichier[];
  cheminParDefaut?: string;
}): Promise<Resultat<string[] | null>> {
  if (!dansLeShell()) return { ok: true, valeur: null };
  return appeler('shell:choisir_fichiers', {
    dossier: o.dossier ?? false,
    multiple: o.multiple ?? false,
    titre: o.titre ?? null,
    filtres: o.filtres ?? [],
    cheminParDefaut: o.cheminParDefaut ?? null,
  });
}

/** Native save dialog: the chosen path, or null when cancelled (always null outside the shell). */
export async function choisirEnregistrement(o: {
  titre?: string;
  cheminParDefaut?: string;
  filtres?: FiltreFichier[];
}): Promise<Resultat<string | null>> {
  if (!dansLeShell()) return { ok: true, valeur: null };
  return appeler('shell:choisir_enregistrement', {
    titre: o.titre ?? null,
    filtres: o.filtres ?? [],
    cheminParDefaut: o.cheminParDefaut ?? null,
  });
}

export type GenreBoite = 'info' | 'warning' | 'error';

/** Index (0-based) of the button pressed. Outside the shell: alert for one button (→ 0),
 *  confirm otherwise (OK → 0, cancel → the last button). Null when no box could be shown at
 *  all (a web view without alert or confirm): the caller then takes its own default answer,
 *  as it does for a box the shell failed to show. */
export async function boiteMessage(
  texte: string,
  o: { titre?: string; genre?: GenreBoite; boutons?: string[] } = {},
): Promise<Resultat<number | null>> {
  const boutons = o.boutons ?? [];
  if (dansLeShell()) {
    return appeler('shell:boite_message', {
      texte,
      titre: o.titre ?? NOM,
      genre: o.genre ?? 'info',
      boutons,
    });
  }
  const g = globalThis as { alert?: (t: string) => void; confirm?: (t: string) => boolean };
  const dernier = Math.max(0, boutons.length - 1);
  const choix = ((): number | null => {
    try {
      if (boutons.length < 2) {
        if (!g.alert) return null;
        g.alert(texte);
        return 0;
      }
      if (!g.confirm) return null;
      return g.confirm(o.titre ? `${o.titre}\n\n${texte}` : texte) ? 0 : dernier;
    } catch {
      return null;
    }
  })();
  return { ok: true, valeur: choix };
}

/** Writes a UTF-8 text file; the shell refuses any path outside the home folder. */
export async function ecrireFichierTexte(chemin: string, texte: string): Promise<Resultat<void>> {
  return rien(await appeler('shell:ecrire_fichier_texte', { chemin, texte }));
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
    void appeler('shell:intercepter_fermeture', { actif: true });
  }
  let actif = true;
  return () => {
    if (!actif) return;
    actif = false;
    gestionnairesFermeture.delete(gestionnaire);
    if (gestionnairesFermeture.size === 0) {
      window.removeEventListener(EVENEMENT_FERMETURE, surEvenementFermeture);
      void appeler('shell:intercepter_fermeture', { actif: false });
    }
  };
}

export async function detruireFenetre(): Promise<Resultat<void>> {
  if (!dansLeShell()) return { ok: true, valeur: undefined };
  return rien(await appeler('shell:detruire_fenetre', {}));
}

export async function infosApplication(): Promise<Resultat<{ nom: string; version: string }>> {
  if (!dansLeShell()) return { ok: true, valeur: { nom: NOM, version: VERSION } };
  return appeler('shell:infos_application', {});
}

export async function etatFenetre(): Promise<Resultat<EtatFenetre>> {
  if (!dansLeShell()) {
    const w = globalThis as unknown as Partial<Window>;
    const doc = (globalThis as { document?: Document }).document;
    return {
      ok: true,
      valeur: {
        largeur: w.innerWidth ?? 0,
        hauteur: w.innerHeight ?? 0,
        x: w.screenX ?? 0,
        y: w.screenY ?? 0,
        maximisee: false,
        minimisee: false,
        visible: doc ? doc.visibilityState === 'visible' : false,
        focus: doc ? doc.hasFocus() : false,
      },
    };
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

let langueMoteur = '';
const ecouteursMoteur = new Set<() => void>();

/** The language the web engine draws date fields in, once it has taken it ('' before). */
export function langueDuMoteur(): string {
  return langueMoteur;
}

/** Told each time the web engine has taken a new language. */
export function abonnerLangueMoteur(ecouteur: () => void): () => void {
  ecouteursMoteur.add(ecouteur);
  return () => {
    ecouteursMoteur.delete(ecouteur);
  };
}

/**
 * Tells the desktop shell the interface language shown, so that the web engine draws date
 * fields in it (it follows neither the page's lang nor the interface otherwise); the listeners
 * hear of it once the engine has it. In a plain browser there is nothing to tell.
 */
export async function annoncerLangue(code: string): Promise<Resultat<void>> {
  const r: Resultat<void> = dansLeShell() ? rien(await appeler('shell:langue_interface', { code })) : { ok: true, valeur: undefined };
  langueMoteur = code;
  for (const e of [...ecouteursMoteur]) e();
  return r;
}

/** Opens a web, mail or telephone link outside the application window. */
export async function ouvrirLien(url: string): Promise<Resultat<void>> {
  if (!dansLeShell()) {
    (globalThis as { open?: (u: string, t: string, f: string) => unknown }).open?.(url, '_blank', 'noopener');
    return { ok: true, valeur: undefined };
  }
  return rien(await appeler('ouvrir_lien', { url }));
}

/**
 * The shell as the rest of the page receives it: the workflows of the store and the session
 * take this as an argument, so a test hands them a stand-in (tests/support/shell-factice.ts).
 */
export interface Shell extends AppelsShell {
  choisirFichiers: typeof choisirFichiers;
  choisirEnregistrement: typeof choisirEnregistrement;
  boiteMessage: typeof boiteMessage;
  ecrireFichierTexte: typeof ecrireFichierTexte;
  surDemandeFermeture: typeof surDemandeFermeture;
  detruireFenetre: typeof detruireFenetre;
  coffre: Coffre;
}

const appelsReels: AppelsShell = { dansLeShell, appeler };

/** The real desktop shell (or, in a plain browser, its empty stand-ins). */
export const shellReel: Shell = {
  ...appelsReels,
  choisirFichiers,
  choisirEnregistrement,
  boiteMessage,
  ecrireFichierTexte,
  surDemandeFermeture,
  detruireFenetre,
  coffre: creerCoffre(appelsReels),
};
