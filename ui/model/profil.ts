// Rules of the profile screen that need no screen: the ceiling year roll-over,
// the yearly and monthly forms of the pension, the household size, the dated
// invalidity periods, the ceiling history, the estimators' results, the
// organisation fields and the logo's placement.
// Each takes a record and returns a new one; the questions stay in the screen.
import { PALETTE_ACTIVITES, REGIME_PAR_DEFAUT, TYPES_ORGANISMES } from './catalogue';
import { texteMoisDeIndex, indexMois } from './calendrier';
import { arrondi, formatNombreFr, parseNombre } from './formats';
import { nouvelIdPeriode } from './ids';
import { estObjet, estVide, tableau, texte } from './lecture';
import { anneeDuPlafond, periodeEnVigueur } from './moteur';
import type { Activite, LignePlafond, Organisme, PeriodeSituation, Profil } from './types';

// ---- Ceiling year ---------------------------------------------------------

/** The year of a ceiling that is set but belongs to a past year, else null. */
export function anneePlafondPerimee(profil: Profil, maintenant: Date = new Date()): number | null {
  if (estVide(profil?.smc)) return null;
  const annee = Math.trunc(parseNombre(profil?.annee));
  if (!Number.isFinite(annee) || annee <= 0 || annee >= maintenant.getFullYear()) return null;
  return annee;
}

const anneeDeLigne = (l: LignePlafond) => {
  const n = Number(l?.annee);
  return Number.isFinite(n) ? n : 0;
};

/**
 * Files the current ceiling under its year in the history and moves the profile to
 * year `annee` (the current year when not given). A row already present for that
 * year is replaced by the current figures; without a ceiling to file (empty or zero)
 * that row is kept, since it may hold what the user typed in the history. `smc` and
 * `smab` stay as they are until the user types the new year's figures. Already on
 * that year: the very same profile.
 */
export function rangerAnnee(profil: Profil, annee?: number, maintenant: Date = new Date()): Profil {
  const vers = annee ?? maintenant.getFullYear();
  const depuis = anneeDuPlafond(profil, maintenant);
  if (vers === depuis) return profil;
  let lignes = tableau<LignePlafond>(profil.plafonds);
  const smc = parseNombre(profil.smc);
  if (Number.isFinite(smc) && smc !== 0) {
    lignes = lignes.filter((l) => !(estObjet(l) && anneeDeLigne(l) === depuis));
    lignes.push({ annee: depuis, smc: texte(profil.smc), smab: texte(profil.smab) });
  }
  return { ...profil, plafonds: [...lignes].sort((a, b) => anneeDeLigne(a) - anneeDeLigne(b)), annee: vers };
}

/** History rows, newest year first, for display. */
export function historiqueRecentDAbord(profil: Profil): LignePlafond[] {
  return tableau<LignePlafond>(profil?.plafonds).filter(estObjet).sort((a, b) => anneeDeLigne(b) - anneeDeLigne(a));
}

/** A row for the year after the latest one (the current year when there is none), prefilled with the profile's figures. */
export function ajouterLigneHistorique(profil: Profil, maintenant: Date = new Date()): Profil {
  const lignes = tableau<LignePlafond>(profil.plafonds);
  const annees = lignes.filter(estObjet).map(anneeDeLigne).filter((a) => a > 0);
  const annee = annees.length ? Math.max(...annees) + 1 : maintenant.getFullYear();
  return { ...profil, plafonds: [...lignes, { annee, smc: texte(profil.smc), smab: texte(profil.smab) }] };
}

// ---- Small list edits ------------------------------------------------------

/** The list with element `i` merged with `modif`. */
export function modifierA<T extends object>(liste: readonly T[] | undefined, i: number, modif: Partial<T>): T[] {
  return tableau<T>(liste).map((e, j) => (j === i ? { ...e, ...modif } : e));
}

/** The list without element `i`. */
export function retirerA<T>(liste: readonly T[] | undefined, i: number): T[] {
  return tableau<T>(liste).filter((_, j) => j !== i);
}

// ---- Pension --------------------------------------------------------------

