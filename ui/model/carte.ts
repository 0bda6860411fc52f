// The presentation card's rules: its twenty fields and their groups, the sharing presets, the
// gauge, the preview of a value, and the contacts shown while the profile has none. Plain
// functions of the profile and the card settings; the screen and the printed card read them.
import type { Contact, Organisme, Profil } from './types';

export type GroupeCarte = 'partager' | 'admin' | 'pro' | 'desc';

export type CleChampCarte =
  | 'civilite' | 'nom' | 'prenom' | 'naissance' | 'situationFam' | 'adresse' | 'tel' | 'email'
  | 'nss' | 'cat' | 'taux' | 'rqth' | 'dossierCRAMIF' | 'dossierMDPH' | 'protection'
  | 'employeur' | 'poste' | 'matricule' | 'situation' | 'objet';

export interface ChampCarte {
  cle: CleChampCarte;
  groupe: GroupeCarte;
  /** Where the value lives in the profile. */
  champProfil: keyof Profil & string;
  /** Shown greyed here: it is edited in the profile tab. */
  lectureSeule?: boolean;
  multiligne?: boolean;
  date?: boolean;
}

/** The card's fields, in the order they are listed, shown and printed. */
export const CHAMPS_CARTE: readonly ChampCarte[] = [
  { cle: 'civilite', groupe: 'partager', champProfil: 'civilite' },
  { cle: 'nom', groupe: 'partager', champProfil: 'nom' },
  { cle: 'prenom', groupe: 'partager', champProfil: 'prenom' },
  { cle: 'naissance', groupe: 'partager', champProfil: 'naissance', date: true },
  { cle: 'situationFam', groupe: 'partager', champProfil: 'situationFam' },
  { cle: 'adresse', groupe: 'partager', champProfil: 'adresse' },
  { cle: 'tel', groupe: 'partager', champProfil: 'tel' },
  { cle: 'email', groupe: 'partager', champProfil: 'email' },
  { cle: 'nss', groupe: 'admin', champProfil: 'nss' },
  { cle: 'cat', groupe: 'admin', champProfil: 'cat', lectureSeule: true },
  { cle: 'taux', groupe: 'admin', champProfil: 'taux', lectureSeule: true },
  { cle: 'rqth', groupe: 'admin', champProfil: 'rqth' },
  { cle: 'dossierCRAMIF', groupe: 'admin', champProfil: 'dossierCRAMIF' },
  { cle: 'dossierMDPH', groupe: 'admin', champProfil: 'dossierMDPH' },
  { cle: 'protection', groupe: 'admin', champProfil: 'protection' },
  { cle: 'employeur', groupe: 'pro', champProfil: 'employeur' },
  { cle: 'poste', groupe: 'pro', champProfil: 'poste' },
  { cle: 'matricule', groupe: 'pro', champProfil: 'matricule' },
  { cle: 'situation', groupe: 'desc', champProfil: 'situation', multiligne: true },
  { cle: 'objet', groupe: 'desc', champProfil: 'objetVisite', multiligne: true },
];

export const GROUPES_CARTE: readonly GroupeCarte[] = ['partager', 'admin', 'pro', 'desc'];

export const NOMBRE_CHAMPS_CARTE = CHAMPS_CARTE.length;

export type IdPreset = 'minimal' | 'rdvCPAM' | 'rdvPrevoyance' | 'complet';

export interface PresetCarte {
  id: IdPreset;
  champs: readonly CleChampCarte[];
}

export const PRESETS_CARTE: readonly PresetCarte[] = [
  { id: 'minimal', champs: ['nom', 'prenom', 'cat'] },
  { id: 'rdvCPAM', champs: ['nom', 'prenom', 'naissance', 'nss', 'cat', 'adresse', 'tel', 'email', 'objet'] },
  { id: 'rdvPrevoyance', champs: ['nom', 'prenom', 'naissance', 'cat', 'taux', 'adresse', 'tel', 'email', 'objet'] },
  { id: 'complet', champs: CHAMPS_CARTE.map((c) => c.cle) },
];

