// The case file: defaults, normalisation of anything read back, identity,
// acceptance, and the stamped update operations the screens go through.
// Every operation returns a new record and leaves its argument untouched;
// fields it does not know are carried over as they are.
import { CATEGORIES_DEPENSES, PARTAGE_PAR_DEFAUT, SITE_IMPOTS } from './catalogue';
import { nombreOuZero, parseNombre, prenomEtNom } from './formats';
import { nouvelIdDossier } from './ids';
import { separerImpossibles } from './ecarts';
import { estObjet, estVide, tableau, texte } from './lecture';
import type {
  Acceptation, DocumentCoffre, Dossier, Depenses, Ecriture, LigneBudget, LigneDepense,
  Organisme, Profil, Reglages,
} from './types';

export const SCHEMA = 5;

// texte-donnee: the default organisation records stored in a new case file.
export function organismesParDefaut(): Organisme[] {
  return [
    { type: 'CPAM / CRAMIF', nom: '', tel: '36 46' },
    { type: 'Impôts', nom: 'Impôts', site: SITE_IMPOTS },
  ];
}

export function profilParDefaut(): Profil {
  return {
    civilite: '',
    nom: '',
    prenom: '',
    refDossier: '',
    nss: '',
    tailleFoyer: 1,
    dateReco: '',
    caisse: 'CPAM',
    cat: 'CAT 1',
    pensionOrigine: 'salarie',
    pensionMensuelle: '',
    situationPeriodes: [],
    asi: false,
    asiPeriodes: [],
    smc: '',
    smab: '',
    annee: 2026,
    plafonds: [],
    srcSalaire: false,
    srcInterim: false,
    srcIndep: false,
    srcChomage: false,
    srcAAH: false,
    srcPrevoyance: false,
    prevoyanceType: 'rente',
    activites: [],
    organismes: organismesParDefaut(),
    tropPercus: [],
  };
}

export function partageParDefaut(): Record<string, boolean> {
  return Object.fromEntries(PARTAGE_PAR_DEFAUT.map((k) => [k, true]));
}

export function reglagesParDefaut(): Reglages {
  return { modeRappelPause: null, carte: { partage: partageParDefaut(), dest: '' } };
}

export function depensesVides(): Depenses {
  return { modele: [], snapshots: {} };
}

function normaliserReglages(stockes: unknown, profil: Profil): Reglages {
  const r = estObjet(stockes) ? stockes : {};
  const carte = estObjet(r.carte) ? r.carte : {};
  const modeRappelPause =
    r.modeRappelPause !== undefined ? r.modeRappelPause
      : profil.modeRappelPause !== undefined ? profil.modeRappelPause
        : null;
  const partage = estObjet(carte.partage) ? carte.partage
    : estObjet(profil.cartePartage) ? profil.cartePartage
      : partageParDefaut();
  const dest = carte.dest != null ? carte.dest : profil.carteDest != null ? profil.carteDest : '';
  const reglages: Reglages = {
    modeRappelPause: modeRappelPause as Reglages['modeRappelPause'],
    carte: { partage: partage as Record<string, boolean>, dest: dest as string },
  };
  if (r.modeSaisie === 'rapide' || r.modeSaisie === 'guidee') reglages.modeSaisie = r.modeSaisie;
  return reglages;
}

function normaliserProfil(stocke: unknown, maintenant: Date): Profil {
  const profil: Profil = { ...profilParDefaut(), ...(estObjet(stocke) ? stocke : {}) };
  delete profil.modeRappelPause;
  delete profil.cartePartage;
  delete profil.carteDest;
  const plafonds = profil.plafonds;
  if (!(Array.isArray(plafonds) && plafonds.length > 0) && (!estVide(profil.smc) || !estVide(profil.smab))) {
    const annee = Number(profil.annee);
    profil.plafonds = [{
      annee: Number.isFinite(annee) && annee !== 0 ? annee : maintenant.getFullYear(),
      smc: profil.smc ?? '',
      smab: profil.smab ?? '',
    }];
  }
  return profil;
}

