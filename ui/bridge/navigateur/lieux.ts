// The places of the browser host, written as paths so that they travel through the contract
// and the store like the desktop's: "prive:/orvane/documents/…" inside the site's private file
// system (which no file manager shows), "dossier:<key>:<name>/…" inside a folder the person
// chose, whose handle is kept under <key>.
import type { CheminAffiche } from '../hote';
import { descendre, type Repertoire } from './fichiers';

export const PRIVE = 'prive:';
export const DOSSIER = 'dossier:';

/** Where the vault and the backups go when the person chose no folder (the desktop's layout). */
export const RACINE_COFFRE_PRIVEE = `${PRIVE}/orvane/documents`;
export const SAUVEGARDES_PRIVEES = `${PRIVE}/orvane/sauvegardes`;

/** What the browser host reaches: its private file system and the chosen folders. */
export interface Systeme {
  prive(): Promise<Repertoire>;
  /** The chosen folder kept under `cle`, once the person allows writing there; null otherwise. */
  dossier(cle: string): Promise<Repertoire | null>;
  /** Every folder the person chose, by key and name. */
  dossiersConnus(): Promise<{ cle: string; nom: string }[]>;
}

export type Lieu =
  | { genre: 'prive'; segments: string[] }
  | { genre: 'dossier'; cle: string; nom: string; segments: string[] };

const segmentsDe = (reste: string) => reste.split('/').filter((s) => s !== '' && s !== '.');

/** The place a path names, or null for a path of no place of this host (a desktop path, say). */
export function analyserChemin(chemin: string): Lieu | null {
  const c = chemin.trim();
  let segments: string[];
  if (c.startsWith(PRIVE)) {
    segments = segmentsDe(c.slice(PRIVE.length));
    return segments.includes('..') ? null : { genre: 'prive', segments };
  }
  if (!c.startsWith(DOSSIER)) return null;
  const m = /^([a-z0-9]+):([^/]*)(\/.*)?$/.exec(c.slice(DOSSIER.length));
  if (!m) return null;
  segments = segmentsDe(m[3] ?? '');
  return segments.includes('..') ? null : { genre: 'dossier', cle: m[1], nom: m[2], segments };
}

export function ecrireChemin(l: Lieu): string {
  const suite = l.segments.map((s) => `/${s}`).join('');
  return l.genre === 'prive' ? `${PRIVE}${suite || '/'}` : `${DOSSIER}${l.cle}:${l.nom}${suite}`;
}

export const enfant = (l: Lieu, ...noms: string[]): Lieu => ({ ...l, segments: [...l.segments, ...noms] });

export function afficherChemin(chemin: string): CheminAffiche {
  const l = analyserChemin(chemin);
  if (!l) return { texte: chemin, prive: false };
  if (l.genre === 'prive') return { texte: l.segments.join('/'), prive: true };
  return { texte: [l.nom, ...l.segments].join('/'), prive: false };
}

export class LieuInaccessible extends Error {}

/** The folder at a place, created when asked; null when it does not exist. */
export async function ouvrirLieu(s: Systeme, l: Lieu, creer = false): Promise<Repertoire | null> {
  const base = l.genre === 'prive' ? await s.prive() : await s.dossier(l.cle);
  if (!base) throw new LieuInaccessible(`The folder « ${l.genre === 'dossier' ? l.nom : ''} » cannot be reached: choose it again.`);
  return descendre(base, l.segments, creer);
}
