// The rules of the documents panel that need no screen: what a file probably is from its name,
// which files of the vault folder have no record and which records lost their file, the queue of
// files to classify, the classification a dialog produces, and the list the panel shows.
import { MOIS_FR_MINUSCULES } from './catalogue';
import { nouvelIdDocument } from './ids';
import { estObjet, tableau, texte } from './lecture';
import type { DocumentCoffre, Ecriture, Profil } from './types';

/** Who issued a document, in the order the source list offers them. */
// texte-donnee: stored in the records' `source` as they are (screens show keys for three of them).
export const SOURCES_DOCUMENT: readonly string[] = [
  'CPAM', 'URSSAF', 'Impôts', 'Prévoyance', 'Mutuelle', 'MDPH', 'France Travail', 'Employeur', 'Autre',
];

/** What a document is, stored in French whatever the interface language. */
// texte-donnee: stored in the records' `type` as they are; screens show them through their keys.
export const TYPES_DOCUMENT: readonly string[] = [
  'Fiche de paye', 'Notification / décision', 'Attestation', "Avis d'imposition", 'Relevé / décompte', 'Courrier',
  'Justificatif', 'Autre',
];

export const AUTRE_DOCUMENT = 'Autre';
// texte-donnee: a stored type value.
export const TYPE_AVIS_IMPOSITION = "Avis d'imposition";

/** Extensions the file dialog offers and a drop accepts. */
export const EXTENSIONS_DOCUMENT: readonly string[] = ['pdf', 'jpg', 'jpeg', 'png', 'heic', 'webp'];

/** What the name of a file says about it; each part is empty when the name says nothing. */
export interface Devinette {
  source: string;
  type: string;
  annee: string;
  /** A French month name in lower case, as records store it. */
  mois: string;
}

/** Lower case without accents: "Décembre" and "DECEMBRE" read the same. */
function plier(t: string): string {
  return t.toLowerCase().normalize('NFD').replace(/\p{M}+/gu, '');
}

/** Only letters a–z and digits: "fiche_de-paye" and "fichedepaye" read the same. */
function serrer(plie: string): string {
  return plie.replace(/[^a-z0-9]+/g, '');
}

// texte-donnee: the guessed values are stored source values.
const REGLES_SOURCE: readonly (readonly [readonly string[], string])[] = [
  [['cpam', 'caisseprimaire', 'assurancemaladie', 'ameli'], 'CPAM'],
  [['urssaf'], 'URSSAF'],
  [['impot', 'impots', 'dgfip', 'imposition'], 'Impôts'],
  [['prevoyance', 'malakoff', 'apicil', 'ag2r'], 'Prévoyance'],
  [['mutuelle'], 'Mutuelle'],
  [['mdph'], 'MDPH'],
  [['francetravail', 'poleemploi'], 'France Travail'],
];

// texte-donnee: the guessed values are stored type values.
const REGLES_TYPE: readonly (readonly [readonly string[], string])[] = [
  [['bulletin', 'paie', 'paye', 'salaire', 'fichedepaye'], 'Fiche de paye'],
  [['notif', 'notification', 'decision'], 'Notification / décision'],
  [['attestation'], 'Attestation'],
  [['avis', 'imposition'], TYPE_AVIS_IMPOSITION],
  [['releve', 'decompte'], 'Relevé / décompte'],
  [['courrier', 'lettre'], 'Courrier'],
  [['justif'], 'Justificatif'],
];

/** Each month's name cut to four letters, folded; May is the whole word. */
const DEBUTS_MOIS: readonly string[] = MOIS_FR_MINUSCULES.map((m) => plier(m).slice(0, 4));

/** "03-2024", "03_2024", "032024": a month number before a year. */
const MOIS_PUIS_ANNEE = /(?:^|\D)(0[1-9]|1[0-2])[-_./ ]?20\d\d/;
/** "2024-03", "2024_03", "2024-03-15", "20240315": a year before a month number (and maybe a day). */
const ANNEE_PUIS_MOIS = /(?:^|\D)20\d\d([-_. ]?)(0[1-9]|1[0-2])(?:\1(?:0[1-9]|[12]\d|3[01]))?(?!\d)/;

