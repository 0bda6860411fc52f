// The declaration preparation: the period the fund asks about, and the lines to copy month by month.
import { indexMois, prochaineDeclaration, type Dossier, type Ecriture } from '../../model';

/** A month of the period pickers; null when the picker is empty. */
export interface MoisAnnee {
  annee: number;
  mois: number;
}

/** Sources counted by the CPAM that the person declares (the pension itself is not). */
export const SOURCES_DECLARABLES = ['salaire', 'interim', 'activite', 'ijss', 'ij_prev', 'maintien', 'chomage', 'rente_viag'] as const;

/** First and last month of the next declaration to the CPAM, at the person's rhythm. */
export function periodeParDefaut(dossier: Pick<Dossier, 'profil' | 'journal'>, maintenant: Date = new Date()): [MoisAnnee, MoisAnnee] {
  const { debut, fin } = prochaineDeclaration(dossier, maintenant).periode;
  return [debut, fin];
}

/** The shared month-and-year picker: a month without a year takes the current year, a year without a month the current month; clearing either empties the value. */
export function choisirMois(valeur: MoisAnnee | null, champ: 'mois' | 'annee', texte: string, maintenant: Date = new Date()): MoisAnnee | null {
  if (texte === '') return null;
  const n = Number(texte);
  if (champ === 'mois') return { annee: valeur?.annee ?? maintenant.getFullYear(), mois: n };
  return { annee: n, mois: valeur?.mois ?? maintenant.getMonth() };
}

/** Years of the picker: next year down to 2015. */
export function anneesSelecteur(maintenant: Date = new Date()): number[] {
  const annees: number[] = [];
  for (let a = maintenant.getFullYear() + 1; a >= 2015; a--) annees.push(a);
  return annees;
}

/** Months of the period, in order whatever the order of the pickers, at most 24. */
export function moisDeLaPeriode(a: MoisAnnee | null, b: MoisAnnee | null): MoisAnnee[] | null {
  if (!a || !b) return null;
  let d = indexMois(a.annee, a.mois);
  let f = indexMois(b.annee, b.mois);
  if (d > f) [d, f] = [f, d];
  const liste: MoisAnnee[] = [];
  for (let i = d; i <= f && liste.length < 24; i++) liste.push({ annee: Math.floor(i / 12), mois: i % 12 });
  return liste;
}

function anneeDe(e: Ecriture, anneeCourante: number): number {
  return e.annee == null ? anneeCourante : Number(e.annee);
}

export function dansLeMois(e: Ecriture, m: MoisAnnee, anneeCourante: number): boolean {
  return Number(e.mois) === m.mois && anneeDe(e, anneeCourante) === m.annee;
}

/** Entries of the period, keyed by month position, for the declarable sources. */
export function ecrituresDeclarables(journal: readonly Ecriture[], periode: readonly MoisAnnee[], anneeCourante: number): Ecriture[][] {
  const declarables = new Set<string>(SOURCES_DECLARABLES);
  return periode.map((m) => journal.filter((e) => e && declarables.has(String(e.sourceKey)) && dansLeMois(e, m, anneeCourante)));
}

/** Declarable sources that have entries in the period, in catalogue order. */
export function sourcesPresentes(parMois: readonly Ecriture[][]): string[] {
  const presentes = new Set(parMois.flat().map((e) => String(e.sourceKey)));
  return SOURCES_DECLARABLES.filter((s) => presentes.has(s));
}

/** Whether the period holds a provident annuity (the special case opens by itself). */
export function aUneRente(journal: readonly Ecriture[], periode: readonly MoisAnnee[], anneeCourante: number): boolean {
  return journal.some((e) => e?.sourceKey === 'rente_prev' && periode.some((m) => dansLeMois(e, m, anneeCourante)));
}
