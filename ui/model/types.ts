// Records of a case file. They are plain JSON-compatible trees: every record
// type lists the fields the program knows and keeps an index signature, so a
// field written by a later version travels through every operation untouched.

/** Any JSON-compatible record whose unknown fields must survive. */
export type Enregistrement = Record<string, unknown>;

// texte-donnee: stored category names.
export type Categorie = 'CAT 1' | 'CAT 2' | 'CAT 3' | 'Sans invalidité';

export interface PeriodeSituation {
  [champ: string]: unknown;
  id?: string;
  /** Month text YYYY-MM. */
  debut?: string;
  /** Month text YYYY-MM, or null while the period is still running. */
  fin?: string | null;
  cat?: Categorie | string;
  smc?: string;
  smab?: string;
}

export interface LignePlafond {
  [champ: string]: unknown;
  annee?: number;
  smc?: string;
  smab?: string;
}

/** ASI entitlement span (the engine reads it; no screen writes it). */
export interface PeriodeAsi {
  [champ: string]: unknown;
  debut?: string;
  fin?: string | null;
}

export interface Activite {
  [champ: string]: unknown;
  alias?: string;
  regime?: string;
  couleur?: string;
}

export interface Organisme {
  [champ: string]: unknown;
  type?: string;
  nom?: string;
  interlocuteur?: string;
  tel?: string;
  email?: string;
  site?: string;
  adresse?: string;
  dept?: string;
  logo?: string;
  payeur?: boolean;
  versDu?: string;
  versAu?: string;
}

export interface Contact {
  [champ: string]: unknown;
  id?: string;
  type?: string;
  prenom?: string;
  nom?: string;
  tel?: string;
  email?: string;
  inclure?: boolean;
  langs?: string[];
}

export type StatutTropPercu = 'a_traiter' | 'signale' | 'recupere' | 'classe';

export interface TropPercu {
  [champ: string]: unknown;
  id?: string;
  ref?: string | null;
  label?: string;
  an?: number;
  mo?: number;
  montant?: number;
  statut?: StatutTropPercu | string;
}

export interface NoteSuivi {
  [champ: string]: unknown;
  id?: string;
  date?: string;
  auteur?: string;
  texte?: string;
}

export interface RdvPerso {
  [champ: string]: unknown;
  id?: string;
  titre?: string;
  date?: string;
  heure?: string;
  lieu?: string;
  tel?: string;
  email?: string;
  note?: string;
  recurrent?: boolean;
}

/** How often the CPAM asks for the declaration of situation and resources. */
export type RythmeDeclaration = 'trimestriel-debut' | 'mensuel' | 'trimestriel' | 'semestriel' | 'annuel';

export interface MarqueEcheance {
  [champ: string]: unknown;
  rappel?: boolean;
  fait?: boolean;
  faitLe?: number | null;
  t?: string;
  dISO?: string;
  origine?: 'perso' | 'versement' | 'officiel' | string;
  rvId?: string | null;
  histoOff?: boolean;
}

export interface Profil {
  [champ: string]: unknown;
  civilite?: 'Monsieur' | 'Madame' | 'Autre' | '' | string;
  nom?: string;
  prenom?: string;
  refDossier?: string;
  nss?: string;
  naissance?: string;
  situationFam?: string;
  adresse?: string;
  tel?: string;
  email?: string;
  tailleFoyer?: number;
  dateReco?: string;
  caisse?: string;
  cat?: Categorie | string;
  pensionOrigine?: 'salarie' | 'independant' | string;
  taux?: string;
  pensionMensuelle?: string;
  situationPeriodes?: PeriodeSituation[];
  asi?: boolean;
  asiPeriodes?: PeriodeAsi[];
  smc?: string;
  smab?: string;
  annee?: number;
  smcEstime?: boolean;
  plafonds?: LignePlafond[];
  srcSalaire?: boolean;
  srcInterim?: boolean;
  srcIndep?: boolean;
  srcChomage?: boolean;
  srcAAH?: boolean;
  srcPrevoyance?: boolean;
  prevoyanceType?: 'rente' | 'ij' | string;
  activites?: Activite[];
  organismes?: Organisme[];
  contacts?: Contact[];
  tropPercus?: TropPercu[];
  suiviSocial?: NoteSuivi[];
  echeances?: Record<string, MarqueEcheance>;
  rdvPerso?: RdvPerso[];
  urssafPeriode?: 'trim' | 'mens' | string;
  /** The rhythm of the CPAM's resources declaration as the fund's letter states it; absent = worked out. */
  rythmeDeclarationCourrier?: RythmeDeclaration | string;
  /** Date text of the last resources declaration the person sent to the CPAM. */
  derniereDeclaration?: string;
  rqth?: string;
  dossierCRAMIF?: string;
  dossierMDPH?: string;
  protection?: string;
  employeur?: string;
  poste?: string;
  matricule?: string;
  situation?: string;
  objetVisite?: string;
}

export interface Ecriture {
  [champ: string]: unknown;
  id?: string | number;
  sourceKey?: string;
  montantBrut?: number | string;
  montantNet?: number | string;
  mois?: number;
  annee?: number;
  date?: string;
  ref?: string;
  regime?: string;
  activite?: string;
  couleur?: string;
  autreLabel?: string;
  autreCompte?: boolean;
  /** Set on the rolling simulation's hypothetical entries, never stored. */
  _hypo?: boolean;
}

export interface ReglagesCarte {
  [champ: string]: unknown;
  partage: Record<string, boolean>;
  dest: string;
}

export interface Reglages {
  [champ: string]: unknown;
  modeSaisie?: 'rapide' | 'guidee';
  modeRappelPause: null | 'troppercu' | 'stop' | string;
  carte: ReglagesCarte;
}

