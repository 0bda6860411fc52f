// How the screens name the CPAM declaration's rhythm and the months a declaration covers.
import type { MoisAnnee, RythmeDeclaration } from '../../model';
import { nomsDesMois, t, type CleTraduction } from '../../i18n';

const CLES_RYTHMES: Readonly<Record<RythmeDeclaration, CleTraduction>> = {
  'trimestriel-debut': 'declCpam.rythmes.trimestrielDebut',
  mensuel: 'declCpam.rythmes.mensuel',
  trimestriel: 'declCpam.rythmes.trimestriel',
  semestriel: 'declCpam.rythmes.semestriel',
  annuel: 'declCpam.rythmes.annuel',
};

export function libelleRythme(r: RythmeDeclaration): string {
  return t(CLES_RYTHMES[r]);
}

/** "Juin 2026", "Avril – Juin 2026", "Novembre 2025 – Avril 2026". */
export function textePeriode(debut: MoisAnnee, fin: MoisAnnee): string {
  const noms = nomsDesMois();
  const finTexte = `${noms[fin.mois]} ${fin.annee}`;
  if (debut.annee === fin.annee && debut.mois === fin.mois) return finTexte;
  return debut.annee === fin.annee ? `${noms[debut.mois]} – ${finTexte}` : `${noms[debut.mois]} ${debut.annee} – ${finTexte}`;
}
