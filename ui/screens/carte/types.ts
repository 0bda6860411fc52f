import type { Profil } from '../../model';

export type ModifierProfil = (f: (p: Profil) => Profil) => void;