function normaliserDepenses(stockees: unknown, profil: Profil): Depenses {
  const d = estObjet(stockees) ? stockees : {};
  let modele = Array.isArray(d.modele) ? (d.modele as LigneDepense[]) : [];
  const snapshots = estObjet(d.snapshots) ? (d.snapshots as Depenses['snapshots']) : {};
  const charges = profil['charges'];
  if (modele.length === 0 && estObjet(charges)) {
    modele = CATEGORIES_DEPENSES
      .map((c) => ({ c, montant: nombreOuZero(charges[c.key]) }))
      .filter(({ montant }) => montant > 0)
      .map(({ c, montant }) => ({ id: `chg_${c.key}`, libelle: c.label, montantDefaut: montant, compte: true }));
  }
  return { ...d, modele, snapshots };
}

function normaliserEcriture(e: Ecriture): Ecriture {
  const { montant, net, ...reste } = e as Ecriture & { montant?: unknown; net?: unknown };
  const sortie: Ecriture = { ...reste };
  if (sortie.montantBrut == null) sortie.montantBrut = (montant ?? 0) as number;
  if (sortie.montantNet == null && net != null) sortie.montantNet = net as number;
  return sortie;
}

/**
 * Reads stored, imported or restored content into a complete case file.
 * Never fails: pieces of the wrong kind fall back to their defaults.
 * Idempotent, gives no identity and does not stamp.
 */
export function normaliser(contenu: unknown, maintenant: Date = new Date()): Dossier {
  const source = estObjet(contenu) ? contenu : {};
  const profilStocke = estObjet(source.profil) ? source.profil : {};
  const profil = normaliserProfil(profilStocke, maintenant);
  const reglages = normaliserReglages(source.reglages, profilStocke as Profil);
  // Entries that are not records carry nothing the program could show or count; entries that
  // cannot be true are kept aside, in the record but out of every count and list.
  const lues = tableau<unknown>(source.journal).filter(estObjet).map((e) => normaliserEcriture(e as Ecriture));
  const { gardees: journal, ecartees } = separerImpossibles(lues, maintenant);
  const dejaEcartees = tableau<Ecriture>(source.journalEcarte);
  return {
    ...source,
    profil,
    journal,
    ...(ecartees.length > 0 || dejaEcartees.length > 0 ? { journalEcarte: [...dejaEcartees, ...ecartees] } : {}),
    reglages,
    depenses: normaliserDepenses(source.depenses, profil),
    proprietaire: source.proprietaire !== undefined ? source.proprietaire : null,
    demo: Boolean(source.demo),
    schema: SCHEMA,
  };
}

/** Content from a file, a snapshot or an undo step is never a demonstration. */
export function normaliserImporte(contenu: unknown, maintenant: Date = new Date()): Dossier {
  return { ...normaliser(contenu, maintenant), demo: false };
}

/**
 * The one rule for putting other content in place of a case file: the content is normalised as
 * imported and takes the replaced entry's id. Its label is the replaced entry's when the content
 * comes from outside (a loaded file: `libelle: 'garde'`), and the content's own, else the
 * entry's, when it is a state of this very case file coming back (undo, redo, before-image:
 * `libelle: 'restaure'`).
 */
export function remplacerContenu(ancien: Dossier, contenu: unknown, libelle: 'garde' | 'restaure'): Dossier {
  const nouveau = normaliserImporte(contenu);
  const propre = typeof nouveau.libelle === 'string' && nouveau.libelle ? nouveau.libelle : ancien.libelle;
  return { ...nouveau, id: ancien.id, libelle: libelle === 'garde' ? ancien.libelle : propre };
}

export function verifierAcceptation(contenu: unknown): Acceptation {
  if (!estObjet(contenu) || !estObjet(contenu.profil)) return { ok: false, raison: 'format' };
  const schema = contenu.schema;
  if (typeof schema === 'number' && Number.isFinite(schema) && schema > SCHEMA) return { ok: false, raison: 'futur' };
  return { ok: true };
}

// texte-donnee: the default label is stored in the case file (and used in file names).
export function libelleParDefaut(profil: Profil | undefined | null): string {
  const nom = prenomEtNom(profil).trim();
  if (nom) return nom;
  const ref = texte(profil?.refDossier).trim();
  return ref || 'Mon dossier';
}

function aUnId(d: Dossier): boolean {
  return d.id != null && d.id !== '';
}

