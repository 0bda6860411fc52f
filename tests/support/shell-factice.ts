// A stand-in for the desktop shell in unit tests: an in-memory vault, written files, the
// durable space and scripted dialogs and boxes, behind the `Shell` port the store and the
// session take (the port and the vault calls are the real ones of ui/bridge, over the
// stand-in's commands). With `dansLeShell` false it answers as a plain browser does: downloads,
// no vault, no dialogs of its own.
// It imitates every command and service of the page's contract, each with the arguments it
// reads; a test holds these to the contract and to the shell's own tables.
// Each test makes its own with `creerShellFactice()`.

import type { BaseFactice } from './base-factice';
import {
  CAPACITES_BUREAU,
  CAPACITES_SIMPLES,
  INDISPONIBLE,
  portDe,
  type Appeler,
  type ArgsDe,
  type Capacite,
  type NomAppel,
  type ReponseDe,
  type Resultat,
  type Shell,
} from '../../ui/bridge';

/** One imitated call: the arguments it reads and what it does (a thrown text is its failure). */
export interface Imitation<N extends NomAppel> {
  args: readonly (keyof ArgsDe<N> & string)[];
  faire(a: ArgsDe<N>): ReponseDe<N> | Promise<ReponseDe<N>>;
}
export type Imitations = { [N in NomAppel]: Imitation<N> };

export interface BoiteVue {
  texte: string;
  titre?: string;
  genre?: string;
  boutons?: string[];
}

export interface ShellFactice {
  /** False: the stand-in answers as a plain browser (its capabilities, and its calls). */
  dansLeShell: boolean;
  /** The capabilities offered, when a test states them itself (a browser host, say). */
  capacites: Set<Capacite> | null;
  /** Files handed over as downloads: name, type and content. */
  telechargements: { nom: string; type: string; contenu: string | Uint8Array }[];
  /** The browser refuses downloads (no page to download from). */
  telechargementRefuse: boolean;
  /** Where backups go without a chosen folder (a browser host's own place). */
  lieuSauvegardes: string | null;
  coffre: Map<string, Map<string, Uint8Array>>;
  /** Names that fail to read (a cloud file not on this computer). */
  illisibles: Set<string>;
  fichiers: Map<string, Uint8Array | string>;
  /** Paths (prefix match) whose write fails with this text. */
  refus: Map<string, string>;
  espaceDurable: string | null;
  /** The shell's store database; null: a shell without one (its commands are unknown). */
  base: BaseFactice | null;
  appels: { commande: string; args: Record<string, unknown> }[];
  /** Next answers of the save and open dialogs (undefined = cancel, Error = failure). */
  reponsesDialogue: (string | string[] | null | Error)[];
  /** Next button indexes of message boxes (default 0; null = no box could be shown). */
  reponsesBoite: (number | null | Error)[];
  boites: BoiteVue[];
  echecCommandes: Map<string, string>;
  /** What `shell:imprimer_pdf` was asked to print (null: the page itself), and its answer. */
  impressions: (string | null)[];
  pdfImprime: Uint8Array;
  /** The close request is held by the page. */
  fermetureInterceptee: boolean;
  gestionnairesFermeture: Set<() => void>;
  fenetreDetruite: number;
  /** The interface languages the page announced, in order. */
  languesInterface: string[];
  /** Sends the window's close request, as the user's click on the close button does. */
  demanderFermeture(): void;
  /** Hides the page, as leaving the tab or minimising the window does. */
  masquer(): void;
  /** The port handed to the store and the session. */
  port: Shell;
  /** Every command and service the stand-in answers. */
  imitations: Imitations;
}