/** Yearly pension typed → monthly pension stored: plain decimal text of ÷ 12 to the cent, empty unless above 0. */
export function pensionMensuelleDepuisAnnuelle(annuelle: string): string {
  const n = parseNombre(annuelle);
  if (!Number.isFinite(n) || n <= 0) return '';
  const mens = arrondi(n / 12, 2);
  return mens > 0 ? String(mens) : '';
}

/** The yearly figure shown for a monthly pension: × 12 to the cent, French number text; empty when unreadable. */
export function pensionAnnuelleAffichee(mensuelle: unknown): string {
  const n = parseNombre(mensuelle);
  return Number.isFinite(n) ? formatNombreFr(arrondi(n * 12, 2), 0, 2) : '';
}

// ---- Household size ---------------------------------------------------------

/** What the household field keeps of a keystroke: digits, "." and ",". */
export function filtrerTailleFoyer(saisie: string): string {
  return (saisie ?? '').replace(/[^\d.,]/g, '');
}

/** While typing: the size a readable, non-empty value gives (at least 1), else null (nothing stored yet). */
export function tailleFoyerEnCours(saisie: string): number | null {
  const n = parseNombre(saisie);
  return saisie && Number.isFinite(n) ? Math.max(1, n) : null;
}

/** When the field is left: an empty or unreadable value gives 1. */
export function tailleFoyerQuittee(saisie: string): number {
  return tailleFoyerEnCours(saisie) ?? 1;
}

/** The size with a decimal comma (1,25). */
export function texteTailleFoyer(taille: unknown): string {
  const n = parseNombre(taille);
  return String(Number.isFinite(n) ? n : 1).replace('.', ',');
}

// ---- Invalidity periods -----------------------------------------------------

export const ID_PERIODE_GRAINE = 'seed';

const moisDe = (date: unknown) => /^\d{4}-\d{2}/.exec(texte(date))?.[0] ?? '';

/**
 * The periods the screen shows: the stored ones, or one running period seeded
 * from the profile (from the month of recognition, its category and ceilings).
 */
export function periodesDuProfil(profil: Profil): PeriodeSituation[] {
  const stockees = tableau<PeriodeSituation>(profil?.situationPeriodes).filter(estObjet);
  if (stockees.length) return stockees;
  return [{
    id: ID_PERIODE_GRAINE,
    debut: moisDe(profil?.dateReco),
    fin: null,
    cat: profil?.cat,
    smc: profil?.smc,
    smab: profil?.smab,
  }];
}

/** Stores a changed list of periods; the profile's category follows the period in force. */
export function avecPeriodes(profil: Profil, periodes: PeriodeSituation[], maintenant: Date = new Date()): Profil {
  return { ...profil, situationPeriodes: periodes, cat: periodeEnVigueur(periodes, profil, maintenant).cat };
}

const sansFin = (p: PeriodeSituation) => p.fin == null || p.fin === '';

/**
 * A new notification: every running period ends the month before this one, and a
 * new running period starts this month with the category of the last one.
 */
export function ajouterPeriode(periodes: readonly PeriodeSituation[], maintenant: Date = new Date()): PeriodeSituation[] {
  const courant = indexMois(maintenant.getFullYear(), maintenant.getMonth());
  const precedent = texteMoisDeIndex(courant - 1);
  const closes = periodes.map((p) => (sansFin(p) ? { ...p, fin: precedent } : p));
  const derniere = periodes[periodes.length - 1];
  return [...closes, {
    id: nouvelIdPeriode(maintenant),
    debut: texteMoisDeIndex(courant),
    fin: null,
    cat: texte(derniere?.cat) || 'CAT 1',
  }];
}

/** True when this change gives an end to the last period, which had none. */
export function finPoseeSurDerniere(avant: readonly PeriodeSituation[], i: number, fin: string | null): boolean {
  return i === avant.length - 1 && sansFin(avant[i]) && !!fin;
}

// ---- Ceiling and estimators -------------------------------------------------

