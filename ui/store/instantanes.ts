// Snapshots: dated copies of a case file in the local store, at most one per five
// minutes and twelve per case file. There is no index: the keys are the index.

import type { Dossier } from '../model';
import { PREFIXE_INSTANTANE, prefixeInstantanes } from './cles';
import { analyserJson, type Magasin } from './magasin';

export const ESPACEMENT_INSTANTANES_MS = 300_000;
export const INSTANTANES_GARDES = 12;

export interface EntreeInstantane {
  temps: number;
  cle: string;
  iso: string;
}

/** The snapshots of one case file, newest first. */
export function lireInstantanes(m: Magasin, id: string): EntreeInstantane[] {
  if (!id) return [];
  const prefixe = prefixeInstantanes(id);
  const liste: EntreeInstantane[] = [];
  for (const cle of m.cles()) {
    if (!cle.startsWith(prefixe)) continue;
    const reste = cle.slice(prefixe.length);
    // "ab:1" must not be read as a snapshot of "ab" taken at ":1"-something of id "ab:x".
    if (!/^\d+$/.test(reste)) continue;
    const temps = Number(reste);
    if (!Number.isSafeInteger(temps)) continue;
    liste.push({ temps, cle, iso: new Date(temps).toISOString() });
  }
  return liste.sort((a, b) => b.temps - a.temps);
}

export function lireInstantane(m: Magasin, cle: string): Dossier | null {
  if (!cle.startsWith(PREFIXE_INSTANTANE)) return null;
  const texte = m.lire(cle);
  if (typeof texte !== 'string') return null;
  const j = analyserJson(texte);
  return j.ok && j.valeur && typeof j.valeur === 'object' ? (j.valeur as Dossier) : null;
}

export function derniereInstantane(m: Magasin, id: string): number | null {
  return lireInstantanes(m, id)[0]?.temps ?? null;
}

export function supprimerInstantanes(m: Magasin, id: string): void {
  for (const e of lireInstantanes(m, id)) m.retirer(e.cle);
}

const vide = (v: unknown) => v === undefined || v === null || String(v).trim() === '';

/** A case file that holds nothing worth a copy yet: no identity, no ceiling, no entry. */
export function estDossierVide(d: Dossier): boolean {
  const p = (d.profil ?? {}) as Record<string, unknown>;
  const champs = ['prenom', 'nom', 'nss', 'refDossier', 'dateReco', 'taux', 'smc', 'smab', 'pensionMensuelle'];
  if (!champs.every((c) => vide(p[c]))) return false;
  const plafonds = Array.isArray(p.plafonds) ? (p.plafonds as Record<string, unknown>[]) : [];
  if (plafonds.some((r) => r && (!vide(r.smc) || !vide(r.smab)))) return false;
  if (Array.isArray(d.journal) && d.journal.length > 0) return false;
  const histo = (d as Record<string, unknown>).categorie_historique;
  return !(Array.isArray(histo) && histo.length > 0);
}

/** Called by the save cycle after every change; true when a snapshot was written. */
export function tenterInstantane(m: Magasin, dossier: Dossier | null | undefined, maintenant: number): boolean {
  if (!dossier || dossier.demo === true || typeof dossier.id !== 'string' || !dossier.id) return false;
  if (estDossierVide(dossier)) return false;
  if (!m.sonder()) return false;
  const id = dossier.id;
  const existants = lireInstantanes(m, id);
  const recent = existants[0];
  if (recent && maintenant - recent.temps < ESPACEMENT_INSTANTANES_MS) return false;
  const texte = JSON.stringify(dossier);
  if (recent) {
    const precedent = lireInstantane(m, recent.cle);
    if (precedent && JSON.stringify(precedent) === texte) return false;
  }
  if (!m.ecrire(prefixeInstantanes(id) + String(maintenant), texte)) return false;
  for (const e of lireInstantanes(m, id).slice(INSTANTANES_GARDES)) m.retirer(e.cle);
  return true;
}
