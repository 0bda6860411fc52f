// Reading and writing the values people type: amounts, names, social-security
// and telephone numbers, dates and e-mail addresses.
import { RSA_PAR_ANNEE } from './catalogue';
import type { Ecriture, Profil } from './types';

/** French group separator: narrow no-break space. */
export const ESPACE_GROUPE = '\u202f';

const NOMBRE_EN_TETE = /^[+-]?(?:\d+(?:\.\d*)?|\.\d+)(?:[eE][+-]?\d+)?/;

/**
 * Tolerant number reading: blanks of every kind are ignored; when the text holds both a point
 * and a comma, the last of them is the decimal mark and the other groups thousands
 * ("1.234,50" and "1,234.50" both give 1234.5); otherwise the first comma is a decimal comma.
 * The longest leading number is read, so "12 €" gives 12 and a text without a leading number
 * gives NaN.
 */
export function parseNombre(valeur: unknown): number {
  if (typeof valeur === 'number') return valeur;
  if (valeur == null) return NaN;
  let texte = String(valeur).replace(/\s+/g, '');
  const point = texte.lastIndexOf('.');
  const virgule = texte.lastIndexOf(',');
  if (point >= 0 && virgule >= 0) {
    const groupe = point > virgule ? ',' : '.';
    texte = texte.split(groupe).join('');
  }
  const m = NOMBRE_EN_TETE.exec(texte.replace(',', '.'));
  return m ? Number(m[0]) : NaN;
}

/** Beyond these an amount is a typing slip, not money a person receives or pays. */
export const MONTANT_MENSUEL_MAX = 10_000_000;
export const PLAFOND_ANNUEL_MAX = 1_000_000;

export type DefautMontant = 'illisible' | 'negatif' | 'tropGrand';

/** What is wrong with a typed amount: null when it is empty or a plausible amount of 0 to `max`. */
export function defautMontant(texte: string, max: number): DefautMontant | null {
  const brut = (texte ?? '').trim();
  if (brut === '') return null;
  const n = parseNombre(brut);
  if (!/\d/.test(brut) || !Number.isFinite(n)) return 'illisible';
  if (n < 0) return 'negatif';
  if (n > max) return 'tropGrand';
  return null;
}

/** Keeps, while typing an amount that cannot be negative, only what a number of euros is written with. */
export function filtreMontantPositif(texte: string): string {
  return texte.replace(/[^\d\s.,]/g, '');
}

/** The number, or 0 when it cannot be read. */
export function nombreOuZero(valeur: unknown): number {
  const n = parseNombre(valeur);
  return Number.isFinite(n) ? n : 0;
}

/** Round half away from zero at `decimales` places, without binary surprises (1.005 → 1.01). */
export function arrondi(n: number, decimales = 0): number {
  // Beyond 2^53 a double has no fraction left to round (and its text has an exponent).
  if (!Number.isFinite(n) || Math.abs(n) >= Number.MAX_SAFE_INTEGER) return n;
  const signe = n < 0 ? -1 : 1;
  const r = Number(Math.round(Number(Math.abs(n) + 'e' + decimales)) + 'e-' + decimales);
  return signe * r || 0;
}

/** French layout of a number with between `min` and `max` fraction digits. */
export function formatNombreFr(n: number, min: number, max: number): string {
  const r = arrondi(n, max);
  const negatif = r < 0;
  let texte = Math.abs(r).toFixed(max);
  if (texte.includes('e')) return String(r);
  let [entier, fraction = ''] = texte.split('.');
  while (fraction.length > min && fraction.endsWith('0')) fraction = fraction.slice(0, -1);
  entier = entier.replace(/\B(?=(\d{3})+(?!\d))/g, ESPACE_GROUPE);
  texte = fraction ? `${entier},${fraction}` : entier;
  return negatif ? `-${texte}` : texte;
}

/** What an amount field holds once left: French form with at most two decimals. */
export function texteNombreFr(texte: string): string {
  const n = parseNombre(texte);
  // A number too large to hold exactly is kept as typed: its refusal is said beside the field.
  if (!Number.isFinite(n) || Math.abs(n) >= Number.MAX_SAFE_INTEGER) return (texte == null ? '' : String(texte)).trim();
  return formatNombreFr(n, 0, 2);
}

/** Money in French: whole euros (halves up) or, with cents, exactly two decimals. */
export function formatArgent(montant: unknown, centimes = false): string {
  let n = typeof montant === 'number' ? montant : parseNombre(montant);
  if (!Number.isFinite(n)) n = 0;
  const texte = centimes ? formatNombreFr(n, 2, 2) : formatNombreFr(Math.round(n), 0, 0);
  return `${texte} €`;
}

/** Gross amount of an entry (legacy `montant` when `montantBrut` is absent). */
export function brutEcriture(e: Ecriture): number {
  return parseNombre(e.montantBrut != null ? e.montantBrut : e['montant']);
}

/** Net amount of an entry as stored (legacy `net` when `montantNet` is absent). */
export function netEcriture(e: Ecriture): unknown {
  return e.montantNet !== undefined ? e.montantNet : e['net'];
}

/** The amount actually received: the net when present and above 0, else the gross. */
export function recuEcriture(e: Ecriture): number {
  const net = parseNombre(netEcriture(e));
  if (net > 0) return net;
  const brut = brutEcriture(e);
  return Number.isFinite(brut) ? brut : 0;
}

