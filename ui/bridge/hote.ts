// A host: what answers the page's contract. The desktop shell answers it over its bridge; in the
// web edition a browser host answers the same names itself (its vault and backups on the
// browser's own file system); a plain browser (the page opened from a file server, as the
// end-to-end tests do) answers with what a browser alone can do. Each host states the
// capabilities it offers; the rest of the page receives the host as the `Shell` port below and
// asks it about one capability at a time, never about which host it is.
import identite from '../../identity.json';
import { creerCoffre, type Coffre } from './coffre';
import {
  INDISPONIBLE,
  type Appeler,
  type ArgsDe,
  type Capacite,
  type EtatFenetre,
  type FiltreFichier,
  type NomAppel,
  type ReponseDe,
  type Resultat,
} from './contrat';

export type EvenementDepot = { type: 'enter' | 'over' | 'leave' } | { type: 'drop'; chemins: string[] };

/** How a place of a host reads for a person: its text, and whether it lies inside the browser's
 *  private storage of this site (which no file manager shows). */
export interface CheminAffiche {
  texte: string;
  prive: boolean;
}

export interface Hote {
  readonly capacites: ReadonlySet<Capacite>;
  /** Every call of the contract; what the host does not offer answers `INDISPONIBLE`. */
  appeler: Appeler;
  /** Held close requests (hosts with `fermeture`): called on each request. */
  ecouterFermeture(gestionnaire: () => void): () => void;
  /** Files dragged over the page and dropped on it, named by the paths `importer_document` reads. */
  ecouterDepot(cb: (e: EvenementDepot) => void): () => void;
  /** Hands bytes to the person as a download; false when it could not (hosts with `telechargement`). */
  telecharger(nom: string, type: string, contenu: string | Uint8Array): boolean;
  /** Where backups go when the person chose no folder; null when they must choose one. */
  readonly lieuSauvegardes: string | null;
  afficherChemin(chemin: string): CheminAffiche;
  /** Called when the page is hidden (another tab, the window minimised or closing). */
  ecouterMasquage(cb: () => void): () => void;
}

const rien = <T>(r: Resultat<T>): Resultat<void> => (r.ok ? { ok: true, valeur: undefined } : r);

export type GenreBoite = 'info' | 'warning' | 'error';

/** One host's answers, by name: a value, or a thrown text (or error) for a refusal. A host that
 *  does not offer a call leaves it out, and it answers `INDISPONIBLE`. */
export type Reponses = { [N in NomAppel]?: (args: ArgsDe<N>) => ReponseDe<N> | Promise<ReponseDe<N>> };

/** `appeler` over a table of answers: never throws, a failure comes back as its text. */
export function appelerParTable(table: Reponses): Appeler {
  return async (nom, args) => {
    const f = table[nom] as ((a: typeof args) => unknown) | undefined;
    if (!f) return { ok: false, erreur: INDISPONIBLE };
    try {
      return { ok: true, valeur: (await f(args)) as never };
    } catch (e) {
      return { ok: false, erreur: e instanceof Error ? e.message || e.name : String(e) };
    }
  };
}

/** The browser's own boxes: alert for one button (→ 0), confirm otherwise (OK → 0, cancel → the
 *  last button). Null when no box could be shown at all (a web view without them). */
export function boiteDuNavigateur(a: ArgsDe<'shell:boite_message'>): number | null {
  const g = globalThis as { alert?: (t: string) => void; confirm?: (t: string) => boolean };
  const boutons = a.boutons ?? [];
  const dernier = Math.max(0, boutons.length - 1);
  try {
    if (boutons.length < 2) {
      if (!g.alert) return null;
      g.alert(a.texte);
      return 0;
    }
    if (!g.confirm) return null;
    return g.confirm(a.titre ? `${a.titre}\n\n${a.texte}` : a.texte) ? 0 : dernier;
  } catch {
    return null;
  }
}

/** The window as the browser sees it (no maximised or minimised state to read). */
export function etatFenetreDuNavigateur(): EtatFenetre {
  const w = globalThis as unknown as Partial<Window>;
  const doc = (globalThis as { document?: Document }).document;
  return {
    largeur: w.innerWidth ?? 0,
    hauteur: w.innerHeight ?? 0,
    x: w.screenX ?? 0,
    y: w.screenY ?? 0,
    maximisee: false,
    minimisee: false,
    visible: doc ? doc.visibilityState === 'visible' : false,
    focus: doc ? doc.hasFocus() : false,
  };
}

/** A web, mail or telephone link in a new tab that cannot reach this page, nor learn its address. */
export function ouvrirLienDansUnOnglet(url: string): void {
  (globalThis as { open?: (u: string, t: string, f: string) => unknown }).open?.(url, '_blank', 'noopener,noreferrer');
}

/** One of this page's own files (a blob address) in a new tab that cannot reach this page;
 *  false when the browser refused to open it. */
export function ouvrirOnglet(url: string): boolean {
  const g = globalThis as { open?: (u: string, t: string, f?: string) => { opener: unknown } | null };
  if (!g.open) return false;
  const w = g.open(url, '_blank');
  if (!w) return false;
  try {
    w.opener = null;
  } catch {
    // a cross-origin window already has no way back
  }
  return true;
}

export const INFOS_APPLICATION = { nom: identite.nom, version: identite.version };

