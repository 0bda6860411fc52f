// The CPAM's declaration of situation and resources: how often the person
// sends it, why, when the next one is due and which months it covers.
//
// The fund sets the rhythm in its letter; when the person has copied it into
// the profile it wins. Otherwise it is worked out from the situation: the
// first two declarations after the recognition are quarterly, then once a
// year without work or with self-employed work only, every month while a
// salary causes a reduction of the pension, every quarter with the ASI, every
// six months while working without a reduction.
import { SANS_INVALIDITE } from './catalogue';
import { indexMois, indexTexteMois, moisDeIndex } from './calendrier';
import { brutEcriture, dateLocaleDeTexte, texteDateLocale } from './formats';
import { estObjet, tableau, texte } from './lecture';
import { indexEcriture, mensualitesAVenir } from './moteur';
import type { Dossier, Ecriture, MoisAnnee, Profil, RythmeDeclaration } from './types';

export const RYTHMES_DECLARATION: readonly RythmeDeclaration[] = ['trimestriel-debut', 'mensuel', 'trimestriel', 'semestriel', 'annuel'];

/** Months covered by one declaration at each rhythm. */
export const MOIS_PAR_RYTHME: Readonly<Record<RythmeDeclaration, number>> = {
  'trimestriel-debut': 3,
  mensuel: 1,
  trimestriel: 3,
  semestriel: 6,
  annuel: 12,
};

/** The rule that gave the rhythm. */
export type RaisonRythme =
  | 'courrier'
  | 'debut'
  | 'asi'
  | 'salaire-reduction'
  | 'activite-sans-reduction'
  | 'independant-seul'
  | 'sans-activite';

export interface RythmeDeclare {
  rythme: RythmeDeclaration;
  raison: RaisonRythme;
}

export interface ProchaineDeclaration extends RythmeDeclare {
  /** Local midnight of the day the next declaration is due (may be past: it is then late). */
  date: Date;
  /** First and last month the declaration covers: the months just ended at that date. */
  periode: { debut: MoisAnnee; fin: MoisAnnee };
  /** The last declaration sent, as the person recorded it; null when none is. */
  derniere: Date | null;
}

/** The first two declarations after the recognition come three and six months after it. */
const MOIS_DEBUT = 6;

const SOURCES_SALARIEES = new Set(['salaire', 'interim']);

export function estRythmeDeclaration(x: unknown): x is RythmeDeclaration {
  return typeof x === 'string' && (RYTHMES_DECLARATION as readonly string[]).includes(x);
}

function minuitLocal(d: Date): Date {
  return new Date(d.getFullYear(), d.getMonth(), d.getDate());
}

/** The same day n months later, on the month's last day when that day does not exist (31 Jan + 1 → 28 Feb). */
export function ajouterMois(d: Date, n: number): Date {
  const dernierJour = new Date(d.getFullYear(), d.getMonth() + n + 1, 0).getDate();
  return new Date(d.getFullYear(), d.getMonth() + n, Math.min(d.getDate(), dernierJour));
}

/**
 * When the invalidity was recognised: the recognition date, else the first
 * day of the earliest period spent in invalidity.
 */
function dateReconnaissance(profil: Profil): Date | null {
  const reco = dateLocaleDeTexte(profil.dateReco);
  if (reco) return reco;
  const debuts = tableau<unknown>(profil.situationPeriodes)
    .filter((p) => estObjet(p) && p.cat !== SANS_INVALIDITE)
    .map((p) => indexTexteMois((p as { debut?: unknown }).debut))
    .filter(Number.isFinite);
  if (debuts.length === 0) return null;
  const premier = moisDeIndex(Math.min(...debuts));
  return new Date(premier.annee, premier.mois, 1);
}

/** The ASI is received: the flag, or a period of entitlement that holds the current month. */
function recoitAsi(profil: Profil, ceMois: number): boolean {
  if (profil.asi === true) return true;
  return tableau<unknown>(profil.asiPeriodes).some((p) => {
    if (!estObjet(p)) return false;
    const debut = indexTexteMois(p.debut);
    const fin = texte(p.fin).trim() === '' ? Infinity : indexTexteMois(p.fin);
    return debut <= ceMois && ceMois <= fin;
  });
}