const texte = (v: unknown): string => (typeof v === 'string' ? v : v == null ? '' : String(v));

/** The stored value of a card field ('' when absent). */
export function valeurChampCarte(profil: Profil, champ: ChampCarte): string {
  return texte(profil[champ.champProfil]);
}

/** The file-number field is named after the fund: a CRAMIF number, else a CPAM one. */
export function estCaisseCramif(profil: Profil): boolean {
  return texte(profil.caisse).toUpperCase().includes('CRAMIF');
}

/** The label key suffix of a field for this profile (`dossierCPAM` when the fund is no CRAMIF). */
export function suffixeLibelle(cle: CleChampCarte, profil: Profil): string {
  return cle === 'dossierCRAMIF' && !estCaisseCramif(profil) ? 'dossierCPAM' : cle;
}

/** Whether some organisation is a provident fund ("prévoyance", with or without its accent). */
export function aUnePrevoyance(organismes: readonly Organisme[] | undefined): boolean {
  return (organismes ?? []).some((o) => /pr[ée]voyance/i.test(texte(o?.type)));
}

/** The presets offered for this profile, in order. */
export function presetsOfferts(profil: Profil): PresetCarte[] {
  const prevoyance = aUnePrevoyance(profil.organismes);
  return PRESETS_CARTE.filter((p) => p.id !== 'rdvPrevoyance' || prevoyance);
}

export function estPartage(partage: Record<string, boolean> | undefined, cle: CleChampCarte): boolean {
  return partage?.[cle] === true;
}

/** How many of the twenty fields are shown. */
export function nombrePartages(partage: Record<string, boolean> | undefined): number {
  return CHAMPS_CARTE.filter((c) => estPartage(partage, c.cle)).length;
}

/** The first offered preset that shares exactly the fields shown, or null ("Personnalisé"). */
export function presetActif(partage: Record<string, boolean> | undefined, offerts: readonly PresetCarte[]): IdPreset | null {
  const n = nombrePartages(partage);
  const p = offerts.find((x) => x.champs.length === n && x.champs.every((c) => estPartage(partage, c)));
  return p ? p.id : null;
}

/** The share map of a preset: every one of the twenty keys, true for the preset's fields only. */
export function partageDuPreset(id: IdPreset): Record<string, boolean> {
  const preset = PRESETS_CARTE.find((p) => p.id === id)!;
  return Object.fromEntries(CHAMPS_CARTE.map((c) => [c.cle, preset.champs.includes(c.cle)]));
}

/** Flips one field; the others (and keys this version does not know) stay as they are. */
export function basculerPartage(partage: Record<string, boolean> | undefined, cle: CleChampCarte): Record<string, boolean> {
  return { ...partage, [cle]: !estPartage(partage, cle) };
}

export type MotPartage = 'minimal' | 'mesure' | 'complet';

export function motPartage(n: number): MotPartage {
  return n <= 3 ? 'minimal' : n <= 8 ? 'mesure' : 'complet';
}

/** The gauge's fill in degrees: a share of 180°, never less than a visible sliver. */
export function angleJauge(n: number): number {
  return Math.max((n / NOMBRE_CHAMPS_CARTE) * 180, 6);
}

export const LONGUEUR_APERCU = 64;

/** A value as the switch rows and the card's face show it: trimmed, dates as day/month/year, cut at 64. */
export function apercuValeur(valeur: string, estDate = false): string {
  let v = texte(valeur).trim();
  if (!v) return '';
  if (estDate) v = v.split('-').reverse().join('/');
  return v.length > LONGUEUR_APERCU ? v.slice(0, LONGUEUR_APERCU) + '…' : v;
}

// ---- Contacts -----------------------------------------------------------------------

// texte-donnee: contact types as stored in case files.
export const TYPES_CONTACT_DEFAUT: readonly string[] = [
  'Personne de confiance', 'Conjoint(e)', 'Enfant', 'Parent', 'Médecin traitant',
];
// texte-donnee: the stored type of a contact added by hand.
export const TYPE_CONTACT_LIBRE = 'Contact';

