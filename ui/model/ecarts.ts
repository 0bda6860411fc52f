// Journal entries that cannot be true (a year no one lives in, a thirteenth month, a negative
// or absurd amount) come only from files written elsewhere: the entry form refuses them. They
// are set aside rather than dropped, so nothing a person wrote is lost, and counted nowhere.
import { MONTANT_MENSUEL_MAX, parseNombre } from './formats';
import { estObjet, tableau } from './lecture';
import type { Ecriture } from './types';

export type MotifEcart = 'annee' | 'mois' | 'montant';

/** Years an entry may be for: from 1950 to five years ahead, as for the other dates of a case file. */
const ANNEE_MIN = 1950;
const ANNEES_AVANT = 5;

function montantImpossible(v: unknown): boolean {
  const n = parseNombre(v);
  return Number.isFinite(n) && (n < 0 || n > MONTANT_MENSUEL_MAX);
}

/** Why an entry cannot be true, or null when it can. An absent year or month is read as before, not set aside. */
export function motifEcart(e: Ecriture, maintenant: Date = new Date()): MotifEcart | null {
  const annee: unknown = e.annee;
  if (annee != null && annee !== '') {
    const a = Number(annee);
    if (!Number.isInteger(a) || a < ANNEE_MIN || a > maintenant.getFullYear() + ANNEES_AVANT) return 'annee';
  }
  const mois: unknown = e.mois;
  if (mois != null && mois !== '') {
    const m = Number(mois);
    if (!Number.isInteger(m) || m < 0 || m > 11) return 'mois';
  }
  const brut = e.montantBrut != null ? e.montantBrut : e['montant'];
  const net = e.montantNet !== undefined ? e.montantNet : e['net'];
  if (montantImpossible(brut) || montantImpossible(net)) return 'montant';
  return null;
}

/** The entries of a journal, split into those that can be true and those set aside. */
export function separerImpossibles(journal: readonly Ecriture[], maintenant: Date = new Date()): { gardees: Ecriture[]; ecartees: Ecriture[] } {
  const gardees: Ecriture[] = [];
  const ecartees: Ecriture[] = [];
  for (const e of journal) (motifEcart(e, maintenant) ? ecartees : gardees).push(e);
  return { gardees, ecartees };
}

/**
 * How many entries of some content are set aside, by reason (for the load message): those of its
 * journal that cannot be true and those already kept aside, so raw and normalised content agree.
 */
export function ecartsDuContenu(contenu: unknown, maintenant: Date = new Date()): Record<MotifEcart, number> {
  const total: Record<MotifEcart, number> = { annee: 0, mois: 0, montant: 0 };
  const journal = estObjet(contenu) ? [...tableau<unknown>(contenu.journal), ...tableau<unknown>(contenu.journalEcarte)] : [];
  for (const e of journal) {
    if (!estObjet(e)) continue;
    const motif = motifEcart(e as Ecriture, maintenant);
    if (motif) total[motif]++;
  }
  return total;
}