function premiereRegle(serre: string, regles: readonly (readonly [readonly string[], string])[]): string {
  for (const [motifs, valeur] of regles) if (motifs.some((m) => serre.includes(m))) return valeur;
  return '';
}

/** The words of a name: runs of letters, also cut where a lower-case letter meets an upper-case one. */
function mots(nom: string): string[] {
  const sansAccents = nom.normalize('NFD').replace(/\p{M}+/gu, '');
  return sansAccents
    .replace(/(\p{Ll})(\p{Lu})/gu, '$1 $2')
    .split(/[^\p{L}]+/u)
    .filter(Boolean)
    .map((m) => m.toLowerCase());
}

function moisDuNom(nom: string, serre: string): number {
  for (let i = 0; i < 12; i++) {
    // "mai" is inside too many words (mairie, maison, domaine, maintien de salaire, email):
    // it names May only as a word of its own.
    if (i === 4 ? mots(nom).includes('mai') : serre.includes(DEBUTS_MOIS[i])) return i;
  }
  const avant = MOIS_PUIS_ANNEE.exec(nom);
  if (avant) return Number(avant[1]) - 1;
  const apres = ANNEE_PUIS_MOIS.exec(nom);
  if (apres) return Number(apres[2]) - 1;
  return -1;
}

/** The known sources whose name is long enough to be recognised inside a file name, squeezed once. */
function sourcesReconnaissables(sourcesConnues: readonly string[]): [string, string][] {
  const r: [string, string][] = [];
  for (const s of sourcesConnues) {
    const serre = serrer(plier(s));
    if (serre.length >= 3) r.push([serre, s]);
  }
  return r;
}

function deviner(nomFichier: string, connues: readonly [string, string][]): Devinette {
  const nom = texte(nomFichier);
  const plie = plier(nom);
  const serre = serrer(plie);
  const source = connues.find(([s]) => serre.includes(s))?.[1] ?? premiereRegle(serre, REGLES_SOURCE);
  const type = premiereRegle(serre, REGLES_TYPE);
  let annee = /20\d\d/.exec(plie)?.[0] ?? '';
  const m = moisDuNom(nom, serre);
  let mois = m >= 0 ? MOIS_FR_MINUSCULES[m] : '';
  if (type === TYPE_AVIS_IMPOSITION) {
    // A tax notice received in a year is about the year before, as a whole.
    mois = '';
    if (annee) annee = String(Number(annee) - 1);
  }
  return { source, type, annee, mois };
}

/** What a file probably is, from its name and the case file's own sources (organisations, activities). */
export function devinerDocument(nomFichier: string, sourcesConnues: readonly string[]): Devinette {
  return deviner(nomFichier, sourcesReconnaissables(sourcesConnues));
}

/** The guesser for many names against the same sources (a folder scan). */
export function devineur(sourcesConnues: readonly string[]): (nomFichier: string) => Devinette {
  const connues = sourcesReconnaissables(sourcesConnues);
  return (nom) => deviner(nom, connues);
}

/** Names of the profile's organisations, then aliases of its activities: trimmed, without empties or repeats. */
export function sourcesConnues(profil: Profil | undefined): string[] {
  const noms = [
    ...tableau<unknown>(profil?.organismes).map((o) => (estObjet(o) ? texte(o.nom) : '')),
    ...tableau<unknown>(profil?.activites).map((a) => (estObjet(a) ? texte(a.alias) : '')),
  ].map((n) => n.trim());
  return [...new Set(noms.filter(Boolean))];
}

/** The source list of the dialog: the case file's own sources, then the standard ones not among them. */
export function optionsSource(connues: readonly string[]): string[] {
  const deja = new Set(connues);
  return [...connues, ...SOURCES_DOCUMENT.filter((s) => !deja.has(s))];
}

/** Month of a record's period (0–11): its French name, a number 1–12, or a name in `nomsMois`; −1 for none. */
export function moisDuDocument(d: DocumentCoffre, nomsMois: readonly string[] = []): number {
  const m = texte(d.periode?.mois).trim().toLowerCase();
  if (!m) return -1;
  const fr = MOIS_FR_MINUSCULES.indexOf(m);
  if (fr >= 0) return fr;
  const n = Number(m);
  if (Number.isInteger(n) && n >= 1 && n <= 12) return n - 1;
  return nomsMois.findIndex((x) => x.toLowerCase() === m);
}

