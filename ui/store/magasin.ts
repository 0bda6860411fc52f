// The local store layer: case-file records, the tray index, before-images, the
// vault-root and backup-folder settings, loading at start-up and the save of the active case
// file. One `Magasin` per medium (the web view's store in the application, an in-memory one in
// tests): no state lives in the module. Nothing here shows a message: every failure becomes a
// value, and the write status tells the session that the store refused a write (full quota,
// store disabled).

import { assurerIdentite, normaliser, type Dossier } from '../model';
import {
  CLE_BAC,
  CLE_DOSSIER_SAUVEGARDE,
  CLE_LEGACY,
  CLE_RACINE_COFFRE,
  CLE_SONDE,
  PREFIXE_DOSSIER,
  PREFIXE_INSTANTANE,
  cleAvant,
  cleDossier,
} from './cles';
import { toutesLesCles, type StockageCleValeur } from './stockage';

export interface IndexBac {
  schemaBac: number;
  ids: string[];
  actifId: string | null;
}

type IssueEcriture = 'ok' | 'plein' | 'erreur';

const estErreurQuota = (e: unknown) => {
  const x = e as { name?: unknown; code?: unknown } | null;
  return !!x && (x.name === 'QuotaExceededError' || x.name === 'NS_ERROR_DOM_QUOTA_REACHED' || x.code === 22);
};

export function analyserJson(texte: string): { ok: true; valeur: unknown } | { ok: false } {
  try {
    return { ok: true, valeur: JSON.parse(texte) };
  } catch {
    return { ok: false };
  }
}

