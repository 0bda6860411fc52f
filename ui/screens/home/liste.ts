// What the home screen derives from the list: search, counters and the lines of each card.
import { t } from '../../i18n';
import { etatCourant, nomAffiche, type Dossier, type Statut } from '../../model';

export interface SituationDossier {
  pct: number;
  statut: Statut;
  aPlafond: boolean;
}

/** Status, percentage and ceiling from the engine's current state. */
export function situationDossier(d: Dossier, maintenant: Date = new Date()): SituationDossier {
  const e = etatCourant(d.journal ?? [], d.profil ?? {}, maintenant);
  return { pct: e.pct, statut: e.statut, aPlafond: e.seuil > 0 };
}

// Records are never changed in place (every change makes a new one), so a record's situation can
// be kept until the record itself is replaced; it is recomputed each new day, as it depends on the date.
const memoire = new WeakMap<Dossier, { jour: string; situation: SituationDossier }>();

export function situationMemorisee(d: Dossier, maintenant: Date = new Date()): SituationDossier {
  const jour = maintenant.toDateString();
  const connue = memoire.get(d);
  if (connue && connue.jour === jour) return connue.situation;
  const situation = situationDossier(d, maintenant);
  memoire.set(d, { jour, situation });
  return situation;
}

function texte(v: unknown): string {
  return typeof v === 'string' ? v : v === undefined || v === null ? '' : String(v);
}

/** Lower case without accents, so that "lefevre" finds LEFÈVRE and "oe" is not needed for "Œ". */
function pourRecherche(v: string): string {
  return v.normalize('NFD').replace(/\p{M}/gu, '').replace(/œ/gi, 'oe').replace(/æ/gi, 'ae').toLowerCase();
}

/** Substring search, blind to case and accents, on first name, family name, birth date, reference, category and fund. */
export function correspond(d: Dossier, recherche: string): boolean {
  const q = pourRecherche(recherche.trim());
  if (!q) return true;
  const p = d.profil ?? {};
  const botte = pourRecherche([p.prenom, p.nom, p.naissance, p.refDossier, p.cat, p.caisse].map(texte).join(' '));
  return botte.includes(q);
}

/** Positions in the list of the case files that match, in list order (demos included). */
export function filtrer(dossiers: readonly Dossier[], recherche: string): number[] {
  const r: number[] = [];
  dossiers.forEach((d, i) => {
    if (correspond(d, recherche)) r.push(i);
  });
  return r;
}

export interface Compteurs {
  suivis: number;
  proches: number;
  depassement: number;
  sansPlafond: number;
}

/** The four counters, over the real case files only. */
export function compter(dossiers: readonly Dossier[], situation: (d: Dossier) => SituationDossier): Compteurs {
  const c: Compteurs = { suivis: 0, proches: 0, depassement: 0, sansPlafond: 0 };
  for (const d of dossiers) {
    if (d.demo === true) continue;
    c.suivis++;
    const s = situation(d);
    if (!s.aPlafond) c.sansPlafond++;
    if (s.statut === 'vigilance' || s.statut === 'alerte') c.proches++;
    else if (s.statut === 'depassement') c.depassement++;
  }
  return c;
}

const COULEURS_AVATAR: ReadonlyArray<[string, string]> = [
  ['#e8f0fe', '#0071e3'],
  ['#ecfdf5', '#059669'],
  ['#fff3e0', '#e65100'],
  ['#ede9fe', '#7c3aed'],
  ['#fce7f3', '#db2777'],
  ['#ecfeff', '#0891b2'],
];

/** The avatar's letter and its (background, text) colours, picked by the letter's code. */
export function avatar(d: Dossier): { lettre: string; fond: string; texte: string } {
  const p = d.profil ?? {};
  const lettre = (texte(p.prenom).trim().charAt(0) || texte(p.nom).trim().charAt(0) || '?').toUpperCase();
  const [fond, couleur] = COULEURS_AVATAR[lettre.charCodeAt(0) % 6];
  return { lettre, fond, texte: couleur };
}

/** "Prénom NOM · 03/07/1972": the display name, then the birth date when it is a full date. */
/**
 * The card's name line in two parts: the name, which may be cut, and the birth date ("03/07/1972",
 * empty when unknown), which never is: it tells homonyms apart.
 */
export function ligneNom(d: Dossier): { nom: string; naissance: string } {
  const p = d.profil ?? {};
  const nom = nomAffiche(p, t('accueil.sansNom'));
  const m = /^(\d{4})-(\d{2})-(\d{2})$/.exec(texte(p.naissance));
  return { nom, naissance: m ? `${m[3]}/${m[2]}/${m[1]}` : '' };
}

/** "CAT 1 · CPAM · réf. 04587". */
export function ligneSituation(d: Dossier): string {
  const p = d.profil ?? {};
  const ref = texte(p.refDossier).trim();
  return `${texte(p.cat)} · ${texte(p.caisse)}${ref ? t('liste.ref', { ref }) : ''}`;
}
