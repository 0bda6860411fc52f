// The declared contract between the page and the desktop shell: every backend command, every
// shell service and every command of the store's database, once, with its arguments (the names
// and kinds of the shell's own tables) and the type of its answer. A call is typed by its name from here, so a wrong
// argument or a misread answer is a compile error, not a surprise at run time. A test holds
// this list, the shell's tables (`kermela-invoke --contract`) and the test stand-in to the
// same names: a new command is one entry here, one row in the shell's table, one in the stand-in.

/** A file-dialog filter, as the shell reads it. */
export interface FiltreFichier {
  nom: string;
  extensions: string[];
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

/** The outcome of a call: its answer, or the reason it failed (the shell's error text, or a
 *  code such as `HORS_SHELL`). Callers must look at `ok` before they can reach the answer. */
export type Resultat<T> = { ok: true; valeur: T } | { ok: false; erreur: string };

/** The kinds of argument the shell's tables check (the names their dump uses). */
interface TypesArgument {
  text: string;
  optional_text: string | null;
  bytes: Uint8Array | readonly number[];
  count: number;
  optional_flag: boolean | null;
  optional_texts: readonly string[] | null;
  optional_filters: readonly FiltreFichier[] | null;
  text_pairs: readonly (readonly [string, string])[];
}
export type GenreArgument = keyof TypesArgument;

export interface Argument {
  readonly genre: GenreArgument;
  /** A bounded list: the most items the shell accepts. */
  readonly max?: number;
}

type Arguments = Readonly<Record<string, Argument>>;

export interface Declaration<A extends Arguments = Arguments, R = unknown> {
  readonly args: A;
  /** Type only: the answer's type travels in the declaration, never a value. */
  readonly reponse?: R;
}

const texte = { genre: 'text' } as const;
const texteOptionnel = { genre: 'optional_text' } as const;
const octets = { genre: 'bytes' } as const;
const nombre = { genre: 'count' } as const;
const drapeau = { genre: 'optional_flag' } as const;
const filtres = { genre: 'optional_filters' } as const;
const textes = <M extends number>(max: M) => ({ genre: 'optional_texts', max }) as const;
const textesSansLimite = { genre: 'optional_texts' } as const;
const paires = { genre: 'text_pairs' } as const;

/** One entry: its arguments, and its answer's type as the type argument. */
const rend =
  <R>() =>
  <A extends Arguments>(args: A): Declaration<A, R> => ({ args });

const dossierCoffre = { sousDossier: texte, racine: texteOptionnel } as const;
const documentCoffre = { sousDossier: texte, nom: texte, racine: texteOptionnel } as const;

/** The backend commands (the same on every platform). */
export const COMMANDES = {
  chemin_coffre: rend<string>()(dossierCoffre),
  ouvrir_coffre: rend<null>()(dossierCoffre),
  lister_documents_coffre: rend<string[]>()(dossierCoffre),
  lire_document_coffre: rend<Uint8Array>()(documentCoffre),
  ecrire_document_coffre: rend<null>()({ sousDossier: texte, nom: texte, octets, racine: texteOptionnel }),
  /** The name actually given in the folder. */
  importer_document: rend<string>()({ source: texte, sousDossier: texte, nomCible: texte, racine: texteOptionnel }),
  ouvrir_document: rend<null>()(documentCoffre),
  corbeille_document: rend<null>()(documentCoffre),
  renommer_coffre: rend<null>()({ ancien: texte, nouveau: texte, racine: texteOptionnel }),
  migrer_coffre_par_id: rend<null>()({ id: texte, cleCible: texte, ancienLibelle: texteOptionnel, racine: texteOptionnel }),
  retrouver_coffres: rend<string[]>()({}),
  /** The number of generations removed. */
  elaguer_generations: rend<number>()({ dossier: texte, prefixe: texte, garderRecentes: nombre, garderJours: nombre }),
  ecrire_fichier: rend<null>()({ chemin: texte, octets }),
  ouvrir_lien: rend<null>()({ url: texte }),
  lire_espace_durable: rend<string | null>()({}),
  ecrire_espace_durable: rend<null>()({ contenu: texte }),
} as const;

/** The services of the desktop window itself: dialogs, boxes, PDF printouts, the close request. */
export const SERVICES = {
  /** The chosen paths; null when cancelled. */
  'shell:choisir_fichiers': rend<string[] | null>()({
    dossier: drapeau,
    multiple: drapeau,
    titre: texteOptionnel,
    filtres,
    cheminParDefaut: texteOptionnel,
  }),
  'shell:choisir_enregistrement': rend<string | null>()({ titre: texteOptionnel, filtres, cheminParDefaut: texteOptionnel }),
  /** The index (0-based) of the button pressed. */
  'shell:boite_message': rend<number>()({ texte, titre: texteOptionnel, genre: texteOptionnel, boutons: textes(3) }),
  'shell:ecrire_fichier_texte': rend<null>()({ chemin: texte, texte }),
  'shell:intercepter_fermeture': rend<null>()({ actif: drapeau }),
  'shell:detruire_fenetre': rend<null>()({}),
  /** An A4 PDF of the page as it prints, or of the complete HTML document `balisage`. */
  'shell:imprimer_pdf': rend<Uint8Array>()({ balisage: texteOptionnel }),
  'shell:infos_application': rend<{ nom: string; version: string }>()({}),
  'shell:etat_fenetre': rend<EtatFenetre>()({}),
  /** The interface language shown (a language tag): the web engine draws date fields in it. */
  'shell:langue_interface': rend<null>()({ code: texte }),
} as const;

/** What the store's database holds: every key with its text, in the order keys were first
 *  written, and whether the one-time copy of the older media has been made. */
export interface ContenuMagasin {
  entrees: [string, string][];
  migre: boolean;
}

/** The store's database in the desktop shell: read whole, write one batch as one transaction
 *  (its removals with it), and the one-time copy of the older media (the count added). */
export const MAGASIN = {
  'magasin:lire_tout': rend<ContenuMagasin>()({}),
  'magasin:ecrire_lot': rend<null>()({ ecritures: paires, retraits: textesSansLimite }),
  'magasin:migrer': rend<number>()({ entrees: paires }),
} as const;

export const CONTRAT = { ...COMMANDES, ...SERVICES, ...MAGASIN };

/**
 * What a host may or may not offer beyond answering the calls above. A screen or a workflow asks
 * the host about the one capability it needs, never which host it runs in: the desktop shell,
 * the web edition's browser host and the plain browser each answer for themselves, and what a
 * host cannot offer is worded as unavailable where it is asked.
 */
export const CAPACITES = {
  /** A document vault: one folder per case file, with the vault commands above. */
  coffre: 'vault',
  /** The vault is a folder of the computer the system's file manager opens (`ouvrir_coffre`),
   *  where the person may put files by hand. */
  gestionnaireFichiers: 'file-manager',
  /** A removed document goes to the system's trash, where it can be taken back. */
  corbeille: 'trash',
  /** A save dialog gives a path that the host then writes (`shell:choisir_enregistrement`). */
  dialogueEnregistrement: 'save-dialog',
  /** A folder dialog gives a folder that the host can write into (`shell:choisir_fichiers`). */
  choixDossier: 'folder-dialog',
  /** Files are handed to the person as downloads of the browser. */
  telechargement: 'download',
  /** Dated backup generations written into a folder and pruned (`elaguer_generations`). */
  sauvegardes: 'backups',
  /** The host prints the page, or a built document, to PDF itself (`shell:imprimer_pdf`). */
  impressionPdf: 'print-pdf',
  /** The window's close request is held until the page has done its closing work. */
  fermeture: 'close-request',
  /** The store's database (`magasin:*`). */
  baseLocale: 'store-database',
  /** The durable copy of the store kept in a file of the host (`*_espace_durable`). */
  espaceDurable: 'durable-space',
} as const;
export type Capacite = keyof typeof CAPACITES;

/** The error of a call a host does not offer (a code: the caller words it from the tables). */
export const INDISPONIBLE = 'indisponible';
export type Contrat = typeof CONTRAT;
export type NomAppel = keyof Contrat;

type ArgsDeclares<N extends NomAppel> = Contrat[N]['args'];
type Facultatifs<A extends Arguments> = { [K in keyof A]: A[K]['genre'] extends `optional_${string}` ? K : never }[keyof A];
type Valeur<G extends Argument> = TypesArgument[G['genre']];
type Exacts<A extends Arguments> = { [K in Exclude<keyof A, Facultatifs<A>>]: Valeur<A[K]> } & {
  [K in Facultatifs<A>]?: Valeur<A[K]>;
};

/** The arguments of a call, by its name (optional ones may be left out). */
export type ArgsDe<N extends NomAppel> = Exacts<ArgsDeclares<N>>;
/** The answer of a call, by its name. */
export type ReponseDe<N extends NomAppel> = Exclude<Contrat[N]['reponse'], undefined>;

/** Calls a command or a service by name; a failure comes back as a value, never thrown. */
export type Appeler = <N extends NomAppel>(nom: N, args: ArgsDe<N>) => Promise<Resultat<ReponseDe<N>>>;
