// Follow-up notes: dated free texts, typically written by a social worker,
// kept newest first in the profile.
import { texteDateLocale } from './formats';
import { nouvelIdNote } from './ids';
import { estObjet, tableau } from './lecture';
import type { NoteSuivi, Profil } from './types';

/**
 * A new empty note at the top, dated with the local day: a note written at
 * 00:30 in France belongs to that day, not to the UTC one still running.
 */
export function ajouterNote(profil: Profil, maintenant: Date): Profil {
  const note: NoteSuivi = { id: nouvelIdNote(maintenant), date: texteDateLocale(maintenant), auteur: '', texte: '' };
  return { ...profil, suiviSocial: [note, ...tableau<NoteSuivi>(profil.suiviSocial)] };
}

export function modifierNote(
  profil: Profil, id: string, champs: Partial<Pick<NoteSuivi, 'date' | 'auteur' | 'texte'>>,
): Profil {
  return {
    ...profil,
    suiviSocial: tableau<NoteSuivi>(profil.suiviSocial).map((n) => (estObjet(n) && n.id === id ? { ...n, ...champs } : n)),
  };
}

export function supprimerNote(profil: Profil, id: string): Profil {
  return { ...profil, suiviSocial: tableau<NoteSuivi>(profil.suiviSocial).filter((n) => !estObjet(n) || n.id !== id) };
}
