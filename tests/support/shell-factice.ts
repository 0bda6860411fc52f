// A stand-in for the desktop shell in unit tests: an in-memory vault, written files, the
// durable space and scripted dialogs and boxes, behind the `Shell` port the store and the
// session take (the vault calls are the real ones of ui/bridge, over the stand-in's commands).
// Each test makes its own with `creerShellFactice()`.

import { HORS_SHELL, creerCoffre, type AppelsShell, type FiltreFichier, type GenreBoite, type Shell } from '../../ui/bridge';

export interface BoiteVue {
  texte: string;
  titre?: string;
  genre?: string;
  boutons?: string[];
}

export interface ShellFactice {
  dansLeShell: boolean;
  coffre: Map<string, Map<string, Uint8Array>>;
  /** Names that fail to read (a cloud file not on this computer). */
  illisibles: Set<string>;
  fichiers: Map<string, Uint8Array | string>;
  /** Paths (prefix match) whose write fails with this text. */
  refus: Map<string, string>;
  espaceDurable: string | null;
  appels: { commande: string; args: Record<string, unknown> }[];
  /** Next answers of the save and open dialogs (undefined = cancel, Error = failure). */
  reponsesDialogue: (string | string[] | null | Error)[];
  /** Next button indexes of message boxes (default 0; null = no box could be shown). */
  reponsesBoite: (number | null | Error)[];
  boites: BoiteVue[];
  echecCommandes: Map<string, string>;
  /** The close request is held by the page. */
  fermetureInterceptee: boolean;
  gestionnairesFermeture: Set<() => void>;
  fenetreDetruite: number;
  /** Sends the window's close request, as the user's click on the close button does. */
  demanderFermeture(): void;
  /** The port handed to the store and the session. */
  port: Shell;
}

export function creerShellFactice(): ShellFactice {
  const f: ShellFactice = {
    dansLeShell: true,
    coffre: new Map(),
    illisibles: new Set(),
    fichiers: new Map(),
    refus: new Map(),
    espaceDurable: null,
    appels: [],
    reponsesDialogue: [],
    reponsesBoite: [],
    boites: [],
    echecCommandes: new Map(),
    fermetureInterceptee: false,
    gestionnairesFermeture: new Set(),
    fenetreDetruite: 0,
    demanderFermeture() {
      if (f.gestionnairesFermeture.size === 0) f.fenetreDetruite++;
      for (const g of [...f.gestionnairesFermeture]) g();
    },
    port: undefined as unknown as Shell,
  };

  const dossierCoffre = (cle: string) => {
    let d = f.coffre.get(cle);
    if (!d) f.coffre.set(cle, (d = new Map()));
    return d;
  };

  function ecrireChemin(chemin: string, contenu: Uint8Array | string) {
    for (const [prefixe, erreur] of f.refus) if (chemin.startsWith(prefixe)) throw erreur;
    f.fichiers.set(chemin, contenu);
  }

  async function invoquer<T = unknown>(commande: string, args: Record<string, unknown> = {}): Promise<T> {
    f.appels.push({ commande, args });
    if (!f.dansLeShell) throw HORS_SHELL;
    const echec = f.echecCommandes.get(commande);
    if (echec !== undefined) throw echec;
    const cle = String(args.sousDossier ?? '');
    const r = ((): unknown => {
      switch (commande) {
        case 'lister_documents_coffre':
          return [...(f.coffre.get(cle)?.keys() ?? [])];
        case 'lire_document_coffre': {
          const nom = String(args.nom);
          const o = f.coffre.get(cle)?.get(nom);
          if (!o || f.illisibles.has(nom)) throw 'No such file or directory';
          return [...o]; // the shell sends bytes as an array of numbers
        }
        case 'ecrire_document_coffre': {
          const o = args.octets;
          dossierCoffre(cle).set(String(args.nom), o instanceof Uint8Array ? o : Uint8Array.from(o as number[]));
          return null;
        }
        case 'ecrire_fichier':
          ecrireChemin(String(args.chemin), args.octets as Uint8Array);
          return null;
        case 'elaguer_generations':
          return 0;
        case 'migrer_coffre_par_id':
        case 'ouvrir_document':
        case 'ouvrir_coffre':
        case 'corbeille_document':
          return null;
        case 'chemin_coffre':
          return `/home/u/Documents/Coffre/${cle}`;
        case 'importer_document':
          return String(args.nomCible);
        case 'retrouver_coffres':
          return ['/home/u/Documents/Coffre'];
        case 'lire_espace_durable':
          return f.espaceDurable;
        case 'ecrire_espace_durable':
          f.espaceDurable = String(args.contenu);
          return null;
        default:
          throw `unknown command ${commande}`;
      }
    })();
    return r as T;
  }

  function prochainDialogue(): Promise<unknown> {
    const r = f.reponsesDialogue.shift();
    if (r instanceof Error) return Promise.reject(r.message);
    return Promise.resolve(r ?? null);
  }

  const appels: AppelsShell = {
    dansLeShell: () => f.dansLeShell,
    invoquer,
    choisirFichiers: async (o) => {
      f.appels.push({ commande: 'choisirFichiers', args: o as Record<string, unknown> });
      if (!f.dansLeShell) return null;
      const r = await prochainDialogue();
      return (typeof r === 'string' ? [r] : r) as string[] | null;
    },
  };

  f.port = {
    ...appels,
    choisirEnregistrement: async (o: { titre?: string; cheminParDefaut?: string; filtres?: FiltreFichier[] }) => {
      f.appels.push({ commande: 'choisirEnregistrement', args: o as Record<string, unknown> });
      if (!f.dansLeShell) return null;
      return (await prochainDialogue()) as string | null;
    },
    boiteMessage: async (texte: string, o: { titre?: string; genre?: GenreBoite; boutons?: string[] } = {}) => {
      f.boites.push({ texte, ...o });
      const r = f.reponsesBoite.shift();
      if (r instanceof Error) throw r.message;
      return r === undefined ? 0 : r;
    },
    ecrireFichierTexte: async (chemin: string, texte: string) => {
      f.appels.push({ commande: 'ecrireFichierTexte', args: { chemin } });
      if (!f.dansLeShell) throw HORS_SHELL;
      ecrireChemin(chemin, texte);
    },
    surDemandeFermeture: (g: () => void) => {
      if (!f.dansLeShell) return () => {};
      f.gestionnairesFermeture.add(g);
      f.fermetureInterceptee = true;
      return () => {
        f.gestionnairesFermeture.delete(g);
        f.fermetureInterceptee = f.gestionnairesFermeture.size > 0;
      };
    },
    detruireFenetre: async () => {
      f.fenetreDetruite++;
    },
    coffre: creerCoffre(appels),
  };
  return f;
}