export interface LigneDepense {
  [champ: string]: unknown;
  id?: string;
  libelle?: string;
  montantDefaut?: number | string;
  montant?: number | string;
  compte?: boolean;
}

export interface Depenses {
  [champ: string]: unknown;
  modele: LigneDepense[];
  snapshots: Record<string, LigneDepense[]>;
}

/** One line of the budget of a given month, amounts already read. */
export interface LigneBudget {
  id: string;
  libelle: string;
  montant: number;
  compte: boolean;
}

export interface PeriodeDocument {
  [champ: string]: unknown;
  annee?: string;
  mois?: string;
}

export interface DocumentCoffre {
  [champ: string]: unknown;
  id?: string;
  nomFichier?: string;
  sousDossier?: string;
  source?: string;
  type?: string;
  periode?: PeriodeDocument;
  montant?: string;
  note?: string;
  ecritureId?: string | number | null;
  dateAjout?: string;
}

export interface Dossier {
  [champ: string]: unknown;
  id?: string;
  libelle?: string;
  profil: Profil;
  journal: Ecriture[];
  /** Entries read from a file that cannot be true: kept, never counted nor shown. */
  journalEcarte?: Ecriture[];
  reglages: Reglages;
  depenses: Depenses;
  coffre?: DocumentCoffre[];
  proprietaire: unknown;
  demo: boolean;
  demoIndex?: number;
  schema: number;
  dateModif?: string;
  revision?: number;
}

export type Acceptation = { ok: true } | { ok: false; raison: 'format' | 'futur' };

export type VerdictRecence = 'fichier-plus-recent' | 'cible-plus-recente' | 'egal' | 'inconnu';

export interface Resume {
  nb: number;
  periode: string;
  nbDocs: number;
  dateModif: string | undefined;
}

export interface Richesse {
  saisies: number;
  documents: number;
  notes: number;
  organismes: number;
  activites: number;
  periodes: number;
  tropPercus: number;
  plafonds: number;
  contacts: number;
  depenses: number;
  budgetsMensuels: number;
  champsCles: number;
}

// ---- Results of the cumulation engine -----------------------------------

export type Statut = 'ok' | 'vigilance' | 'alerte' | 'depassement';

export interface HorsPeriode {
  debut: string;
  fin: string | null;
}

export interface EvaluationEcriture {
  compte: boolean;
  comptePourCPAM: number;
  label: string;
  icon: string;
  horsInvalidite: boolean;
  horsPeriode?: HorsPeriode;
}

export interface EtatCourant {
  seuil: number;
  totalCompte: number;
  totalPoche: number;
  pct: number;
  statut: Statut;
  moisRemplis: number;
  /** Counted per filled month inside invalidity: the pace the year is projected at. */
  rythme: number;
  /** How many months that pace comes from. */
  moisRythme: number;
  /** Whether those months are the first ones of the year (no empty month before one of them). */
  premiersMois: boolean;
  projete: number;
  pctProj: number;
  statutProj: Statut;
  depProjete: number;
  reduction: number;
}

export interface SousPeriodeAnnee {
  moisDebut: number;
  moisFin: number;
  plafond: number;
  cumul: number;
  pct: number;
  statut: Statut;
}

export interface LigneMois {
  mois: number;
  compte: number;
  poche: number;
  cumul: number;
}

export interface TotalSource {
  label: string;
  compte: number;
  poche: number;
}

export interface EvaluationAnnee {
  seuil: number;
  totalCompte: number;
  totalPoche: number;
  pct: number;
  statut: Statut;
  depassement: number;
  reduction: number;
  parPeriode: boolean;
  periodes: SousPeriodeAnnee[];
  rows: LigneMois[];
  parSource: Record<string, TotalSource>;
}

export interface SousPeriodeGlissante {
  debutIdx: number;
  finIdx: number;
  plafond: number;
  cumul: number;
  pct: number;
  statut: Statut;
}

export interface PointCourbe {
  finIdx: number;
  total: number;
  seuilAn: number;
  pct: number;
}

export interface EvaluationGlissante {
  finIdx: number;
  total: number;
  seuil: number;
  pct: number;
  statut: Statut;
  depassement: number;
  reduction: number;
  parPeriode: boolean;
  periodes: SousPeriodeGlissante[];
  courbe: PointCourbe[];
}

/** A month as its year and its month 0–11. */
export interface MoisAnnee {
  annee: number;
  mois: number;
}

/** A monthly pension payment to come, judged on the twelve months the CPAM reads for it. */
export interface Mensualite {
  annee: number;
  mois: number;
  /** First month of the window read: the 13th month before the payment. */
  debut: MoisAnnee;
  /** Last month of the window read: the 2nd month before the payment. */
  fin: MoisAnnee;
  /** Counted in the window. */
  total: number;
  /** Ceiling of the window, euros per year; 0 when none is known. */
  seuil: number;
  /** Excess over the window, euros per year. */
  depassement: number;
  /** Monthly reduction of the payment. */
  reduction: number;
  /** Expected monthly pension after the reduction; 0 when unknown or when the month lies outside invalidity. */
  pension: number;
}

export interface NetDuMois {
  moisNet: number;
  annNet: number;
}

export interface PensionAttendue {
  annuel: number;
  mensActuel: number | null;
  multiCat: boolean;
}

export interface EstimationPlafond {
  est: number;
  smicAn: number;
  plafondHaut: number;
}

export interface EstimationPension {
  mens: number;
  taux: number;
  pass: number;
}

export interface PeriodeEnVigueur {
  cat: string;
  smc: string;
  smab: string;
}
