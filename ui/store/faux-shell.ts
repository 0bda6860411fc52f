// A stand-in for the desktop shell in unit tests: an in-memory vault, written files,
// the durable space and scripted dialogs, behind the same functions as ui/bridge.
// Tests install it with vi.mock('../bridge', () => fauxBridge).

import { vi } from 'vitest';

export interface FauxShell {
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
  /** Next button indexes of message boxes (default 0). */
  reponsesBoite: (number | Error)[];
  boites: { texte: string; titre?: string; genre?: string; boutons?: string[] }[];
  echecCommandes: Map<string, string>;
}

export const shell: FauxShell = {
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
};

export function reinitialiserShell(): void {
  shell.dansLeShell = true;
  shell.coffre = new Map();
  shell.illisibles = new Set();
  shell.fichiers = new Map();
  shell.refus = new Map();
  shell.espaceDurable = null;
  shell.appels = [];
  shell.reponsesDialogue = [];
  shell.reponsesBoite = [];
  shell.boites = [];
  shell.echecCommandes = new Map();
}

const dossierCoffre = (cle: string) => {
  let d = shell.coffre.get(cle);
  if (!d) shell.coffre.set(cle, (d = new Map()));
  return d;
};

function ecrireChemin(chemin: string, contenu: Uint8Array | string) {
  for (const [prefixe, erreur] of shell.refus) if (chemin.startsWith(prefixe)) throw erreur;
  shell.fichiers.set(chemin, contenu);
}

async function invoquer(commande: string, args: Record<string, unknown> = {}): Promise<unknown> {
  shell.appels.push({ commande, args });
  if (!shell.dansLeShell) throw "Indisponible hors de l'application installée.";
  const echec = shell.echecCommandes.get(commande);
  if (echec !== undefined) throw echec;
  const cle = String(args.sousDossier ?? '');
  switch (commande) {
    case 'lister_documents_coffre':
      return [...(shell.coffre.get(cle)?.keys() ?? [])];
    case 'lire_document_coffre': {
      const nom = String(args.nom);
      const o = shell.coffre.get(cle)?.get(nom);
      if (!o || shell.illisibles.has(nom)) throw 'No such file or directory';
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
      return shell.espaceDurable;
    case 'ecrire_espace_durable':
      shell.espaceDurable = String(args.contenu);
      return null;
    default:
      throw `unknown command ${commande}`;
  }
}

function prochainDialogue(): Promise<unknown> {
  const r = shell.reponsesDialogue.shift();
  if (r instanceof Error) return Promise.reject(r.message);
  return Promise.resolve(r ?? null);
}

export const fauxBridge = {
  dansLeShell: vi.fn(() => shell.dansLeShell),
  invoquer: vi.fn(invoquer),
  choisirFichiers: vi.fn(async (o: Record<string, unknown>) => {
    shell.appels.push({ commande: 'choisirFichiers', args: o });
    if (!shell.dansLeShell) return null;
    const r = await prochainDialogue();
    return typeof r === 'string' ? [r] : r;
  }),
  choisirEnregistrement: vi.fn(async (o: Record<string, unknown>) => {
    shell.appels.push({ commande: 'choisirEnregistrement', args: o });
    if (!shell.dansLeShell) return null;
    return prochainDialogue();
  }),
  boiteMessage: vi.fn(async (texte: string, o: { titre?: string; genre?: string; boutons?: string[] } = {}) => {
    shell.boites.push({ texte, ...o });
    const r = shell.reponsesBoite.shift();
    if (r instanceof Error) throw r.message;
    return r ?? 0;
  }),
  ecrireFichierTexte: vi.fn(async (chemin: string, texte: string) => {
    ecrireChemin(chemin, texte);
  }),
};
