// How the journal list groups and labels entries: one card per year, entries by month, the
// tooltip of a month outside invalidity.
import { indexTexteMois, type Ecriture, type EvaluationEcriture, type HorsPeriode } from '../../model';

export interface AnneeJournal {
  annee: number;
  ecritures: Ecriture[];
}

/** One group per year (an entry without year counts as the current one), newest first; entries sorted by month, ties keep their order. */
export function grouperParAnnee(journal: readonly Ecriture[], anneeCourante: number): AnneeJournal[] {
  const groupes = new Map<number, Ecriture[]>();
  for (const e of journal) {
    if (!e || typeof e !== 'object') continue;
    const a = e.annee == null || Number.isNaN(Number(e.annee)) ? anneeCourante : Number(e.annee);
    let g = groupes.get(a);
    if (!g) groupes.set(a, (g = []));
    g.push(e);
  }
  return [...groupes.entries()]
    .sort((x, y) => y[0] - x[0])
    .map(([annee, ecritures]) => ({ annee, ecritures: ecritures.map((e, i) => ({ e, i })).sort((x, y) => (Number(x.e.mois) || 0) - (Number(y.e.mois) || 0) || x.i - y.i).map((x) => x.e) }));
}

/** "Mois année" of a month text YYYY-MM in the given month names. */
export function moisAnneeDeTexte(texte: string, nomsMois: readonly string[]): string {
  const idx = indexTexteMois(texte);
  if (!Number.isFinite(idx)) return texte;
  return `${nomsMois[((idx % 12) + 12) % 12]} ${Math.floor(idx / 12)}`;
}

export interface TextesHors {
  debut: (moisAnnee: string) => string;
  fin: (moisAnnee: string) => string;
  aujourdhui: string;
  sansDebut: string;
  suite: string;
}

/** Tooltip of the "hors invalidité" tag: the declared break, or a month outside every period. */
export function infobulleHors(h: HorsPeriode | undefined, nomsMois: readonly string[], tx: TextesHors): string {
  if (!h || !h.debut) return tx.sansDebut + tx.suite;
  const fin = h.fin ? tx.fin(moisAnneeDeTexte(h.fin, nomsMois)) : tx.aujourdhui;
  return tx.debut(moisAnneeDeTexte(h.debut, nomsMois)) + fin + tx.suite;
}

/** Year totals of a card: counted and received. */
export function totauxAnnee(evaluations: readonly EvaluationEcriture[], recus: readonly number[]): { compte: number; poche: number } {
  return {
    compte: evaluations.reduce((s, e) => s + e.comptePourCPAM, 0),
    poche: recus.reduce((s, r) => s + r, 0),
  };
}

/** Removes one entry: the very record when it is still there, else the entry with its id. */
export function retirerEcriture(journal: readonly Ecriture[], cible: Ecriture): Ecriture[] {
  if (journal.includes(cible)) return journal.filter((x) => x !== cible);
  if (cible.id === undefined) return [...journal];
  const i = journal.findIndex((x) => x?.id === cible.id);
  return i < 0 ? [...journal] : [...journal.slice(0, i), ...journal.slice(i + 1)];
}
