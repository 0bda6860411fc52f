import type { Profil, Reglages } from '../../model';

export type ModifierProfil = (f: (p: Profil) => Profil) => void;
export type ModifierReglages = (f: (r: Reglages) => Reglages) => void;
