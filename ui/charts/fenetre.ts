// Time spans of the synthesis: the invalidity periods as drawn on the timeline, the ranges the
// timeline and the chart window may cover, the default window, the simulated entries and the peak.
import {
  brutEcriture, evaluerEcriture, indexEcriture, indexMois, indexTexteMois, type Ecriture, type PointCourbe, type Profil,
} from '../model';

export interface PeriodeFrise {
  debutIdx: number;
  /** Infinity while the period is still running. */
  finIdx: number;
  cat: string;
}

export function indexCourant(maintenant: Date = new Date()): number {
  return indexMois(maintenant.getFullYear(), maintenant.getMonth());
}

/** The earliest month with income the CPAM counts, NaN when there is none. */
function premierMoisCompte(journal: readonly Ecriture[], p: Profil, maintenant: Date): number {
  let premier = NaN;
  for (const e of journal) {
    if (!e || typeof e !== 'object' || !(brutEcriture(e) > 0)) continue;
    const idx = indexEcriture(e, maintenant.getFullYear());
    if (Number.isFinite(idx) && !(idx >= premier) && evaluerEcriture(e, p, maintenant).compte) premier = idx;
  }
  return premier;
}

/**
 * The profile's periods; without any, one running period of `cat` (shown when a ceiling or a
 * category is known) from the month of `dateReco`, else from the first month whose income is
 * counted (income before "today" is counted too), else from the current month.
 */
export function periodesFrise(p: Profil, maintenant: Date = new Date(), journal: readonly Ecriture[] = []): PeriodeFrise[] {
  const stockees = (Array.isArray(p.situationPeriodes) ? p.situationPeriodes : [])
    .filter((x) => x && typeof x === 'object')
    .map((x) => {
      const fin = indexTexteMois(x.fin);
      return { debutIdx: indexTexteMois(x.debut), finIdx: Number.isFinite(fin) ? fin : Infinity, cat: String(x.cat || 'CAT 1') };
    })
    .filter((x) => Number.isFinite(x.debutIdx))
    .sort((a, b) => a.debutIdx - b.debutIdx);
  if (stockees.length > 0) return stockees;
  if (!p.smc && !p.cat) return [];
  const reco = indexTexteMois(p.dateReco);
  const courant = indexCourant(maintenant);
  const premier = premierMoisCompte(journal, p, maintenant);
  const debut = Number.isFinite(reco) ? reco : Number.isFinite(premier) ? Math.min(courant, premier) : courant;
  return [{ debutIdx: debut, finIdx: Infinity, cat: String(p.cat || 'CAT 1') }];
}

export interface Plage {
  debut: number;
  fin: number;
}

/** Whole range of the timeline: earliest start − 36 months to the later of now + 60 and the latest end. */
export function plageFrise(periodes: readonly PeriodeFrise[], maintenant: Date = new Date()): Plage {
  const courant = indexCourant(maintenant);
  const debut = periodes.length ? Math.min(...periodes.map((p) => p.debutIdx)) : courant;
  const fins = periodes.map((p) => p.finIdx).filter(Number.isFinite);
  return { debut: debut - 36, fin: Math.max(courant + 60, ...fins) };
}

/** Range the chart window is kept in while panning. */
export function plageGraphe(p: Profil, periodes: readonly PeriodeFrise[], maintenant: Date = new Date()): Plage {
  const courant = indexCourant(maintenant);
  const stockees = Array.isArray(p.situationPeriodes) && p.situationPeriodes.length > 0;
  let debut: number;
  // The drawn periods start where the timeline does (for a profile without periods, at the
  // recognition or at the first counted month).
  if (periodes.length) debut = Math.min(...periodes.map((x) => x.debutIdx));
  else {
    const reco = indexTexteMois(p.dateReco);
    debut = Number.isFinite(reco) ? reco : courant;
  }
  const fins = stockees ? periodes.map((x) => (Number.isFinite(x.finIdx) ? x.finIdx : courant)) : [];
  return { debut: Math.min(debut - 36, courant - 12), fin: Math.max(courant + 60, ...fins) };
}

/** The default chart window: the thirteen months from twelve months ago to now. */
export function fenetreParDefaut(maintenant: Date = new Date()): Plage {
  return fenetreFinissantA(indexCourant(maintenant));
}

/** The default window: the twelve months before a month and that month. */
export function fenetreFinissantA(mois: number): Plage {
  return { debut: mois - 12, fin: mois };
}

/** Keeps a window inside a range, its width between 12 months and the range itself. */
export function bornerFenetre(f: Plage, plage: Plage): Plage {
  const max = plage.fin - plage.debut;
  const largeur = Math.min(max, Math.max(12, f.fin - f.debut));
  let debut = Math.max(plage.debut, Math.min(f.debut, plage.fin - largeur));
  if (!Number.isFinite(debut)) debut = plage.debut;
  return { debut, fin: debut + largeur };
}

/** Moves a window by whole months, kept in its range. */
export function decalerFenetre(f: Plage, mois: number, plage: Plage): Plage {
  return bornerFenetre({ debut: f.debut + mois, fin: f.fin + mois }, plage);
}

/** A simulated future income: never stored, it only enters the rolling evaluation. */
export interface LigneSimulation {
  offset: number;
  montant: number;
  type: string;
  regime?: string;
  alias?: string;
  couleur?: string;
  autreCompte?: boolean;
  autreLabel?: string;
}

/** The simulation lines as hypothetical entries for the month current + offset. */
export function ecrituresHypothetiques(lignes: readonly LigneSimulation[], maintenant: Date = new Date()): Ecriture[] {
  const c = indexCourant(maintenant);
  return lignes.map((l, i) => {
    const idx = c + l.offset;
    const e: Ecriture = { id: `h${i + 1}`, sourceKey: l.type, montantBrut: l.montant, mois: idx % 12, annee: Math.floor(idx / 12), _hypo: true };
    if (l.type === 'activite') {
      e.regime = l.regime;
      if (l.alias) e.activite = l.alias;
    }
    if (l.type === 'autre') {
      e.autreCompte = l.autreCompte === true;
      e.autreLabel = l.autreLabel || 'Autre';
    }
    return e;
  });
}

/** The highest percentage from the current month onwards (from the last point when the current month has none); the first wins a tie. */
export function pic(courbe: readonly PointCourbe[], courant: number): PointCourbe | null {
  if (courbe.length === 0) return null;
  let depuis = courbe.findIndex((p) => p.finIdx === courant);
  if (depuis < 0) depuis = courbe.findIndex((p) => p.finIdx > courant);
  if (depuis < 0) depuis = courbe.length - 1;
  let meilleur = courbe[depuis];
  for (let i = depuis + 1; i < courbe.length; i++) if (courbe[i].pct > meilleur.pct) meilleur = courbe[i];
  return meilleur;
}

/** "Jan 25": the first three letters of the month name and the year's last two digits. */
export function libelleMoisCourt(idx: number, nomsMois: readonly string[]): string {
  const m = ((idx % 12) + 12) % 12;
  return `${nomsMois[m].slice(0, 3)} ${String(Math.floor(idx / 12)).slice(-2)}`;
}

/** Years offered by the annual summary: the journal's, the current one and the selected one, ascending. */
export function anneesProposees(journal: readonly Ecriture[], selection: number, anneeCourante: number): number[] {
  const annees = new Set<number>([anneeCourante, selection]);
  for (const e of journal) {
    const a = e?.annee == null ? anneeCourante : Number(e.annee);
    if (Number.isInteger(a)) annees.add(a);
  }
  return [...annees].sort((a, b) => a - b);
}
