// Builds a text by key without looking it up: the layers below the screens (store, session)
// hand texts up this way, and the screens translate them with the one lookup.
import type { CleTraduction, Texte, Valeurs } from './types';

/** The keys are checked against the French table at compile time. */
export function texte(cle: CleTraduction, valeurs?: Valeurs, pluriel?: number): Texte {
  if (pluriel !== undefined) return { cle, valeurs, pluriel };
  return valeurs ? { cle, valeurs } : { cle };
}
