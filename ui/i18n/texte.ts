// Builds a text by key without looking it up: the layers below the screens (store, session)
// hand texts up this way, and the screens translate them with the one lookup.
import type { ClePluriel, CleTraduction, Texte, Valeurs } from './types';

/** The keys are checked against the French table at compile time. */
export function texte(cle: CleTraduction, valeurs?: Valeurs): Texte {
  return valeurs ? { cle, valeurs } : { cle };
}

/** A count's text: the form of the plural group that the count needs, in the language shown. */
export function textePluriel(cle: ClePluriel, compte: number, valeurs?: Valeurs): Texte {
  return { cle, compte, valeurs };
}
