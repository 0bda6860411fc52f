// What the store's workflows need from outside, handed to them as arguments: the local store,
// the shell, a way to ask a question and to tell something, and the clock. The session wires
// the real ones; a test hands stand-ins (tests/support).

import type { GenreBoite, Shell } from '../bridge';
import type { Message, Texte } from '../i18n/types';
import type { Magasin } from './magasin';

export interface Question {
  titre: Texte;
  message: Message;
  oui: Texte;
  non: Texte;
  /** The answer when no box can be shown at all (a refusal unless stated). */
  defaut?: boolean;
}

/** Asks a yes/no question; true for the first button. */
export type Demander = (q: Question) => Promise<boolean>;

/** Tells something in a box; the title is the brand name unless given. */
export type Informer = (message: Message, o?: { titre?: Texte; genre?: GenreBoite }) => Promise<void>;

export interface Ports {
  magasin: Magasin;
  shell: Shell;
  demander: Demander;
  informer: Informer;
  maintenant: () => Date;
  /** The application version written into export files. */
  version: string;
  /** The one lookup, for the few texts handed to the shell as they are (dialog titles, filters). */
  traduire: (m: Message) => string;
}
