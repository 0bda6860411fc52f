// What a profile declares: its income sources in the entry form's order and its activities.
// Used by the entry form and by the synthesis's simulation.
import type { Activite, Profil } from '../../model';

/** Sources the profile declares, in the form's order; the pension is always there. */
export function sourcesDuProfil(p: Profil): string[] {
  const cles: string[] = [];
  if (p.srcSalaire) cles.push('salaire');
  if (p.srcInterim) cles.push('interim');
  cles.push('pension');
  if (p.srcIndep) cles.push('activite');
  if (p.srcChomage) cles.push('chomage');
  if (p.srcPrevoyance) cles.push(p.prevoyanceType === 'rente' ? 'rente_prev' : 'ij_prev');
  if (p.srcAAH) cles.push('aah');
  return cles;
}

export function activitesDuProfil(p: Profil): Activite[] {
  return Array.isArray(p.activites) ? p.activites.filter((a) => a && typeof a === 'object') : [];
}