export function creerShellFactice(): ShellFactice {
  const f: ShellFactice = {
    dansLeShell: true,
    capacites: null,
    telechargements: [],
    telechargementRefuse: false,
    lieuSauvegardes: null,
    coffre: new Map(),
    illisibles: new Set(),
    fichiers: new Map(),
    refus: new Map(),
    espaceDurable: null,
    base: null,
    appels: [],
    reponsesDialogue: [],
    reponsesBoite: [],
    boites: [],
    echecCommandes: new Map(),
    impressions: [],
    pdfImprime: new TextEncoder().encode('%PDF-1.5 factice'),
    fermetureInterceptee: false,
    gestionnairesFermeture: new Set(),
    fenetreDetruite: 0,
    languesInterface: [],
    demanderFermeture() {
      if (f.gestionnairesFermeture.size === 0) f.fenetreDetruite++;
      for (const g of [...f.gestionnairesFermeture]) g();
    },
    masquer() {
      for (const g of [...masquage]) g();
    },
    port: undefined as unknown as Shell,
    imitations: undefined as unknown as Imitations,
  };

  const masquage = new Set<() => void>();
  const dossierCoffre = (cle: string) => {
    let d = f.coffre.get(cle);
    if (!d) f.coffre.set(cle, (d = new Map()));
    return d;
  };

  function ecrireChemin(chemin: string, contenu: Uint8Array | string) {
    for (const [prefixe, erreur] of f.refus) if (chemin.startsWith(prefixe)) throw erreur;
    f.fichiers.set(chemin, contenu);
  }

  function prochainDialogue(): string | string[] | null {
    const r = f.reponsesDialogue.shift();
    if (r instanceof Error) throw r.message;
    return r ?? null;
  }

  const rien = () => null;
  // A shell built without the store's database answers its commands as unknown ones.
  const base = (nom: string): BaseFactice => {
    if (!f.base) throw `unknown command '${nom}'`;
    return f.base;
  };
  const cleDe = (a: { sousDossier: string }) => a.sousDossier;

  // Every command and service of the contract, with the arguments it reads.
  const imitations: Imitations = {
    chemin_coffre: { args: ['sousDossier', 'racine'], faire: (a) => `/home/u/Documents/Coffre/${cleDe(a)}` },
    ouvrir_coffre: { args: ['sousDossier', 'racine'], faire: rien },
    lister_documents_coffre: { args: ['sousDossier', 'racine'], faire: (a) => [...(f.coffre.get(cleDe(a))?.keys() ?? [])] },
    lire_document_coffre: {
      args: ['sousDossier', 'nom', 'racine'],
      faire: (a) => {
        const o = f.coffre.get(cleDe(a))?.get(a.nom);
        if (!o || f.illisibles.has(a.nom)) throw 'No such file or directory';
        return o.slice();
      },
    },
    ecrire_document_coffre: {
      args: ['sousDossier', 'nom', 'octets', 'racine'],
      faire: (a) => {
        dossierCoffre(cleDe(a)).set(a.nom, Uint8Array.from(a.octets));
        return null;
      },
    },
    importer_document: { args: ['source', 'sousDossier', 'nomCible', 'racine'], faire: (a) => a.nomCible },
    ouvrir_document: { args: ['sousDossier', 'nom', 'racine'], faire: rien },
    corbeille_document: { args: ['sousDossier', 'nom', 'racine'], faire: rien },
    renommer_coffre: { args: ['ancien', 'nouveau', 'racine'], faire: rien },
    migrer_coffre_par_id: { args: ['id', 'cleCible', 'ancienLibelle', 'racine'], faire: rien },
    retrouver_coffres: { args: [], faire: () => ['/home/u/Documents/Coffre'] },
    elaguer_generations: { args: ['dossier', 'prefixe', 'garderRecentes', 'garderJours'], faire: () => 0 },
    ecrire_fichier: {
      args: ['chemin', 'octets'],
      faire: (a) => {
        ecrireChemin(a.chemin, Uint8Array.from(a.octets));
        return null;
      },
    },
    ouvrir_lien: { args: ['url'], faire: rien },
    lire_espace_durable: { args: [], faire: () => f.espaceDurable },
    ecrire_espace_durable: {
      args: ['contenu'],
      faire: (a) => {
        f.espaceDurable = a.contenu;
        return null;
      },
    },
    'magasin:lire_tout': { args: [], faire: (a) => base('magasin:lire_tout').executer('magasin:lire_tout', a) },
    'magasin:ecrire_lot': {
      args: ['ecritures', 'retraits'],
      faire: (a) => base('magasin:ecrire_lot').executer('magasin:ecrire_lot', a),
    },
    'magasin:migrer': { args: ['entrees'], faire: (a) => base('magasin:migrer').executer('magasin:migrer', a) },
    'shell:choisir_fichiers': {
      args: ['dossier', 'multiple', 'titre', 'filtres', 'cheminParDefaut'],
      faire: () => {
        const r = prochainDialogue();
        return typeof r === 'string' ? [r] : r;
      },
    },
    'shell:choisir_enregistrement': {
      args: ['titre', 'filtres', 'cheminParDefaut'],
      faire: () => {
        const r = prochainDialogue();
        return Array.isArray(r) ? (r[0] ?? null) : r;
      },
    },
    'shell:boite_message': {
      args: ['texte', 'titre', 'genre', 'boutons'],
      faire: (a) => {
        // An empty list of buttons is the box's one default button: not recorded.
        const { texte, boutons, ...o } = a;
        f.boites.push({ texte, ...(o as Omit<BoiteVue, 'texte'>), ...(boutons?.length ? { boutons: [...boutons] } : {}) });
        const r = f.reponsesBoite.shift();
        if (r instanceof Error) throw r.message;
        return r ?? 0;
      },
    },
    'shell:ecrire_fichier_texte': {
      args: ['chemin', 'texte'],
      faire: (a) => {
        ecrireChemin(a.chemin, a.texte);
        return null;
      },
    },
    'shell:intercepter_fermeture': {
      args: ['actif'],
      faire: (a) => {
        f.fermetureInterceptee = a.actif ?? true;
        return null;
      },
    },
    'shell:detruire_fenetre': {
      args: [],
      faire: () => {
        f.fenetreDetruite++;
        return null;
      },
    },
    'shell:imprimer_pdf': {
      args: ['balisage'],
      faire: (a) => {
        f.impressions.push(a.balisage ?? null);
        return f.pdfImprime.slice();
      },
    },
    'shell:infos_application': { args: [], faire: () => ({ nom: 'Kermela', version: '9.9.9' }) },
    'shell:langue_interface': {
      args: ['code'],
      faire: (a) => {
        f.languesInterface.push(a.code);
        return null;
      },
    },
    'shell:etat_fenetre': {
      args: [],
      faire: () => ({ largeur: 1280, hauteur: 800, x: 0, y: 0, maximisee: false, minimisee: false, visible: true, focus: true }),
    },
  };
  f.imitations = imitations;

  /** Runs one entry as the shell's tables do: an unknown name or an argument the entry does not
   *  read is refused in the shell's words, a failure comes back as its text. */
  async function executer<N extends NomAppel>(nom: N, args: ArgsDe<N>): Promise<Resultat<ReponseDe<N>>> {
    const imitation = (imitations as unknown as Record<string, Imitation<N> | undefined>)[nom];
    if (!imitation) return { ok: false, erreur: `unknown command '${nom}'` };
    for (const [cle, v] of Object.entries(args)) {
      if (v !== undefined && !(imitation.args as readonly string[]).includes(cle))
        return { ok: false, erreur: `invalid argument '${cle}' for command '${nom}': not declared` };
    }
    const echec = f.echecCommandes.get(nom);
    if (echec !== undefined) return { ok: false, erreur: echec };
    try {
      return { ok: true, valeur: await imitation.faire(args) };
    } catch (e) {
      return { ok: false, erreur: e instanceof Error ? e.message : String(e) };
    }
  }

  /** What a plain browser answers itself; everything else is unavailable there. */
  const DU_NAVIGATEUR = new Set<string>(['shell:boite_message', 'shell:infos_application', 'shell:etat_fenetre', 'shell:langue_interface', 'ouvrir_lien']);

  const appeler: Appeler = async (nom, args) => {
    if (nom === 'shell:boite_message' && f.reponsesBoite[0] === null) {
      // no box could be shown at all (a web view without alert or confirm)
      f.reponsesBoite.shift();
      const { texte, ...o } = args as unknown as ArgsDe<"shell:boite_message">;
      f.boites.push({ texte, ...(o as Omit<BoiteVue, 'texte'>) });
      return { ok: true, valeur: null as never };
    }
    // Boxes are shown (and recorded) in a browser too, as its alert and confirm are.
    if (!f.dansLeShell && !DU_NAVIGATEUR.has(nom)) return { ok: false, erreur: INDISPONIBLE };
    if (nom !== 'shell:boite_message') f.appels.push({ commande: nom, args: { ...args } });
    return executer(nom, args);
  };

  const capacites = () => f.capacites ?? (f.dansLeShell ? CAPACITES_BUREAU : CAPACITES_SIMPLES);
  f.port = portDe({
    get capacites() {
      return capacites();
    },
    appeler,
    ecouterFermeture: (g) => {
      f.gestionnairesFermeture.add(g);
      f.fermetureInterceptee = true;
      return () => {
        f.gestionnairesFermeture.delete(g);
        f.fermetureInterceptee = f.gestionnairesFermeture.size > 0;
      };
    },
    ecouterDepot: () => () => {},
    telecharger: (nom, type, contenu) => {
      if (f.telechargementRefuse) return false;
      f.telechargements.push({ nom, type, contenu });
      return true;
    },
    get lieuSauvegardes() {
      return f.lieuSauvegardes;
    },
    afficherChemin: (chemin) => ({ texte: chemin, prive: chemin.startsWith('prive:') }),
    ecouterMasquage: (g) => {
      masquage.add(g);
      return () => void masquage.delete(g);
    },
  });
  return f;
}