export function espacesReduits(texte: string): string {
  return (texte ?? '').trim().replace(/\s+/g, ' ');
}

export function formeNom(texte: string): string {
  return espacesReduits(texte).toUpperCase();
}

export function formePrenoms(texte: string): string {
  return espacesReduits(texte)
    .toLowerCase()
    .replace(/(^|[\s-])(\p{L})/gu, (_, avant: string, lettre: string) => avant + lettre.toUpperCase());
}

/** Names of funds, organisations, people to talk to and activities; acronyms stay. */
export function formeNomPropre(texte: string): string {
  return espacesReduits(texte)
    .split(' ')
    .map((mot) => {
      if (mot.length > 1 && !/\p{Ll}/u.test(mot)) return mot;
      return mot
        .toLowerCase()
        .replace(/(^|[-'’])(\p{L})/gu, (_, avant: string, lettre: string) => avant + lettre.toUpperCase());
    })
    .join(' ');
}

const GROUPES_NSS = [1, 2, 2, 2, 3, 3, 2];

export function formeNss(texte: string): string {
  const chiffres = (texte ?? '').replace(/\D/g, '').slice(0, 15);
  const groupes: string[] = [];
  let i = 0;
  for (const taille of GROUPES_NSS) {
    if (i >= chiffres.length) break;
    groupes.push(chiffres.slice(i, i + taille));
    i += taille;
  }
  return groupes.join(' ');
}

function pairesDepuisDroite(chiffres: string): string {
  const paires: string[] = [];
  for (let fin = chiffres.length; fin > 0; fin -= 2) paires.unshift(chiffres.slice(Math.max(0, fin - 2), fin));
  return paires.join(' ');
}

function pairesDepuisGauche(chiffres: string): string {
  return (chiffres.match(/\d{1,2}/g) ?? []).join(' ');
}

export function formeTelephone(texte: string): string {
  const brut = (texte ?? '').trim();
  if (!brut) return '';
  const garde = brut.replace(/[^\d+]/g, '');
  if (garde.startsWith('+')) {
    const chiffres = garde.replace(/\D/g, '');
    if (chiffres.startsWith('33')) {
      const reste = chiffres.slice(2);
      return reste ? `+33 ${pairesDepuisDroite(reste)}` : '+33';
    }
    return `+${pairesDepuisDroite(chiffres)}`;
  }
  return pairesDepuisGauche(garde.replace(/\D/g, ''));
}

export function telephoneValide(texte: string): boolean {
  const n = (texte ?? '').replace(/\D/g, '').length;
  return n >= 4 && n <= 15;
}

/** The "tel:" link of a number: its digits and "+" only. */
export function lienTelephone(texte: string): string {
  return 'tel:' + (texte ?? '').replace(/[^\d+]/g, '');
}

export function emailValide(texte: string): boolean {
  return /^[^\s@]+@[^\s@]+\.[^\s@]+$/.test((texte ?? '').trim());
}

/** A real calendar date YYYY-MM-DD between 1950 and five years from now. */
export function dateValide(texte: string, maintenant: Date = new Date()): boolean {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(texte ?? '');
  if (!m) return false;
  const [a, mo, j] = [Number(m[1]), Number(m[2]), Number(m[3])];
  if (mo < 1 || mo > 12 || j < 1) return false;
  const joursDuMois = new Date(Date.UTC(a, mo, 0)).getUTCDate();
  if (j > joursDuMois) return false;
  return a >= 1950 && a <= maintenant.getFullYear() + 5;
}

/** The local calendar day of a moment as YYYY-MM-DD: the date a person in this time zone sees. */
export function texteDateLocale(d: Date): string {
  const m = String(d.getMonth() + 1).padStart(2, '0');
  const j = String(d.getDate()).padStart(2, '0');
  return `${String(d.getFullYear()).padStart(4, '0')}-${m}-${j}`;
}

/** A date text YYYY-MM-DD read as local midnight of that day, or null when it names no real day. */
export function dateLocaleDeTexte(texte: unknown): Date | null {
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(typeof texte === 'string' ? texte.trim() : '');
  if (!m) return null;
  const [a, mo, j] = [Number(m[1]), Number(m[2]) - 1, Number(m[3])];
  const d = new Date(a, mo, j);
  // Rejects 2026-02-30 and the like, which Date would silently roll over.
  return d.getFullYear() === a && d.getMonth() === mo && d.getDate() === j ? d : null;
}

/** First name and surname joined by one space, absent or empty parts skipped. */
export function prenomEtNom(profil: Profil | undefined | null): string {
  return [profil?.prenom, profil?.nom].filter((p) => typeof p === 'string' && p !== '').join(' ');
}

/** First name and name, or `sansNom` (the screen's translated "Sans nom") when both are empty. */
export function nomAffiche(profil: Profil | undefined | null, sansNom: string): string {
  const texte = prenomEtNom(profil);
  return texte.trim() ? texte : sansNom;
}

/** RSA for a single person: that year's figure, else the latest one known. */
export function rsaDeAnnee(annee: number): number {
  if (RSA_PAR_ANNEE[annee] !== undefined) return RSA_PAR_ANNEE[annee];
  const annees = Object.keys(RSA_PAR_ANNEE).map(Number);
  if (annees.length === 0) return 0;
  return RSA_PAR_ANNEE[Math.max(...annees)];
}
