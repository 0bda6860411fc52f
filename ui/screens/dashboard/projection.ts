// The projection card's figures: shown only in year mode for the current year with a ceiling and
// between one and eleven filled months; the pace, the margin left and how many months it lasts.
import type { EtatCourant, EvaluationAnnee } from '../../model';

export interface Projection {
  moyenne: number;
  marge: number;
  moisRestants: number;
}

export function projectionVisible(modeAnnee: boolean, anneeJauge: number, anneeCourante: number, Y: EvaluationAnnee, S: EtatCourant): boolean {
  return modeAnnee && anneeJauge === anneeCourante && Y.seuil > 0 && S.moisRemplis >= 1 && S.moisRemplis <= 11;
}

export function projection(S: EtatCourant, Y: EvaluationAnnee): Projection {
  // The pace the year is projected at, so the average shown never contradicts the projection.
  const moyenne = S.rythme;
  const marge = Math.max(0, Y.seuil - Y.totalCompte);
  return { moyenne, marge, moisRestants: moyenne > 0 ? Math.max(0, Math.floor(marge / moyenne)) : 0 };
}