// ---------------------------------------------------------------- the folder and the records

/** The file name of a path, whichever separator it uses. */
export function nomDeChemin(chemin: string): string {
  return chemin.slice(Math.max(chemin.lastIndexOf('/'), chemin.lastIndexOf('\\')) + 1);
}

/** Whether a dropped file is of a kind the panel files (by the extension after the last "."). */
export function extensionAcceptee(chemin: string): boolean {
  const nom = nomDeChemin(chemin);
  const point = nom.lastIndexOf('.');
  return point >= 0 && EXTENSIONS_DOCUMENT.includes(nom.slice(point + 1).toLowerCase());
}

export interface Rapprochement {
  /** Files of the folder without a record, in the folder's order. */
  aClasser: string[];
  /** File names of the records whose file is not in the folder. */
  manquants: Set<string>;
}

/** Matches the folder's listing against the records, both ways. */
export function rapprocherDossier(noms: readonly string[], coffre: readonly DocumentCoffre[]): Rapprochement {
  const presents = new Set(noms);
  const ranges = new Set<string>();
  const manquants = new Set<string>();
  for (const d of coffre) {
    if (!estObjet(d)) continue;
    const nom = texte(d.nomFichier);
    ranges.add(nom);
    if (!presents.has(nom)) manquants.add(nom);
  }
  return { aClasser: noms.filter((n) => !ranges.has(n)), manquants };
}

/** One file waiting in the classification queue. */
export interface FichierAClasser {
  /** Full path of a file the user chose or dropped; null for a file already in the vault folder. */
  chemin: string | null;
  nom: string;
  devine: Devinette;
  dansLeCoffre: boolean;
}

/** The queue for files the user chose or dropped (only the kinds the panel files, for a drop). */
export function fileDepuisChemins(chemins: readonly string[], sources: readonly string[], filtrer = false): FichierAClasser[] {
  const d = devineur(sources);
  return chemins
    .filter((c) => typeof c === 'string' && c !== '' && (!filtrer || extensionAcceptee(c)))
    .map((chemin) => {
      const nom = nomDeChemin(chemin);
      return { chemin, nom, devine: d(nom), dansLeCoffre: false };
    });
}

/** The queue for files found in the vault folder without a record. */
export function fileDepuisDossier(noms: readonly string[], sources: readonly string[]): FichierAClasser[] {
  const d = devineur(sources);
  return noms.map((nom) => ({ chemin: null, nom, devine: d(nom), dansLeCoffre: true }));
}

// ---------------------------------------------------------------- the classification dialog

/** The dialog's fields. Empty source or type means "— Choisir —"; empty month means the whole year. */
export interface ChoixClassement {
  source: string;
  type: string;
  annee: string;
  mois: string;
  lier: boolean;
  montant: string;
  note: string;
}

/** Which fields the guess filled, for the "deviné" marks. */
export interface PartiesDevinees {
  source: boolean;
  type: boolean;
  periode: boolean;
}

export function choixInitialNouveau(f: FichierAClasser, anneeCourante: number): { choix: ChoixClassement; devine: PartiesDevinees } {
  const g = f.devine;
  return {
    choix: { source: g.source, type: g.type, annee: g.annee || String(anneeCourante), mois: g.mois, lier: true, montant: '', note: '' },
    devine: { source: g.source !== '', type: g.type !== '', periode: g.annee !== '' || g.mois !== '' },
  };
}

export function choixInitialEdition(d: DocumentCoffre, anneeCourante: number): ChoixClassement {
  const m = moisDuDocument(d);
  return {
    source: texte(d.source),
    type: texte(d.type),
    annee: texte(d.periode?.annee).trim() || String(anneeCourante),
    mois: m >= 0 ? MOIS_FR_MINUSCULES[m] : '',
    lier: d.ecritureId != null && d.ecritureId !== '',
    montant: texte(d.montant),
    note: texte(d.note),
  };
}

/** Whether the guess found anything at all (the "pre-filled" line). */
export function devinetteUtile(g: Devinette): boolean {
  return g.source !== '' || g.type !== '' || g.annee !== '' || g.mois !== '';
}

