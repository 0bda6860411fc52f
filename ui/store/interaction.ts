// Questions and messages of the persistence layer: the shell's native message box
// titled with the brand name, else the web view's own alert and confirm.

import { boiteMessage } from '../bridge';
import { nomMarque } from './textes';

type Fenetre = { alert?: (t: string) => void; confirm?: (t: string) => boolean };

/**
 * Asks a yes/no question with the caller's button labels; true for the first button.
 * When no box can be shown the answer is `parDefaut` (a refusal unless stated).
 */
export type Demander = (titre: string, message: string, oui: string, non: string) => Promise<boolean>;

export const demanderParDefaut: Demander = async (titre, message, oui, non) => {
  try {
    return (await boiteMessage(message, { titre, genre: 'warning', boutons: [oui, non] })) === 0;
  } catch {
    try {
      const g = globalThis as Fenetre;
      return g.confirm ? g.confirm(`${titre}\n\n${message}`) : false;
    } catch {
      return false;
    }
  }
};

export type Informer = (texte: string, o?: { titre?: string; genre?: 'info' | 'warning' | 'error' }) => Promise<void>;

export const informerParDefaut: Informer = async (texte, o = {}) => {
  try {
    await boiteMessage(texte, { titre: o.titre ?? nomMarque(), genre: o.genre ?? 'info' });
  } catch {
    try {
      (globalThis as Fenetre).alert?.(texte);
    } catch {
      /* nothing more can be shown */
    }
  }
};
