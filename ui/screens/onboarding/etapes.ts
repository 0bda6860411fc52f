// The steps of the onboarding and the rules that let the user move forward.
import {
  PLAFOND_ANNUEL_MAX, dateValide, defautMontant, modifierA, parseNombre, retirerA,
  type Activite, type Organisme, type Profil,
} from '../../model';
import type { CleTraduction } from '../../i18n';

export type CleEtape = 'identite' | 'catpension' | 'sources' | 'plafonds' | 'activites' | 'organismes';

export const TITRES_ETAPES: Record<CleEtape, CleTraduction> = {
  identite: 'onb.etIdentite',
  catpension: 'onb.etCatpension',
  sources: 'onb.etSources',
  plafonds: 'onb.etPlafonds',
  activites: 'onb.etActivites',
  organismes: 'onb.etOrganismes',
};

/** Rebuilt on every change: the activities step exists only while self-employment is switched on. */
export function etapesDe(p: Profil): CleEtape[] {
  return ['identite', 'catpension', 'sources', 'plafonds', ...(p.srcIndep ? (['activites'] as const) : []), 'organismes'];
}

export function peutAvancer(etape: CleEtape, p: Profil, maintenant: Date = new Date()): boolean {
  if (etape === 'identite') {
    const nom = typeof p.nom === 'string' ? p.nom.trim() : '';
    return nom !== '' && dateValide(typeof p.dateReco === 'string' ? p.dateReco : '', maintenant);
  }
  if (etape === 'plafonds') {
    // One ceiling is enough, but neither may be a typing slip (negative, unreadable, implausible).
    const plausibles = [p.smc, p.smab].every((x) => defautMontant(typeof x === 'string' ? x : '', PLAFOND_ANNUEL_MAX) === null);
    return plausibles && (parseNombre(p.smc) > 0 || parseNombre(p.smab) > 0);
  }
  return true;
}

/** The organisation cards, in their order; URSSAF only for the self-employed. */
// texte-donnee: organisation types are stored in case files; their shown names come from the tables.
export function typesOrganismes(p: Profil): string[] {
  return ['CPAM / CRAMIF', 'Employeur', 'Prévoyance', 'MDPH', 'Assistante sociale', ...(p.srcIndep ? ['URSSAF'] : [])];
}

// texte-donnee: matches the stored organisation types.
export function libelleTypeOrganisme(type: string): CleTraduction | null {
  if (type === 'Employeur') return 'onb.orgEmployeur';
  if (type === 'Prévoyance') return 'orgType.prevoyance';
  if (type === 'Assistante sociale') return 'orgType.assistanteSociale';
  return null; // the type itself is shown
}

export function organismeDe(p: Profil, type: string): Organisme {
  const trouves = (p.organismes ?? []).filter((o) => o && o.type === type);
  return Object.assign({ type }, ...trouves);
}

/** Every organisation of that type is replaced by one merged record, placed at the end. */
export function modifierOrganisme(p: Profil, type: string, modif: Partial<Organisme>): Profil {
  const fusion = { ...organismeDe(p, type), ...modif, type };
  const autres = (p.organismes ?? []).filter((o) => !o || o.type !== type);
  return { ...p, organismes: [...autres, fusion] };
}

/** A new activity: no name, the default regime, the next palette colour (the profile tab adds them the same way). */
export { ajouterActivite } from '../../model';

export function modifierActivite(p: Profil, i: number, modif: Partial<Activite>): Profil {
  return { ...p, activites: modifierA(p.activites, i, modif) };
}

export function retirerActivite(p: Profil, i: number): Profil {
  return { ...p, activites: retirerA(p.activites, i) };
}

/** Latest recognition date offered: 31 December of the current year + 5. */
export function dateRecoMax(maintenant: Date = new Date()): string {
  return `${maintenant.getFullYear() + 5}-12-31`;
}

export function aujourdhui(maintenant: Date = new Date()): string {
  const m = String(maintenant.getMonth() + 1).padStart(2, '0');
  const j = String(maintenant.getDate()).padStart(2, '0');
  return `${maintenant.getFullYear()}-${m}-${j}`;
}