/** A stored tray index; null when absent, not JSON, or without a list of ids. */
export function analyserIndex(texte: string | null | undefined): IndexBac | null {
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

const estReel = (d: Dossier | null | undefined): d is Dossier =>
  !!d && typeof d.id === 'string' && d.id !== '' && d.demo !== true;

export interface ChargementInitial {
  dossiers: Dossier[];
  actif: number | null;
  illisibles: string[];
}

export type LectureDossier =
  | { etat: 'ok'; dossier: unknown }
  | { etat: 'absent' }
  | { etat: 'erreur' };

/** A medium whose writes reach the disk later (the shell's database): it says when they have. */
interface MediumDiffere extends StockageCleValeur {
  commis(): Promise<boolean>;
  readonly erreur: string | null;
}

const estDiffere = (m: StockageCleValeur | null): m is MediumDiffere =>
  !!m && typeof (m as Partial<MediumDiffere>).commis === 'function';

export class Magasin {
  private statut = true;

  /** `medium` null: a page without a store (or with it disabled): every write fails. */
  constructor(private medium: StockageCleValeur | null) {}

  /** The medium in use (the web view's store until the shell's database replaces it). */
  get mediumActuel(): StockageCleValeur | null {
    return this.medium;
  }

  /** Start-up only, before anything is loaded: the shell's database takes over. */
  changerMedium(medium: StockageCleValeur | null): void {
    this.medium = medium;
  }

  /** True when the medium is the shell's database (which needs no durable mirror). */
  surBase(): boolean {
    return estDiffere(this.medium);
  }

  /**
   * Resolves once every write made so far is on disk: true, or false when the disk refused
   * it. A medium that writes at once (the web view's store) has nothing to wait for.
   */
  commis(): Promise<boolean> {
    return estDiffere(this.medium) ? this.medium.commis() : Promise.resolve(this.statut);
  }

  /** False when the last record, index or delete write was refused by the store, or when
   *  the database could not commit what was written. */
  statutEcriture(): boolean {
    return this.statut && !(estDiffere(this.medium) && this.medium.erreur !== null);
  }

  /** A fresh start: the status is true when the program starts. */
  reinitialiserStatutEcriture(): void {
    this.statut = true;
  }

  // ---- low-level access, shared with the snapshot and durable-space modules -------------

  /** The stored text, null when absent, undefined when the store cannot be read. */
  lire(cle: string): string | null | undefined {
    if (!this.medium) return undefined;
    try {
      return this.medium.getItem(cle);
    } catch {
      return undefined;
    }
  }

  private tenterEcriture(cle: string, valeur: string): IssueEcriture {
    if (!this.medium) return 'erreur';
    try {
      this.medium.setItem(cle, valeur);
      return 'ok';
    } catch (e) {
      return estErreurQuota(e) ? 'plein' : 'erreur';
    }
  }

  ecrire(cle: string, valeur: string): boolean {
    return this.tenterEcriture(cle, valeur) === 'ok';
  }

  retirer(cle: string): boolean {
    if (!this.medium) return false;
    try {
      this.medium.removeItem(cle);
      return true;
    } catch {
      return false;
    }
  }

  /** Every key of the medium; empty when it cannot be enumerated. */
  cles(): string[] {
    return toutesLesCles(this.medium);
  }

  sonder(): boolean {
    if (!this.ecrire(CLE_SONDE, '1')) return false;
    return this.retirer(CLE_SONDE);
  }

  // ---- the tray index and the records --------------------------------------------------

  lireIndex(): IndexBac | null {
    return analyserIndex(this.lire(CLE_BAC));
  }

  ecrireIndex(ids?: readonly string[] | null, actifId?: string | null): boolean {
    const index: IndexBac = { schemaBac: 1, ids: ids ? [...ids] : [], actifId: actifId ?? null };
    this.statut = this.ecrire(CLE_BAC, JSON.stringify(index));
    return this.statut;
  }

  /** Oldest snapshot key of the whole store, to make room when the quota is reached. */
  private plusVieilleInstantane(): string | null {
    let meilleure: string | null = null;
    let meilleurTemps = Infinity;
    for (const k of this.cles()) {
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
  ecrireDossier(id: string | null | undefined, dossier: Dossier | null | undefined): boolean {
    if (!id || !dossier || dossier.demo === true) return this.statut;
    const texte = JSON.stringify(dossier);
    let issue = this.tenterEcriture(cleDossier(id), texte);
    while (issue === 'plein') {
      const victime = this.plusVieilleInstantane();
      if (!victime || !this.retirer(victime)) break;
      issue = this.tenterEcriture(cleDossier(id), texte);
    }
    this.statut = issue === 'ok';
    return this.statut;
  }

  lireDossier(id: string): LectureDossier {
    const texte = this.lire(cleDossier(id));
    if (texte === undefined) return { etat: 'erreur' };
    if (texte === null) return { etat: 'absent' };
    const j = analyserJson(texte);
    return j.ok ? { etat: 'ok', dossier: j.valeur } : { etat: 'erreur' };
  }

  listerIdsStockes(): string[] {
    return this.cles()
      .filter((k) => k.startsWith(PREFIXE_DOSSIER))
      .map((k) => k.slice(PREFIXE_DOSSIER.length));
  }

  supprimerDossier(id: string): boolean {
    let ok = this.retirer(cleDossier(id));
    const index = this.lireIndex();
    if (index) {
      const ids = index.ids.filter((x) => x !== id);
      const actif = index.actifId === id ? (ids[0] ?? null) : index.actifId;
      ok = this.ecrireIndex(ids, actif) && ok;
    }
    this.statut = ok;
    return this.statut;
  }

  // ---- before-images -------------------------------------------------------------------

  ecrireAvantImage(id: string, dossier: Dossier): boolean {
    if (!id || !dossier || !this.sonder()) return false;
    return this.ecrire(cleAvant(id), JSON.stringify(dossier));
  }

  lireAvantImage(id: string): Dossier | null {
    if (!id || !this.sonder()) return null;
    const texte = this.lire(cleAvant(id));
    if (typeof texte !== 'string') return null;
    const j = analyserJson(texte);
    return j.ok && j.valeur && typeof j.valeur === 'object' ? (j.valeur as Dossier) : null;
  }

  retirerAvantImage(id: string): boolean {
    if (!id || !this.sonder()) return false;
    return this.retirer(cleAvant(id));
  }

  // ---- start-up and the save of the save cycle -----------------------------------------

  /** The older single-case-file layout becomes a one-entry tray, once. */
  private migrerAncienneDisposition(): void {
    if (this.lireIndex()) return;
    const texte = this.lire(CLE_LEGACY);
    if (typeof texte !== 'string') return;
    const j = analyserJson(texte);
    if (!j.ok) return;
    const dossier = assurerIdentite(normaliser(j.valeur));
    const id = String(dossier.id);
    const okDossier = this.ecrireDossier(id, dossier);
    const okIndex = this.ecrireIndex([id], id);
    // The old key goes only once both writes landed, so a failing store never loses it.
    if (okDossier && okIndex) this.retirer(CLE_LEGACY);
  }

  chargerTout(): ChargementInitial {
    this.migrerAncienneDisposition();
    const index = this.lireIndex();
    if (!index || index.ids.length === 0) return { dossiers: [], actif: null, illisibles: [] };
    const dossiers: Dossier[] = [];
    const illisibles: string[] = [];
    for (const id of index.ids) {
      const l = this.lireDossier(id);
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
  enregistrer(
    dossiers: readonly Dossier[],
    actif: number | null | undefined,
    idsSupplementaires: readonly string[] = [],
  ): boolean {
    const a = actif === null || actif === undefined ? undefined : dossiers[actif];
    const okDossier = estReel(a) ? this.ecrireDossier(a.id as string, a) : true;

    const index = this.lireIndex();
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
    this.listerIdsStockes().forEach(ajouter);
    idsSupplementaires.forEach(ajouter);

    const actifId = estReel(a) ? (a.id as string) : (index?.actifId ?? null);
    const okIndex = this.ecrireIndex(ids, actifId);
    // The small index usually fits where the record did not: a refused record must not
    // be hidden by the successful index write that follows it.
    this.statut = okDossier && okIndex;
    return this.statut;
  }

  // ---- settings kept in the store ------------------------------------------------------

  lireRacineCoffre(): string {
    const v = this.lire(CLE_RACINE_COFFRE);
    return typeof v === 'string' ? v : '';
  }

  definirRacineCoffre(chemin: string | null | undefined): boolean {
    const c = (chemin ?? '').trim();
    return c ? this.ecrire(CLE_RACINE_COFFRE, c) : this.retirer(CLE_RACINE_COFFRE);
  }

  lireDossierSauvegarde(): string | null {
    const v = this.lire(CLE_DOSSIER_SAUVEGARDE);
    return typeof v === 'string' && v !== '' ? v : null;
  }

  definirDossierSauvegarde(chemin: string | null | undefined): boolean {
    return chemin ? this.ecrire(CLE_DOSSIER_SAUVEGARDE, chemin) : this.retirer(CLE_DOSSIER_SAUVEGARDE);
  }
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