/** The year list: this year and the ten before it, newest first, plus a chosen year outside them. */
export function anneesProposees(anneeCourante: number, choisie = ''): string[] {
  const annees = Array.from({ length: 11 }, (_, i) => String(anneeCourante - i));
  const c = choisie.trim();
  if (c && !annees.includes(c)) {
    annees.push(c);
    annees.sort((a, b) => Number(b) - Number(a) || b.localeCompare(a));
  }
  return annees;
}

/** A value kept in a list even when the list does not offer it (a record written elsewhere). */
export function avecValeur(options: readonly string[], valeur: string): string[] {
  return valeur && !options.includes(valeur) ? [...options, valeur] : [...options];
}

/** The income entries of a month (0–11) and year; an entry without a year counts as the current year. */
export function ecrituresDuMois(journal: readonly Ecriture[], mois: number, annee: number, anneeCourante: number): Ecriture[] {
  return tableau<Ecriture>(journal).filter((e) => {
    if (!estObjet(e) || Number(e.mois) !== mois) return false;
    const a = texte(e.annee).trim();
    return (a === '' ? anneeCourante : Number(a)) === annee;
  });
}

/** The single income entry of the chosen month and year, or null when there is none, several, or no month. */
export function ecritureARattacher(journal: readonly Ecriture[], mois: string, annee: string, anneeCourante: number): Ecriture | null {
  const m = MOIS_FR_MINUSCULES.indexOf(mois);
  const a = Number(annee);
  if (m < 0 || !annee.trim() || !Number.isFinite(a)) return null;
  const e = ecrituresDuMois(journal, m, a, anneeCourante);
  return e.length === 1 ? e[0] : null;
}

/** What the dialog writes into a record. */
export interface Classement {
  source: string;
  type: string;
  periode: { annee: string; mois: string };
  montant: string;
  note: string;
  ecritureId: string | number | null;
}

export function construireClassement(c: ChoixClassement, journal: readonly Ecriture[], anneeCourante: number): Classement {
  const e = c.lier ? ecritureARattacher(journal, c.mois, c.annee, anneeCourante) : null;
  return {
    source: c.source || AUTRE_DOCUMENT,
    type: c.type || AUTRE_DOCUMENT,
    periode: { annee: c.annee, mois: c.mois },
    montant: c.montant.trim(),
    note: c.note.trim(),
    ecritureId: e && e.id != null ? e.id : null,
  };
}

export function nouveauDocument(nomFichier: string, sousDossier: string, c: Classement, maintenant: Date = new Date()): DocumentCoffre {
  return { id: nouvelIdDocument(maintenant), nomFichier, sousDossier, ...c, dateAjout: maintenant.toISOString() };
}

/** The record of that id with the new classification; its file, folder key, filing date and unknown fields stay. */
export function modifierDocument(coffre: readonly DocumentCoffre[], id: string, c: Classement): DocumentCoffre[] {
  return coffre.map((d) => (estObjet(d) && d.id === id ? { ...d, ...c, periode: { ...(estObjet(d.periode) ? d.periode : {}), ...c.periode } } : d));
}

export function retirerDocument(coffre: readonly DocumentCoffre[], id: string): DocumentCoffre[] {
  return coffre.filter((d) => !(estObjet(d) && d.id === id));
}

// ---------------------------------------------------------------- the list

/** Every stored source value once (blanks aside: a chip needs a name), sorted: the filter chips. */
export function sourcesDistinctes(coffre: readonly DocumentCoffre[]): string[] {
  const s = new Set<string>();
  for (const d of coffre) if (estObjet(d) && texte(d.source).trim()) s.add(texte(d.source));
  return [...s].sort((a, b) => a.localeCompare(b, 'fr'));
}

/** The records of a source (all for null), the last filed first. */
export function documentsAffiches(coffre: readonly DocumentCoffre[], filtre: string | null): DocumentCoffre[] {
  const r: DocumentCoffre[] = [];
  for (let i = coffre.length - 1; i >= 0; i--) {
    const d = coffre[i];
    if (estObjet(d) && (filtre === null || texte(d.source) === filtre)) r.push(d);
  }
  return r;
}
