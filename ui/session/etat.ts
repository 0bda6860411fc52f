// The session's list of case files and which one is open, with the pure operations on them.
// Nothing here touches the store or the page: the session saves what these functions return.
import type { Dossier } from '../model';

export type Ecran = 'dossiers' | 'onboarding' | 'app';

export interface EtatCadre {
  dossiers: Dossier[];
  actif: number | null;
  ecran: Ecran;
  demosAffichees: boolean;
}

export const ETAT_INITIAL: EtatCadre = { dossiers: [], actif: null, ecran: 'dossiers', demosAffichees: false };

export const NOMBRE_DEMOS = 15;

export function estReel(d: Dossier | null | undefined): d is Dossier & { id: string } {
  return !!d && typeof d.id === 'string' && d.id !== '' && d.demo !== true;
}

/** The case file open (or last opened), when the active index still points into the list. */
export function dossierActif(e: EtatCadre): Dossier | null {
  if (e.actif === null || e.actif < 0 || e.actif >= e.dossiers.length) return null;
  return e.dossiers[e.actif];
}

/** The screen actually drawn: the onboarding when selected, else the home screen unless a case file is open. */
export function ecranAffiche(e: EtatCadre): Ecran {
  if (e.ecran === 'onboarding') return 'onboarding';
  if (e.ecran === 'dossiers' || dossierActif(e) === null) return 'dossiers';
  return 'app';
}

export function ouvrir(e: EtatCadre, position: number): EtatCadre {
  if (position < 0 || position >= e.dossiers.length) return e;
  return { ...e, actif: position, ecran: 'app' };
}

/** Appends a case file and opens it. */
export function ajouterEtOuvrir(e: EtatCadre, d: Dossier): EtatCadre {
  const dossiers = [...e.dossiers, d];
  return { ...e, dossiers, actif: dossiers.length - 1, ecran: 'app' };
}

/** Puts a new version of the active case file in its place. */
export function remplacerActif(e: EtatCadre, f: (d: Dossier) => Dossier): EtatCadre {
  const d = dossierActif(e);
  if (!d) return e;
  const dossiers = [...e.dossiers];
  dossiers[e.actif!] = f(d);
  return { ...e, dossiers };
}

/**
 * Removes the case file at a position. Removing the open one (or the last one) goes back to the
 * home screen; removing one before it keeps the same case file open.
 */
export function retirer(e: EtatCadre, position: number): EtatCadre {
  if (position < 0 || position >= e.dossiers.length) return e;
  const dossiers = e.dossiers.filter((_, i) => i !== position);
  let { actif, ecran } = e;
  if (actif !== null) {
    if (position === actif) {
      actif = null;
      if (ecran === 'app') ecran = 'dossiers';
    } else if (position < actif) {
      actif -= 1;
    }
  }
  if (dossiers.length === 0) {
    actif = null;
    if (ecran === 'app') ecran = 'dossiers';
  }
  return { ...e, dossiers, actif, ecran };
}

/** Every demo instance out, then one fresh instance of each of the fifteen after the real case files. */
export function chargerDemos(e: EtatCadre, construire: (i: number) => Dossier): EtatCadre {
  const reels = e.dossiers.filter((d) => d.demo !== true);
  const demos = Array.from({ length: NOMBRE_DEMOS }, (_, i) => construire(i));
  return { ...e, dossiers: [...reels, ...demos], demosAffichees: true };
}

/** Every demo instance out; the real case files stay. The active index keeps its number. */
export function rangerDemos(e: EtatCadre): EtatCadre {
  return { ...e, dossiers: e.dossiers.filter((d) => d.demo !== true), demosAffichees: false };
}

/** Replaces the open demo by a fresh instance of the same template. */
export function reinitialiserDemo(e: EtatCadre, construire: (i: number) => Dossier): EtatCadre {
  const d = dossierActif(e);
  if (!d || d.demo !== true || typeof d.demoIndex !== 'number') return e;
  return remplacerActif(e, () => construire(d.demoIndex as number));
}
