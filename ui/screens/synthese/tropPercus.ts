// Overpayments to follow: candidates from entries received during a pause, and the status cycle.
import {
  horsInvalidite, netEcriture, brutEcriture, nouvelIdTropPercu, parseNombre,
  type Ecriture, type Profil, type TropPercu,
} from '../../model';

export const STATUTS_TP = ['a_traiter', 'signale', 'recupere', 'classe'] as const;
export type StatutTp = (typeof STATUTS_TP)[number];

export const COULEURS_TP: Record<StatutTp, string> = {
  a_traiter: '#ef4444', signale: '#0071e3', recupere: '#10b981', classe: '#94a3b8',
};

/** A stored status; anything unknown reads as "a_traiter". */
export function statutTp(s: unknown): StatutTp {
  return (STATUTS_TP as readonly unknown[]).includes(s) ? (s as StatutTp) : 'a_traiter';
}

export function statutSuivant(s: unknown): StatutTp {
  return STATUTS_TP[(STATUTS_TP.indexOf(statutTp(s)) + 1) % STATUTS_TP.length];
}

export function enCours(records: readonly TropPercu[]): number {
  return records.filter((r) => r && r.statut !== 'recupere' && r.statut !== 'classe').length;
}

export interface Candidat {
  ref: string;
  sourceKey: string;
  annee: number;
  mois: number;
  montant: number;
}

/** Entries whose month lies outside invalidity, not yet followed by a record with the same reference. */
export function candidats(journal: readonly Ecriture[], p: Profil, anneeCourante: number): Candidat[] {
  const suivies = new Set((p.tropPercus ?? []).map((r) => r?.ref).filter(Boolean));
  const liste: Candidat[] = [];
  for (const e of journal) {
    const mois = Number(e?.mois);
    if (!Number.isInteger(mois)) continue;
    const annee = e.annee == null ? anneeCourante : Number(e.annee);
    if (!horsInvalidite(p, annee, mois)) continue;
    const ref = `${annee}-${mois}-${e.sourceKey ?? ''}`;
    if (suivies.has(ref)) continue;
    const net = parseNombre(netEcriture(e));
    const brut = brutEcriture(e);
    liste.push({ ref, sourceKey: String(e.sourceKey ?? ''), annee, mois, montant: net > 0 ? net : Number.isFinite(brut) ? brut : 0 });
  }
  return liste;
}

export function recordDeCandidat(c: Candidat, label: string, maintenant: Date = new Date()): TropPercu {
  return { id: nouvelIdTropPercu(maintenant), ref: c.ref, label, an: c.annee, mo: c.mois, montant: c.montant, statut: 'a_traiter' };
}

export function recordManuel(annee: number, label: string, maintenant: Date = new Date()): TropPercu {
  return { id: nouvelIdTropPercu(maintenant), ref: null, label, an: annee, mo: 0, montant: 0, statut: 'a_traiter' };
}
