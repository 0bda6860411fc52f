// The local store layer: case-file records, the tray index, before-images, the
// vault-root setting, loading at start-up and the save of the active case file.
// Nothing here shows a message: every failure becomes a value, and the write status
// tells the frame that the store refused a write (full quota, store disabled).

import { assurerIdentite, normaliser, type Dossier } from '../model';
import {
  CLE_BAC,
  CLE_LEGACY,
  CLE_RACINE_COFFRE,
  CLE_SONDE,
  PREFIXE_DOSSIER,
  PREFIXE_INSTANTANE,
  cleAvant,
  cleDossier,
} from './cles';
import { stockageCourant, toutesLesCles } from './stockage';

export interface IndexBac {
  schemaBac: number;
  ids: string[];
  actifId: string | null;
}

let statut = true;

/** False when the last record, index or delete write was refused by the store. */
export function statutEcriture(): boolean {
  return statut;
}

/** For tests and a fresh start: the status is true when the program starts. */
export function reinitialiserStatutEcriture(): void {
  statut = true;
}

function lire(cle: string): string | null | undefined {
  const s = stockageCourant();
  if (!s) return undefined;
  try {
    return s.getItem(cle);
  } catch {
    return undefined;
  }
}

type IssueEcriture = 'ok' | 'plein' | 'erreur';

const estErreurQuota = (e: unknown) => {
  const x = e as { name?: unknown; code?: unknown } | null;
  return !!x && (x.name === 'QuotaExceededError' || x.name === 'NS_ERROR_DOM_QUOTA_REACHED' || x.code === 22);
};

function tenterEcriture(cle: string, valeur: string): IssueEcriture {
  const s = stockageCourant();
  if (!s) return 'erreur';
  try {
    s.setItem(cle, valeur);
    return 'ok';
  } catch (e) {
    return estErreurQuota(e) ? 'plein' : 'erreur';
  }
}

function ecrire(cle: string, valeur: string): boolean {
  return tenterEcriture(cle, valeur) === 'ok';
}

function retirer(cle: string): boolean {
  const s = stockageCourant();
  if (!s) return false;
  try {
    s.removeItem(cle);
    return true;
  } catch {
    return false;
  }
}

function analyserJson(texte: string): { ok: true; valeur: unknown } | { ok: false } {
  try {
    return { ok: true, valeur: JSON.parse(texte) };
  } catch {
    return { ok: false };
  }
}

export function sonder(): boolean {
  if (!ecrire(CLE_SONDE, '1')) return false;
  return retirer(CLE_SONDE);
}

export function lireIndex(): IndexBac | null {
  const texte = lire(CLE_BAC);
  if (typeof texte !== 'string') return null;
  const j = analyserJson(texte);
  if (!j.ok || !j.valeur || typeof j.valeur !== 'object') return null;
  const v = j.valeur as Record<string, unknown>;
  if (!Array.isArray(v.ids)) return null;
  return {
    schemaBac: typeof v.schemaBac === 'number' ? v.schemaBac : 1,
    ids: v.ids.filter((x): x is string => typeof x === 'string'),
    actifId: typeof v.actifId === 'string' ? v.actifId : null,
  };
}

export function ecrireIndex(ids?: readonly string[] | null, actifId?: string | null): boolean {
  const index: IndexBac = { schemaBac: 1, ids: ids ? [...ids] : [], actifId: actifId ?? null };
  statut = ecrire(CLE_BAC, JSON.stringify(index));
  return statut;
}

const estReel = (d: Dossier | null | undefined): d is Dossier =>
  !!d && typeof d.id === 'string' && d.id !== '' && d.demo !== true;

/** Oldest snapshot key of the whole store, to make room when the quota is reached. */
function plusVieilleInstantane(): string | null {
  let meilleure: string | null = null;
  let meilleurTemps = Infinity;
  for (const k of toutesLesCles()) {
    if (!k.startsWith(PREFIXE_INSTANTANE)) continue;
    const t = Number(k.slice(k.lastIndexOf(':') + 1));
    if (Number.isFinite(t) && t < meilleurTemps) {
      meilleurTemps = t;
      meilleure = k;
    }
  }
  return meilleure;
}

/**
 * Writes one record. When the store is full, snapshots (the oldest first, of any case
 * file) give their room to the live record: losing the current state of a case file
 * is worse than losing an old copy of one.
 */
export function ecrireDossier(id: string | null | undefined, dossier: Dossier | null | undefined): boolean {
  if (!id || !dossier || dossier.demo === true) return statut;
  const texte = JSON.stringify(dossier);
  let issue = tenterEcriture(cleDossier(id), texte);
  while (issue === 'plein') {
    const victime = plusVieilleInstantane();
    if (!victime || !retirer(victime)) break;
    issue = tenterEcriture(cleDossier(id), texte);
  }
  statut = issue === 'ok';
  return statut;
}

export type LectureDossier =
  | { etat: 'ok'; dossier: unknown }
  | { etat: 'absent' }
  | { etat: 'erreur' };

export function lireDossier(id: string): LectureDossier {
  const texte = lire(cleDossier(id));
  if (texte === undefined) return { etat: 'erreur' };
  if (texte === null) return { etat: 'absent' };
  const j = analyserJson(texte);
  return j.ok ? { etat: 'ok', dossier: j.valeur } : { etat: 'erreur' };
}

