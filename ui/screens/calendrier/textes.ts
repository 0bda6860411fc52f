// The calendar's texts come from the model as pieces: table keys with their values, or words
// written as they are (the person's own titles, separators). Drawn in the interface language.
import { t, type CleTraduction } from '../../i18n';
import type { Texte, TexteTraduit } from '../../model';

export function traduit(m: TexteTraduit): string {
  // Every key the model writes is checked against the French table by the key test.
  return t(m.cle as CleTraduction, m.valeurs);
}

export function lire(texte: Texte): string {
  return texte.map((m) => (typeof m === 'string' ? m : traduit(m))).join('');
}
