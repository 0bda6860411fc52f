// The month-and-year pickers of the invalidity periods work on month texts (YYYY-MM).
import { texteMoisDeIndex, indexMois } from '../../model';

/** A pick in one of the two lists: a month without a year takes the current year, a year without a month the current month; clearing either empties the value. */
export function choixMoisTexte(valeur: string, champ: 'mois' | 'annee', choix: string, maintenant: Date = new Date()): string | null {
  if (choix === '') return null;
  const m = /^(\d{4})-(\d{2})/.exec(valeur ?? '');
  const annee = champ === 'annee' ? Number(choix) : m ? Number(m[1]) : maintenant.getFullYear();
  const mois = champ === 'mois' ? Number(choix) : m ? Number(m[2]) - 1 : maintenant.getMonth();
  return texteMoisDeIndex(indexMois(annee, mois));
}

/** Years offered: next year down to 2015, or further down to an earlier year in use (the value's or the recognition's). */
export function anneesChoixMois(anneeValeur: number | null, anneeMin?: number, maintenant: Date = new Date()): number[] {
  const bas = Math.min(2015, anneeValeur ?? 2015, anneeMin ?? 2015);
  const haut = Math.max(maintenant.getFullYear() + 1, anneeValeur ?? 0);
  const annees: number[] = [];
  for (let a = haut; a >= bas; a--) annees.push(a);
  return annees;
}