export function listerIdsStockes(): string[] {
  return toutesLesCles()
    .filter((k) => k.startsWith(PREFIXE_DOSSIER))
    .map((k) => k.slice(PREFIXE_DOSSIER.length));
}

export function supprimerDossier(id: string): boolean {
  let ok = retirer(cleDossier(id));
  const index = lireIndex();
  if (index) {
    const ids = index.ids.filter((x) => x !== id);
    const actif = index.actifId === id ? (ids[0] ?? null) : index.actifId;
    ok = ecrireIndex(ids, actif) && ok;
  }
  statut = ok;
  return statut;
}

export function ecrireAvantImage(id: string, dossier: Dossier): boolean {
  if (!id || !dossier || !sonder()) return false;
  return ecrire(cleAvant(id), JSON.stringify(dossier));
}

export function lireAvantImage(id: string): Dossier | null {
  if (!id || !sonder()) return null;
  const texte = lire(cleAvant(id));
  if (typeof texte !== 'string') return null;
  const j = analyserJson(texte);
  return j.ok && j.valeur && typeof j.valeur === 'object' ? (j.valeur as Dossier) : null;
}

export function retirerAvantImage(id: string): boolean {
  if (!id || !sonder()) return false;
  return retirer(cleAvant(id));
}

/** The older single-case-file layout becomes a one-entry tray, once. */
function migrerAncienneDisposition(): void {
  if (lireIndex()) return;
  const texte = lire(CLE_LEGACY);
  if (typeof texte !== 'string') return;
  const j = analyserJson(texte);
  if (!j.ok) return;
  const dossier = assurerIdentite(normaliser(j.valeur));
  const id = String(dossier.id);
  const okDossier = ecrireDossier(id, dossier);
  const okIndex = ecrireIndex([id], id);
  // The old key goes only once both writes landed, so a failing store never loses it.
  if (okDossier && okIndex) retirer(CLE_LEGACY);
}

export interface ChargementInitial {
  dossiers: Dossier[];
  actif: number | null;
  illisibles: string[];
}

export function chargerTout(): ChargementInitial {
  migrerAncienneDisposition();
  const index = lireIndex();
  if (!index || index.ids.length === 0) return { dossiers: [], actif: null, illisibles: [] };
  const dossiers: Dossier[] = [];
  const illisibles: string[] = [];
  for (const id of index.ids) {
    const l = lireDossier(id);
    if (l.etat === 'ok') dossiers.push(assurerIdentite(normaliser(l.dossier)));
    else if (l.etat === 'erreur') illisibles.push(id);
  }
  if (dossiers.length === 0) return { dossiers, actif: null, illisibles };
  const pos = dossiers.findIndex((d) => d.id === index.actifId);
  return { dossiers, actif: pos >= 0 ? pos : 0, illisibles };
}

/**
 * The save of the save cycle: writes the active case file's record and the tray index.
 * An id never leaves the index here; only a delete removes it.
 */
export function enregistrer(
  dossiers: readonly Dossier[],
  actif: number | null | undefined,
  idsSupplementaires: readonly string[] = [],
): boolean {
  const a = actif === null || actif === undefined ? undefined : dossiers[actif];
  const okDossier = estReel(a) ? ecrireDossier(a.id as string, a) : true;

  const index = lireIndex();
  const vus = new Set<string>();
  const ids: string[] = [];
  const ajouter = (id: string) => {
    if (!vus.has(id)) {
      vus.add(id);
      ids.push(id);
    }
  };
  for (const d of dossiers) if (estReel(d)) ajouter(d.id as string);
  if (index) index.ids.forEach(ajouter);
  listerIdsStockes().forEach(ajouter);
  idsSupplementaires.forEach(ajouter);

  const actifId = estReel(a) ? (a.id as string) : (index?.actifId ?? null);
  const okIndex = ecrireIndex(ids, actifId);
  // The small index usually fits where the record did not: a refused record must not
  // be hidden by the successful index write that follows it.
  statut = okDossier && okIndex;
  return statut;
}

export function lireRacineCoffre(): string {
  const v = lire(CLE_RACINE_COFFRE);
  return typeof v === 'string' ? v : '';
}

export function definirRacineCoffre(chemin: string | null | undefined): boolean {
  const c = (chemin ?? '').trim();
  return c ? ecrire(CLE_RACINE_COFFRE, c) : retirer(CLE_RACINE_COFFRE);
}

const nettoyerId = (id: unknown) => String(id ?? '').replace(/[^A-Za-z0-9_-]/g, '');

/** The label alone, as the vault commands know a folder made under an older label. */
export function libelleCoffre(dossier: Pick<Dossier, 'libelle'>): string {
  const l = String(dossier.libelle ?? '').trim();
  return l || 'dossier';
}

/** The vault folder key of a case file: its label, "__" and its cleaned id. */
export function cleCoffre(dossier: Pick<Dossier, 'libelle' | 'id'>): string {
  const libelle = libelleCoffre(dossier);
  const id = nettoyerId(dossier.id);
  return id ? `${libelle}__${id}` : libelle;
}

// Shared low-level access for the other store modules (snapshots, durable space, settings).
export const acces = { lire, ecrire, retirer, analyserJson };