/** The known contact types and the suffix of their translated name (`carte.ct…`). */
export const TYPES_CONTACT_CONNUS: Readonly<Record<string, string>> = {
  [TYPES_CONTACT_DEFAUT[0]]: 'ctConfiance',
  [TYPES_CONTACT_DEFAUT[1]]: 'ctConjoint',
  [TYPES_CONTACT_DEFAUT[2]]: 'ctEnfant',
  [TYPES_CONTACT_DEFAUT[3]]: 'ctParent',
  [TYPES_CONTACT_DEFAUT[4]]: 'ctMedecin',
  [TYPE_CONTACT_LIBRE]: 'ctContact',
};

/** The five contacts shown (and not stored) while the profile has none. */
export function contactsParDefaut(): Contact[] {
  return TYPES_CONTACT_DEFAUT.map((type, i) => ({
    id: `c${i}`, type, prenom: '', nom: '', tel: '', email: '', inclure: false, langs: [],
  }));
}

/** The contacts the screen shows: the stored ones, or the five defaults while there is none. */
export function contactsAffiches(profil: Profil): Contact[] {
  return Array.isArray(profil.contacts) && profil.contacts.length > 0 ? profil.contacts : contactsParDefaut();
}

/**
 * Applies a change to the shown contacts and returns the list to store: editing one of the
 * defaults stores all of them, so that the first edit keeps the five in place.
 */
export function modifierContacts(profil: Profil, f: (contacts: Contact[]) => Contact[]): Profil {
  return { ...profil, contacts: f(contactsAffiches(profil)) };
}

export function modifierContact(profil: Profil, id: string, modif: Partial<Contact>): Profil {
  return modifierContacts(profil, (cs) => cs.map((c) => (c.id === id ? { ...c, ...modif } : c)));
}

export function retirerContact(profil: Profil, id: string): Profil {
  return modifierContacts(profil, (cs) => cs.filter((c) => c.id !== id));
}

/** A new hand-added contact: type "Contact", nothing filled in, not on the card. */
export function nouveauContact(maintenant: number = Date.now()): Contact {
  return { id: `c${maintenant}`, type: TYPE_CONTACT_LIBRE, prenom: '', nom: '', tel: '', email: '', inclure: false, langs: [] };
}

/** "Prénom Nom" of a contact ('' when both are empty). */
export function nomContact(c: Contact): string {
  return [texte(c.prenom).trim(), texte(c.nom).trim()].filter(Boolean).join(' ');
}

/** Full name, phone and e-mail of a contact, the non-empty ones joined by " · ". */
export function coordonneesContact(c: Contact): string {
  return [nomContact(c), texte(c.tel).trim(), texte(c.email).trim()].filter(Boolean).join(' · ');
}

/** The languages of a contact that the language table knows, French left out. */
export function languesContact(c: Contact, codesConnus: readonly string[]): string[] {
  return (Array.isArray(c.langs) ? c.langs : []).filter((l) => l !== 'fr' && codesConnus.includes(l));
}

/** Adds or removes a language; codes the language table does not know are dropped at the same time. */
export function basculerLangueContact(langs: readonly string[] | undefined, code: string, codesConnus: readonly string[]): string[] {
  const gardees = (langs ?? []).filter((l) => l !== 'fr' && codesConnus.includes(l));
  if (code === 'fr' || !codesConnus.includes(code)) return gardees;
  return gardees.includes(code) ? gardees.filter((l) => l !== code) : [...gardees, code];
}

/** The recipient suggestions: each organisation's name, else its type, once each. */
export function suggestionsDestinataire(organismes: readonly Organisme[] | undefined): string[] {
  const vues = new Set<string>();
  for (const o of organismes ?? []) {
    const s = texte(o?.nom).trim() || texte(o?.type).trim();
    if (s) vues.add(s);
  }
  return [...vues];
}
