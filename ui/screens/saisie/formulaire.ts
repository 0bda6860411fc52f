// The entry form's logic, without the page: which sources it offers, its initial values, when it
// may save, the entry it builds, and what saving does to the journal and the document links.
import { t } from '../../i18n';
import {
  ANNEES_PROPOSEES, MONTANT_MENSUEL_MAX, REGIME_PAR_DEFAUT, SOURCES, SOURCE_AUTRE, defautMontant,
  evaluerEcriture, formatArgent, moisDuDocument,
  nouvelIdEcriture, parseNombre, texteNombreFr,
  type DocumentCoffre, type Ecriture, type EvaluationEcriture, type Profil,
} from '../../model';
import { activitesDuProfil, sourcesDuProfil } from '../common/sourcesProfil';

export { activitesDuProfil, sourcesDuProfil };

/** The rest of the catalogue, in catalogue order. */
export function autresSources(p: Profil): string[] {
  const deja = new Set(sourcesDuProfil(p));
  return SOURCES.map((s) => s.key).filter((k) => !deja.has(k));
}

export interface ValeursFormulaire {
  source: string | null;
  brut: string;
  net: string;
  mois: number;
  annee: number;
  date: string;
  ref: string;
  regime: string;
  /** Position of the chosen activity in the profile's list (−1 when the profile has none). */
  activite: number;
  autreLabel: string;
  autreCompte: boolean;
  documentId: string | null;
  id?: string | number;
}

function texteMontant(v: unknown): string {
  const n = parseNombre(v);
  return Number.isFinite(n) ? texteNombreFr(String(n)) : '';
}

export function valeursInitiales(p: Profil, coffre: readonly DocumentCoffre[], e: Ecriture | null, maintenant: Date = new Date()): ValeursFormulaire {
  const activites = activitesDuProfil(p);
  const regimeDefaut = activites[0]?.regime || REGIME_PAR_DEFAUT;
  if (!e) {
    return {
      source: null, brut: '', net: '', mois: maintenant.getMonth(), annee: maintenant.getFullYear(), date: '', ref: '',
      regime: regimeDefaut, activite: activites.length ? 0 : -1, autreLabel: '', autreCompte: false, documentId: null,
    };
  }
  const pos = activites.findIndex((a) => a.alias === e.activite);
  const net = parseNombre(e.montantNet);
  const lie = coffre.find((d) => d && d.ecritureId != null && String(d.ecritureId) === String(e.id));
  return {
    source: e.sourceKey ?? null,
    brut: texteMontant(e.montantBrut ?? e['montant']),
    net: Number.isFinite(net) ? texteNombreFr(String(net)) : '',
    mois: Number.isInteger(e.mois) ? Number(e.mois) : maintenant.getMonth(),
    annee: e.annee != null && Number.isInteger(Number(e.annee)) ? Number(e.annee) : maintenant.getFullYear(),
    date: typeof e.date === 'string' ? e.date : '',
    ref: typeof e.ref === 'string' ? e.ref : '',
    regime: (typeof e.regime === 'string' && e.regime) || regimeDefaut,
    activite: activites.length ? Math.max(0, pos) : -1,
    autreLabel: typeof e.autreLabel === 'string' ? e.autreLabel : '',
    autreCompte: e.autreCompte === true,
    documentId: lie?.id ?? null,
    id: e.id,
  };
}

/** The gross text holds a digit and reads as a plausible amount of 0 or more. */
export function montantValide(brut: string): boolean {
  return /\d/.test(brut) && defautMontant(brut, MONTANT_MENSUEL_MAX) === null;
}

/** A source is chosen, the gross is valid and the optional net, when typed, is too. */
export function peutEnregistrer(v: ValeursFormulaire): boolean {
  return v.source !== null && montantValide(v.brut) && defautMontant(v.net, MONTANT_MENSUEL_MAX) === null;
}

