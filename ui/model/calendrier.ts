// What each month is for a profile: the category in force, whether the month
// lies inside invalidity, and the yearly ceiling and SAMB that apply to it.
// Built once per engine call and cached per month, so sums over thousands of
// entries only look months up.
import { SANS_INVALIDITE } from './catalogue';
import { nombreOuZero } from './formats';
import { estObjet, estVide, tableau, texte } from './lecture';
import type { HorsPeriode, LignePlafond, MoisAnnee, PeriodeSituation, Profil } from './types';

/** Month index year × 12 + month (0–11). */
export function indexMois(annee: number, mois: number): number {
  return annee * 12 + mois;
}

/** Month index of a month text YYYY-MM, or NaN when unreadable. */
export function indexTexteMois(t: unknown): number {
  const m = /^(\d{4})-(\d{2})/.exec(texte(t));
  if (!m) return NaN;
  const mois = Number(m[2]);
  return mois >= 1 && mois <= 12 ? Number(m[1]) * 12 + mois - 1 : NaN;
}

/** Year and month (0–11) of a month index. */
export function moisDeIndex(idx: number): MoisAnnee {
  const annee = Math.floor(idx / 12);
  return { annee, mois: idx - annee * 12 };
}

export function texteMoisDeIndex(idx: number): string {
  const annee = Math.floor(idx / 12);
  return `${String(annee).padStart(4, '0')}-${String(idx - annee * 12 + 1).padStart(2, '0')}`;
}

export interface PeriodeLue {
  debutIdx: number;
  finIdx: number;
  cat: string;
  smc: number;
  smab: number;
  source: PeriodeSituation;
}

export interface InfoMois {
  /** Category in force, undefined outside every period. */
  cat: string | undefined;
  horsInvalidite: boolean;
  horsPeriode?: HorsPeriode;
  /** Yearly ceiling applying to the month (0 outside invalidity or when none is known). */
  plafond: number;
  /** Yearly SAMB applying to the month (0 when unknown). */
  smab: number;
}

/** The stored periods that can be placed in time (a start month is needed). */
export function periodesLues(profil: Profil): PeriodeLue[] {
  return tableau<unknown>(profil?.situationPeriodes)
    .filter(estObjet)
    .map((p) => {
      const s = p as PeriodeSituation;
      const fin = indexTexteMois(s.fin);
      return {
        debutIdx: indexTexteMois(s.debut),
        finIdx: Number.isFinite(fin) ? fin : Infinity,
        cat: texte(s.cat) || 'CAT 1',
        smc: nombreOuZero(s.smc),
        smab: nombreOuZero(s.smab),
        source: s,
      };
    })
    .filter((p) => Number.isFinite(p.debutIdx));
}

/**
 * Without stored periods, one running period of the profile's category from
 * the month invalidity was recognised (from always when that date is unknown).
 */
function periodeImplicite(profil: Profil): PeriodeLue {
  const debut = indexTexteMois(profil?.dateReco);
  return {
    debutIdx: Number.isFinite(debut) ? debut : -Infinity,
    finIdx: Infinity,
    cat: texte(profil?.cat) || 'CAT 1',
    smc: 0,
    smab: 0,
    source: {},
  };
}

/** Several different ceilings carried by the invalidity periods themselves. */
export function plafondsParPeriode(profil: Profil): boolean {
  const valeurs = new Set(
    periodesLues(profil).filter((p) => p.cat !== SANS_INVALIDITE && p.smc > 0).map((p) => p.smc),
  );
  return valeurs.size > 1;
}

export class Calendrier {
  private readonly periodes: PeriodeLue[];
  private readonly parPeriode: boolean;
  private readonly smcProfil: number;
  private readonly smabProfil: number;
  private readonly anneeProfil: number;
  private readonly historique = new Map<number, { smc: number; smab: number }>();
  private readonly anneesHistorique: number[];
  private readonly cache = new Map<number, InfoMois>();