/** The ceiling as typed: it is now the user's own figure, no longer an estimate. */
export function saisirPlafond(profil: Profil, smc: string): Profil {
  const { smcEstime: _retire, ...reste } = profil;
  return { ...reste, smc };
}

/** The ceiling estimate taken as the ceiling; a profile without a year gets the current one. */
export function appliquerEstimationPlafond(profil: Profil, estimation: number, maintenant: Date = new Date()): Profil {
  const annee = Number(profil.annee);
  return {
    ...profil,
    smc: String(estimation),
    smcEstime: true,
    annee: Number.isFinite(annee) && annee > 0 ? annee : maintenant.getFullYear(),
  };
}

// ---- Activities --------------------------------------------------------------

/** A new activity: no name yet, the default regime, the next palette colour. */
export function ajouterActivite(profil: Profil): Profil {
  const activites = tableau<Activite>(profil.activites);
  const nouvelle: Activite = {
    alias: '',
    regime: REGIME_PAR_DEFAUT,
    couleur: PALETTE_ACTIVITES[activites.length % PALETTE_ACTIVITES.length],
  };
  return { ...profil, activites: [...activites, nouvelle] };
}

// ---- Organisations ------------------------------------------------------------

/** The types a card offers, in order; URSSAF only for the self-employed (or a card already of that type). */
export function typesOrganismesProposes(profil: Profil, typeActuel?: string): string[] {
  return TYPES_ORGANISMES.filter((t) => t !== 'URSSAF' || profil?.srcIndep === true || typeActuel === 'URSSAF');
}

export function nouvelOrganisme(): Organisme {
  return { type: 'Autre', nom: '', tel: '', email: '', site: '', adresse: '', dept: '' };
}

/** Whether an organisation of this type can pay the person (and so has payment days). */
// texte-donnee: organisation types are stored in case files and matched as they are.
export function typeQuiVerse(type: unknown): boolean {
  return !['URSSAF', 'Assistante sociale', 'Auxiliaire de vie'].includes(texte(type));
}

/** A département number: digits, A and B only (2A, 2B for Corsica), at most three. */
export function filtrerDepartement(saisie: string): string {
  return (saisie ?? '').toUpperCase().replace(/[^0-9AB]/g, '').slice(0, 3);
}

/** A day of the month 1–31 as typed: digits only, at most two, never 0, at most 31. */
export function filtrerJour(saisie: string): string {
  const chiffres = (saisie ?? '').replace(/\D/g, '').slice(0, 2);
  if (!chiffres) return '';
  const n = Number(chiffres);
  if (n === 0) return '';
  return String(Math.min(31, n));
}

/**
 * The address "Ouvrir le site" opens: https:// is added when there is no scheme.
 * Only web addresses are opened; any other scheme (javascript:, file:…) gives null.
 */
export function adresseSite(saisie: string): string | null {
  const s = (saisie ?? '').trim();
  if (!s) return null;
  if (/^https?:\/\//i.test(s)) return s;
  if (/^[a-z][a-z0-9+.-]*:(?!\d)/i.test(s)) return null;
  return `https://${s}`;
}

/** A map search for a postal address. */
export function lienCarte(adresse: string): string | null {
  const a = (adresse ?? '').trim().replace(/\s+/g, ' ');
  return a ? `https://www.openstreetmap.org/search?query=${encodeURIComponent(a)}` : null;
}

// ---- Logo -------------------------------------------------------------------------

export const COTE_LOGO = 64;

export interface Cadrage {
  x: number;
  y: number;
  largeur: number;
  hauteur: number;
}

/** Where a picture goes in the logo square: scaled to fit whole, centred. Null for a picture without size. */
export function cadrageLogo(largeur: number, hauteur: number, cote: number = COTE_LOGO): Cadrage | null {
  if (!(largeur > 0 && hauteur > 0 && Number.isFinite(largeur) && Number.isFinite(hauteur))) return null;
  const echelle = Math.min(cote / largeur, cote / hauteur);
  const l = largeur * echelle;
  const h = hauteur * echelle;
  return { x: (cote - l) / 2, y: (cote - h) / 2, largeur: l, hauteur: h };
}
