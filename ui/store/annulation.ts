// The undo history: for each case file, the last 40 states as whole JSON texts, walked
// by undo and redo. A step is recorded 600 ms after the last change, so a burst of
// typing is one step; applying an undo or redo sets a one-shot flag so the change it
// causes records nothing.

import { remplacerContenu, type Dossier } from '../model';

export const PAS_ANNULATION = 40;
export const DELAI_ENREGISTREMENT_MS = 600;

export interface Historique {
  passe: string[];
  present: string;
  futur: string[];
}

export function demarrerHistorique(json: string): Historique {
  return { passe: [], present: json, futur: [] };
}

export function enregistrerPas(h: Historique, json: string): Historique {
  if (json === h.present) return h;
  const passe = [...h.passe, h.present];
  while (passe.length > PAS_ANNULATION) passe.shift();
  return { passe, present: json, futur: [] };
}

export function annulerPas(h: Historique): Historique {
  if (h.passe.length === 0) return h;
  const passe = h.passe.slice(0, -1);
  return { passe, present: h.passe[h.passe.length - 1], futur: [h.present, ...h.futur] };
}

export function retablirPas(h: Historique): Historique {
  if (h.futur.length === 0) return h;
  return { passe: [...h.passe, h.present], present: h.futur[0], futur: h.futur.slice(1) };
}

/**
 * Puts a state from the history in place of the case file with this id: the list
 * entry keeps its id, and its label when the state has none. Text that is not JSON
 * changes nothing (null).
 */
export function appliquerEtat(liste: readonly Dossier[], id: string, json: string): Dossier[] | null {
  let etat: unknown;
  try {
    etat = JSON.parse(json);
  } catch {
    return null;
  }
  const pos = liste.findIndex((d) => d.id === id);
  if (pos < 0) return null;
  const copie = [...liste];
  copie[pos] = remplacerContenu(liste[pos], etat, 'restaure');
  return copie;
}

type Minuteur = unknown;

export interface OptionsHistorique {
  delaiMs?: number;
  planifier?: (fn: () => void, ms: number) => Minuteur;
  annulerPlanification?: (m: Minuteur) => void;
}

const estReel = (d: Dossier | null | undefined): d is Dossier & { id: string } =>
  !!d && typeof d.id === 'string' && d.id !== '' && d.demo !== true;

/**
 * The frame's undo machinery: one history per case-file id, the pending 600 ms
 * recording and the one-shot flag. The frame calls `surChangement` after each
 * increment of its change counter, and applies what `annuler`/`retablir` return.
 */
export class HistoriqueAnnulation {
  private readonly historiques = new Map<string, Historique>();
  private enAttente: Minuteur | null = null;
  private etatEnAttente: (Dossier & { id: string }) | null = null;
  private unCoup = false;
  private readonly ecouteurs = new Set<() => void>();
  private readonly delai: number;
  private readonly planifier: (fn: () => void, ms: number) => Minuteur;
  private readonly annulerPlanif: (m: Minuteur) => void;

  constructor(options: OptionsHistorique = {}) {
    this.delai = options.delaiMs ?? DELAI_ENREGISTREMENT_MS;
    this.planifier = options.planifier ?? ((fn, ms) => setTimeout(fn, ms));
    this.annulerPlanif = options.annulerPlanification ?? ((m) => clearTimeout(m as ReturnType<typeof setTimeout>));
  }

  /** Called whenever what undo and redo can do may have changed (a step recorded, walked or pending). */
  abonner(ecouteur: () => void): () => void {
    this.ecouteurs.add(ecouteur);
    return () => void this.ecouteurs.delete(ecouteur);
  }

  private prevenir(): void {
    for (const e of [...this.ecouteurs]) e();
  }

  /** The first time a real case file becomes the active one, its history starts. */
  demarrer(dossier: Dossier | null | undefined): void {
    if (!estReel(dossier) || this.historiques.has(dossier.id)) return;
    this.historiques.set(dossier.id, demarrerHistorique(JSON.stringify(dossier)));
  }

  /** After each change: schedules the recording of the active case file's state. */
  surChangement(actif: Dossier | null | undefined): void {
    if (this.unCoup) {
      this.unCoup = false;
      return;
    }
    if (!estReel(actif)) return;
    this.annulerEnAttente();
    // Records are never changed in place, so holding the reference captures the state
    // as it is at this change; it is serialised only when the timer runs.
    this.etatEnAttente = actif;
    this.enAttente = this.planifier(() => this.vider(), this.delai);
    this.prevenir();
  }

  private enregistrerMaintenant(etat: Dossier & { id: string }): void {
    const h = this.historiques.get(etat.id);
    if (!h) return;
    this.historiques.set(etat.id, enregistrerPas(h, JSON.stringify(etat)));
  }

  /**
   * Records the pending step at once. Undo and redo do this first: otherwise a change
   * made less than 600 ms before an undo would be recorded after it, on top of the
   * restored state, and silently take the undo back.
   */
  vider(): void {
    const etat = this.etatEnAttente;
    this.annulerEnAttente();
    if (etat) {
      this.enregistrerMaintenant(etat);
      this.prevenir();
    }
  }

  private annulerEnAttente(): void {
    if (this.enAttente !== null) this.annulerPlanif(this.enAttente);
    this.enAttente = null;
    this.etatEnAttente = null;
  }

  historique(id: string | null | undefined): Historique | undefined {
    return id ? this.historiques.get(id) : undefined;
  }

  peutAnnuler(id: string | null | undefined): boolean {
    if (id && this.etatEnAttente?.id === id) return true;
    return (this.historique(id)?.passe.length ?? 0) > 0;
  }

  peutRetablir(id: string | null | undefined): boolean {
    return (this.historique(id)?.futur.length ?? 0) > 0;
  }

  /** Moves one step back; the JSON to apply (and the one-shot flag is set), or null. */
  annuler(id: string | null | undefined): string | null {
    this.vider();
    const h = this.historique(id);
    if (!h || h.passe.length === 0) return null;
    const suivant = annulerPas(h);
    this.historiques.set(id as string, suivant);
    this.unCoup = true;
    this.prevenir();
    return suivant.present;
  }

  retablir(id: string | null | undefined): string | null {
    this.vider();
    const h = this.historique(id);
    if (!h || h.futur.length === 0) return null;
    const suivant = retablirPas(h);
    this.historiques.set(id as string, suivant);
    this.unCoup = true;
    this.prevenir();
    return suivant.present;
  }

  /** Applies a state given by undo/redo to the list (the one-shot flag is already set). */
  appliquer(liste: readonly Dossier[], id: string, json: string): Dossier[] | null {
    const r = appliquerEtat(liste, id, json);
    if (r === null) this.unCoup = false; // nothing changes, so no change will consume the flag
    return r;
  }
}
