// Fixed vocabulary of the case file: income sources and how they count,
// activity regimes, expense categories, yearly reference values, calendar
// dates, palettes, month names and status labels. Constant data, never edited.
import { tableFigee } from './lecture';
import type { Statut } from './types';

export type BaseMontant = 'brut' | 'net' | 'ca';

export interface SourceRevenu {
  key: string;
  label: string;
  icon: string;
  /** Counted by the CPAM against the ceiling. */
  compte: boolean;
  /** Not counted by the CPAM, but part of the ASI means test. */
  saufAsi?: boolean;
  base: BaseMontant;
  /** Self-employed income: +25 % when the pension is of salaried origin. */
  coef?: boolean;
  rare?: boolean;
  special?: boolean;
}

// texte-donnee: the engine's French reference labels (screens show the `src.*` keys).
export const SOURCES: readonly SourceRevenu[] = [
  { key: 'salaire', label: 'Salaire', icon: '💼', compte: true, base: 'brut' },
  { key: 'interim', label: 'Intérim (mission)', icon: '🧰', compte: true, base: 'brut' },
  { key: 'pension', label: "Pension d'invalidité", icon: '🏛️', compte: true, base: 'brut' },
  { key: 'activite', label: 'Activité indépendante (CA)', icon: '🎨', compte: true, base: 'ca', coef: true },
  { key: 'ijss', label: 'IJSS (CPAM)', icon: '🩺', compte: true, base: 'brut' },
  { key: 'ij_prev', label: 'IJ prévoyance (incapacité)', icon: '🩹', compte: true, base: 'brut' },
  { key: 'maintien', label: 'Maintien de salaire', icon: '📨', compte: true, base: 'brut' },
  { key: 'chomage', label: 'Chômage', icon: '📋', compte: true, base: 'brut' },
  { key: 'rente_prev', label: 'Rente de prévoyance', icon: '🛡️', compte: false, saufAsi: true, base: 'net' },
  { key: 'fonciers', label: 'Revenus fonciers / SCI', icon: '🏠', compte: false, saufAsi: true, base: 'net' },
  { key: 'capital', label: 'Capital / dividendes', icon: '💰', compte: false, saufAsi: true, base: 'net' },
  { key: 'rente_viag', label: 'Rente viagère', icon: '⏳', compte: true, base: 'net', rare: true },
  { key: 'pension_alim', label: 'Pension alimentaire', icon: '👨👩👧', compte: false, saufAsi: true, base: 'net' },
  { key: 'prestations', label: 'Prestations familiales', icon: '👶', compte: false, base: 'net' },
  { key: 'logement', label: 'Aides au logement', icon: '🏘️', compte: false, base: 'net' },
  { key: 'aah', label: 'AAH', icon: '♿', compte: false, base: 'net', special: true },
  { key: 'asi', label: 'ASI (allocation supplémentaire)', icon: '🤝', compte: false, base: 'net' },
];

export const SOURCES_PAR_CLE: Readonly<Record<string, SourceRevenu>> = tableFigee(
  Object.fromEntries(SOURCES.map((s) => [s.key, s])),
);

/** Key of an income outside the catalogue; its label and counting are the entry's own. */
export const SOURCE_AUTRE = 'autre';
export const LABEL_AUTRE = 'Autre';
export const ICONE_AUTRE = '📌';

export interface Regime {
  cle: string;
  abattement: number;
}

// texte-donnee: regime names are stored in case files and matched as they are.
export const REGIMES: readonly Regime[] = [
  { cle: 'Vente (BIC)', abattement: 0.71 },
  { cle: 'Services (BIC)', abattement: 0.5 },
  { cle: 'BNC (libéral)', abattement: 0.34 },
  { cle: 'CIPAV', abattement: 0.34 },
  { cle: 'Réel / autre', abattement: 0 },
];

export const ABATTEMENTS: Readonly<Record<string, number>> = tableFigee(
  Object.fromEntries(REGIMES.map((r) => [r.cle, r.abattement])),
);

export const REGIME_PAR_DEFAUT = 'Services (BIC)';

/** The allowance as a whole percentage, as the screens show it. */
export function pourcentageAbattement(regime: string): number {
  return Math.round((ABATTEMENTS[regime] ?? 0) * 100);
}

export interface CategorieDepense {
  key: string;
  icon: string;
  label: string;
}

// texte-donnee: the labels are stored as expense lines' `libelle` and matched as they are.
export const CATEGORIES_DEPENSES: readonly CategorieDepense[] = [
  { key: 'loyer', icon: '🏠', label: 'Loyer / prêt' },
  { key: 'energie', icon: '⚡', label: 'Énergie, eau' },
  { key: 'telecom', icon: '📶', label: 'Tél., internet' },
  { key: 'assur', icon: '🛡️', label: 'Assurances, mutuelle' },
  { key: 'transport', icon: '🚗', label: 'Transport' },
  { key: 'alim', icon: '🛒', label: 'Alimentation' },
  { key: 'credits', icon: '💳', label: 'Crédits, dettes' },
  { key: 'autres', icon: '➕', label: 'Autres' },
];