/** Entries with an amount in the twelve months up to the current one, for the given sources. */
function aDesRevenusRecents(journal: readonly Ecriture[], sources: (cle: string) => boolean, maintenant: Date): boolean {
  const ceMois = indexMois(maintenant.getFullYear(), maintenant.getMonth());
  return journal.some((e) => {
    if (!estObjet(e) || !sources(texte(e.sourceKey))) return false;
    const idx = indexEcriture(e, maintenant.getFullYear());
    return idx > ceMois - 12 && idx <= ceMois && brutEcriture(e) > 0;
  });
}

/** The rhythm of the declaration for this case file now, and the rule that gave it. */
export function rythmeDeclaration(dossier: Pick<Dossier, 'profil' | 'journal'>, maintenant: Date): RythmeDeclare {
  const profil = dossier.profil ?? {};
  if (estRythmeDeclaration(profil.rythmeDeclarationCourrier)) {
    return { rythme: profil.rythmeDeclarationCourrier, raison: 'courrier' };
  }
  const aujourdhui = minuitLocal(maintenant);
  const reco = dateReconnaissance(profil);
  if (reco && aujourdhui <= ajouterMois(reco, MOIS_DEBUT)) return { rythme: 'trimestriel-debut', raison: 'debut' };
  if (recoitAsi(profil, indexMois(maintenant.getFullYear(), maintenant.getMonth()))) return { rythme: 'trimestriel', raison: 'asi' };
  const journal = tableau<Ecriture>(dossier.journal);
  const salarie =
    profil.srcSalaire === true || profil.srcInterim === true || aDesRevenusRecents(journal, (k) => SOURCES_SALARIEES.has(k), maintenant);
  if (salarie) {
    const prochaine = mensualitesAVenir(journal, profil, maintenant, 1)[0];
    return prochaine && prochaine.reduction > 0
      ? { rythme: 'mensuel', raison: 'salaire-reduction' }
      : { rythme: 'semestriel', raison: 'activite-sans-reduction' };
  }
  if (profil.srcIndep === true || aDesRevenusRecents(journal, (k) => k === 'activite', maintenant)) {
    return { rythme: 'annuel', raison: 'independant-seul' };
  }
  return { rythme: 'annuel', raison: 'sans-activite' };
}

/**
 * The next declaration: one rhythm after the last one sent; without one, three
 * (then six) months after the recognition at the start, else the day after the
 * current month, quarter, half-year or year ends.
 */
export function prochaineDeclaration(dossier: Pick<Dossier, 'profil' | 'journal'>, maintenant: Date): ProchaineDeclaration {
  const profil = dossier.profil ?? {};
  const { rythme, raison } = rythmeDeclaration(dossier, maintenant);
  const duree = MOIS_PAR_RYTHME[rythme];
  const aujourdhui = minuitLocal(maintenant);
  const derniere = dateLocaleDeTexte(profil.derniereDeclaration);
  const reco = dateReconnaissance(profil);
  let date: Date;
  if (derniere) {
    date = ajouterMois(derniere, duree);
  } else if (rythme === 'trimestriel-debut' && reco) {
    const premiere = ajouterMois(reco, duree);
    date = premiere >= aujourdhui ? premiere : ajouterMois(reco, 2 * duree);
  } else {
    const ceMois = indexMois(aujourdhui.getFullYear(), aujourdhui.getMonth());
    const suivant = moisDeIndex((Math.floor(ceMois / duree) + 1) * duree);
    date = new Date(suivant.annee, suivant.mois, 1);
  }
  const mois = indexMois(date.getFullYear(), date.getMonth());
  return {
    rythme, raison, date, derniere,
    periode: { debut: moisDeIndex(mois - duree), fin: moisDeIndex(mois - 1) },
  };
}

/** The rhythm the person copied from the fund's letter; null goes back to the worked-out one. */
export function choisirRythmeDeclaration(profil: Profil, rythme: RythmeDeclaration | null): Profil {
  if (rythme !== null) return { ...profil, rythmeDeclarationCourrier: rythme };
  const { rythmeDeclarationCourrier: _retire, ...reste } = profil;
  return reste;
}

/** Records the day of the last declaration sent (date text); an empty text forgets it. */
export function noterDerniereDeclaration(profil: Profil, date: string): Profil {
  if (date.trim() !== '') return { ...profil, derniereDeclaration: date.trim() };
  const { derniereDeclaration: _retire, ...reste } = profil;
  return reste;
}

/** The declaration sent today. */
export function declarationEnvoyee(profil: Profil, maintenant: Date): Profil {
  return noterDerniereDeclaration(profil, texteDateLocale(maintenant));
}