/** The income entry the form describes (without id for a new one). */
export function construireEcriture(v: ValeursFormulaire, p: Profil): Ecriture {
  const e: Ecriture = {
    sourceKey: v.source ?? '',
    montantBrut: parseNombre(v.brut),
    mois: v.mois,
    annee: v.annee,
    date: v.date,
    ref: v.ref,
  };
  if (v.source === 'activite') {
    const a = activitesDuProfil(p)[v.activite];
    e.regime = v.regime;
    e.activite = a?.alias ?? '';
    if (a?.couleur) e.couleur = a.couleur;
  }
  if (v.source === SOURCE_AUTRE) {
    e.autreLabel = v.autreLabel.trim() || 'Autre';
    e.autreCompte = v.autreCompte;
  }
  const net = parseNombre(v.net);
  if (net > 0) e.montantNet = net;
  if (v.id !== undefined) e.id = v.id;
  return e;
}

/** Live preview of the form through the engine (null until the amount is valid). */
export function apercu(v: ValeursFormulaire, p: Profil, maintenant?: Date): EvaluationEcriture | null {
  if (!peutEnregistrer(v)) return null;
  return evaluerEcriture(construireEcriture(v, p), p, maintenant);
}

/** Gives a new entry its id (time in milliseconds, "-", four random characters); an edited one keeps its own. */
export function avecIdentifiant(e: Ecriture, maintenant: Date = new Date()): Ecriture {
  return e.id !== undefined && e.id !== null && e.id !== '' ? e : { ...e, id: nouvelIdEcriture(maintenant) };
}

/** Applies a saved entry: replaces the entry with the same id, else appends it. */
export function appliquerEcriture(journal: readonly Ecriture[], e: Ecriture): Ecriture[] {
  return journal.some((x) => x?.id === e.id) ? journal.map((x) => (x?.id === e.id ? e : x)) : [...journal, e];
}

/** The chosen document points at the entry; any other that did is unlinked. */
export function lierDocument(coffre: readonly DocumentCoffre[], ecritureId: string | number, documentId: string | null): DocumentCoffre[] {
  return coffre.map((d) => {
    if (!d || typeof d !== 'object') return d;
    if (documentId !== null && d.id === documentId) return { ...d, ecritureId };
    if (d.ecritureId != null && String(d.ecritureId) === String(ecritureId)) return { ...d, ecritureId: null };
    return d;
  });
}

/** The confirmation toast (written once, in French, for every language). */
export function messageEnregistrement(modification: boolean, ev: EvaluationEcriture): string {
  if (modification) return t('toastSaisie.modifie');
  if (ev.compte) return t('toastSaisie.compte', { label: ev.label, montant: formatArgent(ev.comptePourCPAM) });
  return t('toastSaisie.pasCompte', { label: ev.label });
}

/** Documents the attachment list offers: free ones (or linked to this entry), those of the form's month first. */
export function documentsProposes(coffre: readonly DocumentCoffre[], v: ValeursFormulaire, nomsMois: readonly string[]): DocumentCoffre[] {
  const libres = coffre.filter(
    (d) => d && typeof d === 'object' && (d.ecritureId == null || d.ecritureId === '' || (v.id !== undefined && String(d.ecritureId) === String(v.id))),
  );
  const duMois = (d: DocumentCoffre) => {
    if (String(d.periode?.annee ?? '') !== String(v.annee)) return false;
    const m = moisDuDocument(d, nomsMois);
    return m === -1 ? !String(d.periode?.mois ?? '').trim() : m === v.mois;
  };
  return [...libres.filter(duMois), ...libres.filter((d) => !duMois(d))];
}

/** "type · period · file name", skipping empty parts. */
export function libelleDocument(d: DocumentCoffre, nomsMois: readonly string[], motAnnee: (an: string) => string): string {
  const an = String(d.periode?.annee ?? '').trim();
  const m = moisDuDocument(d, nomsMois);
  const periode = an ? (m >= 0 ? `${nomsMois[m]} ${an}` : motAnnee(an)) : '';
  return [d.type, periode, d.nomFichier].filter((x) => typeof x === 'string' && x.trim()).join(' · ');
}

/** The form's year list: the offered years plus the entry's own year when it lies outside them. */
export function anneesFormulaire(annee: number): number[] {
  return [...new Set([...ANNEES_PROPOSEES, annee])].sort((a, b) => a - b);
}

/** The form opens guided when the mode says so, or when no mode is set and the journal is empty. */
export function ouvreGuide(mode: unknown, journalVide: boolean): boolean {
  return mode === 'guidee' || (mode == null && journalVide);
}