  constructor(profil: Profil) {
    const lues = periodesLues(profil);
    this.periodes = lues.length === 0 ? [periodeImplicite(profil)] : lues;
    this.parPeriode = plafondsParPeriode(profil);
    this.smcProfil = nombreOuZero(profil?.smc);
    this.smabProfil = nombreOuZero(profil?.smab);
    this.anneeProfil = Number(profil?.annee);
    for (const l of tableau<unknown>(profil?.plafonds).filter(estObjet) as LignePlafond[]) {
      const annee = Number(l.annee);
      if (!Number.isInteger(annee)) continue;
      const ancienne = this.historique.get(annee) ?? { smc: 0, smab: 0 };
      this.historique.set(annee, {
        smc: estVide(l.smc) ? ancienne.smc : nombreOuZero(l.smc),
        smab: estVide(l.smab) ? ancienne.smab : nombreOuZero(l.smab),
      });
    }
    this.anneesHistorique = [...this.historique.keys()].sort((a, b) => a - b);
  }

  /** The period in force at a month: the latest-starting one containing it. */
  periodeDuMois(idx: number): PeriodeLue | undefined {
    let trouvee: PeriodeLue | undefined;
    for (const p of this.periodes) {
      if (p.debutIdx <= idx && idx <= p.finIdx && (!trouvee || p.debutIdx >= trouvee.debutIdx)) trouvee = p;
    }
    return trouvee;
  }

  info(idx: number): InfoMois {
    let info = this.cache.get(idx);
    if (!info) {
      info = this.calculer(idx);
      this.cache.set(idx, info);
    }
    return info;
  }

  private calculer(idx: number): InfoMois {
    const p = this.periodeDuMois(idx);
    if (!p) return { cat: undefined, horsInvalidite: true, horsPeriode: { debut: '', fin: null }, plafond: 0, smab: 0 };
    if (p.cat === SANS_INVALIDITE) {
      const fin = p.source.fin;
      return {
        cat: p.cat,
        horsInvalidite: true,
        horsPeriode: { debut: texte(p.source.debut), fin: typeof fin === 'string' && fin ? fin : null },
        plafond: 0,
        smab: 0,
      };
    }
    const annee = Math.floor(idx / 12);
    return {
      cat: p.cat,
      horsInvalidite: false,
      plafond: this.montantDeAnnee(annee, p, 'smc'),
      smab: this.montantDeAnnee(annee, p, 'smab'),
    };
  }

  /** See the order of preference explained at the top of the engine. */
  private montantDeAnnee(annee: number, p: PeriodeLue, champ: 'smc' | 'smab'): number {
    const dePeriode = p[champ];
    const deProfil = champ === 'smc' ? this.smcProfil : this.smabProfil;
    if (this.parPeriode && dePeriode > 0) return dePeriode;
    if (annee === this.anneeProfil && deProfil > 0) return deProfil;
    const ligne = this.historique.get(annee);
    if (ligne && ligne[champ] > 0) return ligne[champ];
    if (dePeriode > 0) return dePeriode;
    if (deProfil > 0) return deProfil;
    return this.ligneLaPlusProche(annee, champ);
  }

  private ligneLaPlusProche(annee: number, champ: 'smc' | 'smab'): number {
    let avant = 0;
    let apres = 0;
    for (const a of this.anneesHistorique) {
      const v = this.historique.get(a)![champ];
      if (v <= 0) continue;
      if (a < annee) avant = v;
      else if (!apres) apres = v;
    }
    return avant || apres;
  }
}

const calendriers = new WeakMap<object, Calendrier>();

/**
 * The calendar of a profile, built once per profile record. Profiles are
 * never changed in place (every update makes a new record), so a record
 * always describes the same months; the per-row calls of the screens
 * (one per entry, one per month) then cost a lookup.
 */
export function calendrierDe(profil: Profil): Calendrier {
  if (!estObjet(profil)) return new Calendrier(profil);
  let cal = calendriers.get(profil);
  if (!cal) {
    cal = new Calendrier(profil);
    calendriers.set(profil, cal);
  }
  return cal;
}
