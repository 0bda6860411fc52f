// The net bar chart's window: twelve months ending at a last month kept between the bounds.
import { indexMois, type Ecriture } from '../model';

/** Bounds of the last month: (earliest journal month − 12) + 11 and the current month + 24. */
export function bornesDernierMois(journal: readonly Ecriture[], maintenant: Date = new Date()): { min: number; max: number } {
  const courant = indexMois(maintenant.getFullYear(), maintenant.getMonth());
  let premier = Infinity;
  for (const e of journal) {
    const m = Number(e?.mois);
    if (!Number.isInteger(m)) continue;
    const a = e.annee == null ? maintenant.getFullYear() : Number(e.annee);
    if (Number.isInteger(a)) premier = Math.min(premier, indexMois(a, m));
  }
  if (!Number.isFinite(premier)) premier = courant;
  return { min: premier - 12 + 11, max: courant + 24 };
}

export function borner(v: number, b: { min: number; max: number }): number {
  return Math.min(b.max, Math.max(b.min, v));
}

/** Height of a bar out of 120 units, never below 8. */
export function hauteurBarre(valeur: number, plusGrand: number): number {
  if (!(plusGrand > 0)) return 8;
  return Math.max(8, (valeur / (plusGrand * 1.08)) * 120);
}

/** Whether a month holds an entry paid in another month (its payment date falls elsewhere). */
export function versementDecale(journal: readonly Ecriture[], annee: number, mois: number, anneeCourante: number): boolean {
  return journal.some((e) => {
    if (!e || Number(e.mois) !== mois || (e.annee == null ? anneeCourante : Number(e.annee)) !== annee) return false;
    const d = /^(\d{4})-(\d{2})/.exec(typeof e.date === 'string' ? e.date : '');
    return d !== null && (Number(d[1]) !== annee || Number(d[2]) - 1 !== mois);
  });
}