/** Gives a missing id and a missing label; the very same record when nothing is missing. */
export function assurerIdentite(d: Dossier, maintenant: Date = new Date()): Dossier {
  const id = aUnId(d) ? d.id : nouvelIdDossier(maintenant);
  const propre = texte(d.libelle).trim();
  const libelle = propre || libelleParDefaut(d.profil);
  if (id === d.id && libelle === d.libelle) return d;
  return { ...d, id, libelle };
}

function tamponner(d: Dossier, maintenant: Date): Dossier {
  const precedente = typeof d.revision === 'number' && Number.isFinite(d.revision) ? d.revision : 0;
  return { ...d, dateModif: maintenant.toISOString(), revision: precedente + 1 };
}

/** Update the profile; a label that followed the name keeps following it. */
export function majProfil(d: Dossier, f: (p: Profil) => Profil, maintenant: Date = new Date()): Dossier {
  const avant = d.profil ?? profilParDefaut();
  const apres = f(avant);
  const suit = d.libelle === libelleParDefaut(avant);
  const change: Dossier = { ...d, profil: apres };
  if (suit) change.libelle = libelleParDefaut(apres);
  return tamponner(change, maintenant);
}

export function majJournal(d: Dossier, f: (j: Ecriture[]) => Ecriture[], maintenant: Date = new Date()): Dossier {
  return tamponner({ ...d, journal: f(tableau<Ecriture>(d.journal)) }, maintenant);
}

export function majReglages(d: Dossier, f: (r: Reglages) => Reglages, maintenant: Date = new Date()): Dossier {
  return tamponner({ ...d, reglages: f(d.reglages ?? reglagesParDefaut()) }, maintenant);
}

export function majDepenses(d: Dossier, f: (b: Depenses) => Depenses, maintenant: Date = new Date()): Dossier {
  return tamponner({ ...d, depenses: f(estObjet(d.depenses) ? d.depenses : depensesVides()) }, maintenant);
}

export function majCoffre(
  d: Dossier, f: (c: DocumentCoffre[]) => DocumentCoffre[], maintenant: Date = new Date(),
): Dossier {
  return tamponner({ ...d, coffre: f(tableau<DocumentCoffre>(d.coffre)) }, maintenant);
}

export function renommer(d: Dossier, nouveau: string, maintenant: Date = new Date()): Dossier {
  const libelle = texte(nouveau).trim() || libelleParDefaut(d.profil);
  return tamponner({ ...d, libelle }, maintenant);
}

/** The budget of a month: that month's snapshot when there is one, else the template. */
export function budgetDuMois(d: Dossier, annee: number, mois: number): LigneBudget[] {
  const depenses = estObjet(d.depenses) ? d.depenses : depensesVides();
  const cle = `${String(annee).padStart(4, '0')}-${String(mois + 1).padStart(2, '0')}`;
  const snapshots = estObjet(depenses.snapshots) ? depenses.snapshots : {};
  const lignes = Array.isArray(snapshots[cle]) ? snapshots[cle] : tableau<LigneDepense>(depenses.modele);
  return lignes.filter(estObjet).map((l) => {
    const n = parseNombre(l.montant != null ? l.montant : l.montantDefaut);
    return {
      id: texte(l.id),
      libelle: texte(l.libelle),
      // An expense is never negative: an imported minus sign would lower the charges.
      montant: Number.isFinite(n) && n > 0 ? n : 0,
      compte: l.compte === true,
    };
  });
}

/**
 * A new case file from the profile onboarding built: a social-worker
 * organisation is added when none is there, then normalised and identified.
 */
export function creerDossier(profil: Profil, maintenant: Date = new Date()): Dossier {
  const organismes = Array.isArray(profil.organismes) ? profil.organismes : organismesParDefaut();
  const avecAssistante = organismes.some((o) => estObjet(o) && o.type === 'Assistante sociale')
    ? organismes
    : [...organismes, { type: 'Assistante sociale', nom: '', tel: '', email: '', site: '', adresse: '' }];
  const d = normaliser({ profil: { ...profil, organismes: avecAssistante }, journal: [] }, maintenant);
  return assurerIdentite(d, maintenant);
}
