// What the dashboard lists under "À surveiller", in a fixed order, each opening the tab that deals with it.
import { formatArgent, type Dossier, type EtatCourant } from '../../model';

export type NiveauAlerte = 'alerte' | 'info';

export interface Alerte {
  id: 'dep' | 'tp' | 'mois' | 'smc';
  niveau: NiveauAlerte;
  onglet: 'synthese' | 'saisie' | 'profil';
  /** Translation key and its values, so the list follows the interface language. */
  cle: 'alerte.depRisque' | 'alerte.tropPercu' | 'alerte.aucuneSaisie' | 'alerte.smcNonSaisi';
  valeurs: Record<string, string | number>;
}

/** Whether the journal holds an entry for a month (an entry without year belongs to the current year). */
export function aUneSaisie(d: Dossier, annee: number, mois: number, anneeCourante: number): boolean {
  return d.journal.some((e) => Number(e?.mois) === mois && (e.annee == null ? anneeCourante : Number(e.annee)) === annee);
}

export function construireAlertes(d: Dossier, s: EtatCourant, nomMois: string, maintenant: Date = new Date()): Alerte[] {
  const alertes: Alerte[] = [];
  const an = maintenant.getFullYear();
  if (s.statutProj === 'depassement' || s.depProjete > 0) {
    alertes.push({ id: 'dep', niveau: 'alerte', onglet: 'synthese', cle: 'alerte.depRisque', valeurs: { x: formatArgent(s.depProjete) } });
  }
  const aTraiter = (d.profil.tropPercus ?? []).filter((r) => r?.statut === 'a_traiter').length;
  if (aTraiter > 0) {
    alertes.push({ id: 'tp', niveau: 'alerte', onglet: 'synthese', cle: 'alerte.tropPercu', valeurs: { n: aTraiter } });
  }
  if (!aUneSaisie(d, an, maintenant.getMonth(), an)) {
    alertes.push({ id: 'mois', niveau: 'info', onglet: 'saisie', cle: 'alerte.aucuneSaisie', valeurs: { mois: nomMois, an } });
  }
  if (!(s.seuil > 0)) {
    alertes.push({ id: 'smc', niveau: 'info', onglet: 'profil', cle: 'alerte.smcNonSaisi', valeurs: {} });
  }
  return alertes;
}

/** Newest year present in the journal, else the current year. */
export function anneeLaPlusRecente(d: Dossier, anneeCourante: number): number {
  let max = -Infinity;
  for (const e of d.journal) {
    const a = e?.annee == null ? anneeCourante : Number(e.annee);
    if (Number.isInteger(a) && a > max) max = a;
  }
  return Number.isFinite(max) ? max : anneeCourante;
}

/** Distinct years of the journal, newest first. */
export function anneesDuJournal(d: Dossier, anneeCourante: number): number[] {
  const annees = new Set<number>();
  for (const e of d.journal) {
    const a = e?.annee == null ? anneeCourante : Number(e.annee);
    if (Number.isInteger(a)) annees.add(a);
  }
  return [...annees].sort((a, b) => b - a);
}
