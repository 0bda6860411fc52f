// The expense boxes of "Mon net": which lines a month shows, and how an edit is written back —
// into the month's own snapshot for a past month, into the template otherwise.
import {
  CATEGORIES_DEPENSES, indexMois, texteMoisDeIndex, type Depenses, type LigneDepense,
} from '../../model';

/** A box as the screen edits it: the amount stays the text the person typed. */
export interface Case {
  id: string;
  libelle: string;
  montant: string;
}

function texteMontant(v: unknown): string {
  return v === undefined || v === null ? '' : String(v);
}

function estPasse(annee: number, mois: number, maintenant: Date): boolean {
  return indexMois(annee, mois) < indexMois(maintenant.getFullYear(), maintenant.getMonth());
}

export function cleMois(annee: number, mois: number): string {
  return texteMoisDeIndex(indexMois(annee, mois));
}

/** Lines shown for a month: a past month's own snapshot when it has one, else the template. */
export function casesDuMois(dep: Depenses | undefined, annee: number, mois: number, maintenant: Date = new Date()): Case[] {
  const snapshots = dep?.snapshots ?? {};
  const instantane = estPasse(annee, mois, maintenant) ? snapshots[cleMois(annee, mois)] : undefined;
  if (Array.isArray(instantane)) {
    return instantane.filter((l) => l && typeof l === 'object').map((l) => ({
      id: texteMontant(l.id), libelle: texteMontant(l.libelle), montant: texteMontant(l.montant ?? l.montantDefaut),
    }));
  }
  return (Array.isArray(dep?.modele) ? dep.modele : []).filter((l) => l && typeof l === 'object').map((l) => ({
    id: texteMontant(l.id), libelle: texteMontant(l.libelle), montant: texteMontant(l.montantDefaut ?? l.montant),
  }));
}

/** Writes the whole list shown: a past month into its snapshot (`montant`), otherwise into the template (`montantDefaut`). */
export function ecrireCases(dep: Depenses, annee: number, mois: number, cases: readonly Case[], maintenant: Date = new Date()): Depenses {
  const passe = estPasse(annee, mois, maintenant);
  const lignes: LigneDepense[] = cases.map((c) =>
    passe
      ? { id: c.id, libelle: c.libelle, montant: c.montant, compte: true }
      : { id: c.id, libelle: c.libelle, montantDefaut: c.montant, compte: true },
  );
  if (passe) return { ...dep, snapshots: { ...(dep.snapshots ?? {}), [cleMois(annee, mois)]: lignes } };
  return { ...dep, modele: lignes };
}

const LIBELLES_CATEGORIES = new Set(CATEGORIES_DEPENSES.map((c) => c.label));

/** The eight category boxes (the first line of each label, or none) and the other lines. */
export function repartir(cases: readonly Case[]): { categories: (Case | undefined)[]; autres: Case[] } {
  return {
    categories: CATEGORIES_DEPENSES.map((c) => cases.find((x) => x.libelle === c.label)),
    autres: cases.filter((x) => !LIBELLES_CATEGORIES.has(x.libelle)),
  };
}

/** Sets a category's amount, creating its line when the month has none. */
export function avecMontantCategorie(cases: readonly Case[], libelle: string, montant: string): Case[] {
  const i = cases.findIndex((x) => x.libelle === libelle);
  if (i >= 0) return cases.map((x, j) => (j === i ? { ...x, montant } : x));
  return [...cases, { id: `std_${libelle}`, libelle, montant }];
}

/** A new empty box: id "d" + seven random base-36 characters. */
export function nouvelleCase(): Case {
  let s = '';
  while (s.length < 7) s += Math.random().toString(36).slice(2);
  return { id: `d${s.slice(0, 7)}`, libelle: '', montant: '' };
}