/** Listens for the page being hidden. */
export function ecouterMasquagePage(cb: () => void): () => void {
  const doc = (globalThis as { document?: Document }).document;
  if (!doc) return () => {};
  const surVisibilite = () => {
    if (doc.visibilityState === 'hidden') cb();
  };
  doc.addEventListener('visibilitychange', surVisibilite);
  return () => doc.removeEventListener('visibilitychange', surVisibilite);
}

/**
 * The host as the rest of the page receives it: the workflows of the store and the session take
 * it as an argument, so a test hands them a stand-in (tests/support/shell-factice.ts).
 */
export interface Shell {
  peut(c: Capacite): boolean;
  appeler: Appeler;
  /** Open dialog: the chosen paths, or null when cancelled or when the host has none. */
  choisirFichiers(o: {
    dossier?: boolean;
    multiple?: boolean;
    titre?: string;
    filtres?: FiltreFichier[];
    cheminParDefaut?: string;
  }): Promise<Resultat<string[] | null>>;
  /** Save dialog: the chosen path, or null when cancelled or when the host has none. */
  choisirEnregistrement(o: { titre?: string; cheminParDefaut?: string; filtres?: FiltreFichier[] }): Promise<Resultat<string | null>>;
  /** Index (0-based) of the button pressed; null when no box could be shown at all (the caller
   *  then takes its own default answer, as for a box that failed). */
  boiteMessage(texte: string, o?: { titre?: string; genre?: GenreBoite; boutons?: string[] }): Promise<Resultat<number | null>>;
  /** Writes a UTF-8 text file where a dialog of the host said. */
  ecrireFichierTexte(chemin: string, texte: string): Promise<Resultat<void>>;
  /** While at least one handler is registered, a close request only calls the handlers; the
   *  page then calls `detruireFenetre` when its closing work is done. */
  surDemandeFermeture(gestionnaire: () => void): () => void;
  detruireFenetre(): Promise<Resultat<void>>;
  /** Hands a file to the person as a download (hosts with `telechargement`). */
  telecharger(nom: string, type: string, contenu: string | Uint8Array): boolean;
  /** Where backups go when no folder was chosen (null: a folder must be chosen). */
  lieuSauvegardes(): string | null;
  afficherChemin(chemin: string): CheminAffiche;
  /** Called each time the page is hidden. */
  surMasquage(cb: () => void): () => void;
  /** Files dragged over the page and dropped on it (hosts with a vault). */
  surDepot(cb: (e: EvenementDepot) => void): () => void;
  coffre: Coffre;
}

/** The `Shell` port over a host. */
export function portDe(hote: Hote): Shell {
  const { appeler } = hote;
  const peut = (c: Capacite) => hote.capacites.has(c);
  const gestionnaires = new Set<() => void>();
  let fin: (() => void) | null = null;
  const appelerTous = () => {
    for (const g of [...gestionnaires]) {
      try {
        g();
      } catch (e) {
        console.error(e);
      }
    }
  };
  return {
    peut,
    appeler,
    async choisirFichiers(o) {
      const r = await appeler('shell:choisir_fichiers', {
        dossier: o.dossier ?? false,
        multiple: o.multiple ?? false,
        titre: o.titre ?? null,
        filtres: o.filtres ?? [],
        cheminParDefaut: o.cheminParDefaut ?? null,
      });
      return !r.ok && r.erreur === INDISPONIBLE ? { ok: true, valeur: null } : r;
    },
    async choisirEnregistrement(o) {
      const r = await appeler('shell:choisir_enregistrement', {
        titre: o.titre ?? null,
        filtres: o.filtres ?? [],
        cheminParDefaut: o.cheminParDefaut ?? null,
      });
      return !r.ok && r.erreur === INDISPONIBLE ? { ok: true, valeur: null } : r;
    },
    boiteMessage: (texte, o = {}) =>
      appeler('shell:boite_message', { texte, titre: o.titre ?? identite.nom, genre: o.genre ?? 'info', boutons: o.boutons ?? [] }),
    ecrireFichierTexte: async (chemin, texte) => rien(await appeler('shell:ecrire_fichier_texte', { chemin, texte })),
    surDemandeFermeture(gestionnaire) {
      if (!peut('fermeture')) return () => {};
      gestionnaires.add(gestionnaire);
      if (gestionnaires.size === 1) {
        fin = hote.ecouterFermeture(appelerTous);
        void appeler('shell:intercepter_fermeture', { actif: true });
      }
      let actif = true;
      return () => {
        if (!actif) return;
        actif = false;
        gestionnaires.delete(gestionnaire);
        if (gestionnaires.size === 0) {
          fin?.();
          fin = null;
          void appeler('shell:intercepter_fermeture', { actif: false });
        }
      };
    },
    async detruireFenetre() {
      if (!peut('fermeture')) return { ok: true, valeur: undefined };
      return rien(await appeler('shell:detruire_fenetre', {}));
    },
    telecharger: (nom, type, contenu) => peut('telechargement') && hote.telecharger(nom, type, contenu),
    lieuSauvegardes: () => hote.lieuSauvegardes,
    afficherChemin: (chemin) => hote.afficherChemin(chemin),
    surMasquage: (cb) => hote.ecouterMasquage(cb),
    surDepot: (cb) => (peut('coffre') ? hote.ecouterDepot(cb) : () => {}),
    coffre: creerCoffre({ peut, appeler }),
  };
}

export { INDISPONIBLE };