export interface ReferenceAnnuelle {
  annee: number;
  /** Plafond annuel de la sécurité sociale, euros per year. */
  pass: number;
  /** Gross SMIC per month. */
  smicMensuel: number;
  /** Gross SMIC per hour. */
  smicHoraire: number;
}

/** Oldest year first. */
export const PASS_SMIC: readonly ReferenceAnnuelle[] = [
  { annee: 2022, pass: 41136, smicMensuel: 1603.12, smicHoraire: 10.57 },
  { annee: 2023, pass: 43992, smicMensuel: 1709.28, smicHoraire: 11.27 },
  { annee: 2024, pass: 46368, smicMensuel: 1766.92, smicHoraire: 11.65 },
  { annee: 2025, pass: 47100, smicMensuel: 1801.8, smicHoraire: 11.88 },
  { annee: 2026, pass: 48060, smicMensuel: 1867.02, smicHoraire: 12.31 },
];

/** RSA for a single person, euros per month, by year. */
export const RSA_PAR_ANNEE: Readonly<Record<number, number>> = { 2026: 651.69 };

export const ANNEES_PROPOSEES: readonly number[] = [2024, 2025, 2026];

export const PALETTE_ACTIVITES: readonly string[] = [
  '#0071e3', '#34c759', '#ff9500', '#af52de', '#ff2d55', '#5ac8fa', '#8e8e93',
];

// texte-donnee: category names are stored in case files and matched as they are.
export const CATEGORIES: readonly string[] = ['CAT 1', 'CAT 2', 'CAT 3', 'Sans invalidité'];
// texte-donnee: a category name stored in case files.
export const SANS_INVALIDITE = 'Sans invalidité';

// texte-donnee: keyed by the stored category names.
export const COULEURS_CATEGORIES: Readonly<Record<string, string>> = tableFigee({
  'CAT 1': '#2E5FC4',
  'CAT 2': '#0FA47A',
  'CAT 3': '#8B5CF6',
  'Sans invalidité': '#AEB9CC',
});

/** Pension rate of a category (share of the SAMB). */
export const TAUX_CATEGORIE: Readonly<Record<string, number>> = tableFigee({
  'CAT 1': 0.3,
  'CAT 2': 0.5,
  'CAT 3': 0.5,
});

// texte-donnee: month names as stored in case files (document periods).
export const MOIS_FR: readonly string[] = [
  'Janvier', 'Février', 'Mars', 'Avril', 'Mai', 'Juin',
  'Juillet', 'Août', 'Septembre', 'Octobre', 'Novembre', 'Décembre',
];

export const MOIS_FR_MINUSCULES: readonly string[] = MOIS_FR.map((m) => m.toLowerCase());

export const STATUTS: readonly Statut[] = ['ok', 'vigilance', 'alerte', 'depassement'];

// texte-donnee: the engine's French reference labels (screens show the `lbl.*` keys).
export const LIBELLES_STATUT: Readonly<Record<Statut, string>> = tableFigee({
  ok: 'Conforme',
  vigilance: 'Vigilance',
  alerte: 'Alerte',
  depassement: 'Dépassement',
});

// texte-donnee: the engine's French reference labels (screens show their keys).
export const LIBELLES_STATUT_PROJETE: Readonly<Record<Statut, string>> = tableFigee({
  ok: 'Sur la bonne voie',
  vigilance: 'Vigilance',
  alerte: 'Alerte',
  depassement: 'Dépassement projeté',
});

// texte-donnee: the engine's French reference explanations (screens show their keys).
export const EXPLICATIONS_STATUT: Readonly<Record<Statut, string>> = tableFigee({
  ok: 'Conforme : le cumul reste sous 70 % du plafond. Rien à signaler.',
  vigilance:
    'Vigilance : le cumul dépasse 70 % du plafond. À surveiller pour ne pas approcher la limite.',
  alerte: 'Alerte : le cumul dépasse 90 % du plafond. Vous êtes très proche de la limite.',
  depassement:
    "Dépassement : le cumul dépasse le plafond. La CPAM peut réduire la pension ou récupérer le trop-perçu. Le dépassement reste légal — l'app ne le bloque pas, elle vous alerte.",
});

export const COULEURS_STATUT: Readonly<Record<Statut, string>> = tableFigee({
  ok: '#10b981',
  vigilance: '#f59e0b',
  alerte: '#f97316',
  depassement: '#ef4444',
});

export const COULEUR_STATUT_PAR_DEFAUT = '#10b981';

// texte-donnee: organisation types are stored in case files and matched as they are.
export const TYPES_ORGANISMES: readonly string[] = [
  'CPAM / CRAMIF', 'Employeur', 'Impôts', 'Prévoyance', 'Mutuelle', 'MDPH', 'France Travail',
  'Assistante sociale', 'Auxiliaire de vie', 'CARSAT (retraite)', 'URSSAF', 'Autre',
];

export const SITE_IMPOTS = 'https://www.impots.gouv.fr';

/** Domain of every example address of the demonstration case files. */
export const DOMAINE_EXEMPLE = 'example.org';

/** Card fields shown by default on the presentation card. */
export const PARTAGE_PAR_DEFAUT: readonly string[] = [
  'nom', 'prenom', 'cat', 'dossierCRAMIF', 'situation', 'objet',
];
