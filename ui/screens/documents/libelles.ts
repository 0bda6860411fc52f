// How stored document values read in the interface language. Records keep the French values;
// the standard ones are shown through their keys, anything else (an organisation's name, a value
// written by a later version) as stored.
import { MOIS_FR_MINUSCULES, SOURCES_DOCUMENT, TYPES_DOCUMENT, moisDuDocument, type DocumentCoffre, type Ecriture } from '../../model';
import { t, type CleTraduction } from '../../i18n';

/** Keys of the document types, in the order of TYPES_DOCUMENT. */
export const CLES_TYPES: readonly CleTraduction[] = [
  'doc.typeFiche', 'doc.typeNotif', 'doc.typeAttest', 'doc.typeAvis', 'doc.typeReleve', 'doc.typeCourrier', 'doc.typeJustif',
  'doc.typeAutre',
];

/** Keys of the standard sources that have a translated label, by their place in SOURCES_DOCUMENT. */
export const CLES_SOURCES: ReadonlyMap<string, CleTraduction> = new Map([
  [SOURCES_DOCUMENT[2], 'doc.srcImpots'],
  [SOURCES_DOCUMENT[7], 'doc.srcEmployeur'],
  [SOURCES_DOCUMENT[8], 'doc.srcAutre'],
]);

export function libelleSource(source: string): string {
  const cle = CLES_SOURCES.get(source);
  return cle ? t(cle) : source;
}

export function libelleType(type: string): string {
  const i = TYPES_DOCUMENT.indexOf(type);
  return i >= 0 ? t(CLES_TYPES[i]) : type;
}

/** A stored French month name as the interface language writes it, in lower case. */
export function libelleMois(moisFr: string, nomsMois: readonly string[]): string {
  const i = MOIS_FR_MINUSCULES.indexOf(moisFr);
  return i >= 0 ? (nomsMois[i] ?? moisFr).toLowerCase() : moisFr;
}

/** "mars 2025", "année 2025", or nothing. */
export function libellePeriode(d: DocumentCoffre, nomsMois: readonly string[]): string {
  const annee = String(d.periode?.annee ?? '').trim();
  const m = moisDuDocument(d, nomsMois);
  if (m >= 0) return `${(nomsMois[m] ?? '').toLowerCase()} ${annee}`.trim();
  return annee ? `${t('doc.anneeMot')} ${annee}` : '';
}

/** "mars 2025" for an income entry (its year defaults to the current one). */
export function libelleMoisEcriture(e: Ecriture, nomsMois: readonly string[], anneeCourante: number): string {
  const annee = e.annee == null || String(e.annee).trim() === '' ? anneeCourante : Number(e.annee);
  return `${(nomsMois[Number(e.mois)] ?? '').toLowerCase()} ${annee}`;
}
