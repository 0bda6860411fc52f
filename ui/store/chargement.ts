// Loading and merging case files that come back from files: whether the loaded case
// file replaces a present one (after a before-image), is added beside it, or is
// declined; the wallet merge; putting a full export's documents back into the vault;
// and the classification used by the backup panel's file-load dialog.
//
// These functions ask their questions (through the asker of their ports) and return the
// decision and the message to show; the session installs the new list, opens the case
// file, runs its save cycle and shows the message.

import {
  assurerIdentite,
  ecartsDuContenu,
  chercherHomonyme,
  memeDossier,
  normaliserImporte,
  plusPauvreQue,
  remplacerContenu,
  trouverParId,
  verdictRecence,
  verifierAcceptation,
  type Dossier,
  type MotifEcart,
} from '../model';
import type { CleTraduction, Message, Texte } from '../i18n/types';
import { texte, textePluriel } from '../i18n/texte';
import { analyserExportComplet, analyserTextePortefeuille, type DocumentExporte } from './conteneurs';
import { derniereInstantane } from './instantanes';
import { cleCoffre, libelleCoffre, type Magasin } from './magasin';
import type { Demander, Ports } from './ports';

const estReel = (d: Dossier | null | undefined): d is Dossier & { id: string } =>
  !!d && typeof d.id === 'string' && d.id !== '' && d.demo !== true;

/** An older or poorer content than the present case file (one smaller count is enough). */
export function estRegression(f: Dossier, p: Dossier): boolean {
  return verdictRecence(f, p) === 'cible-plus-recente' || plusPauvreQue(f, p);
}

/** What a before-image write refused: the replacement goes on, and the caller is told. */
export interface Remplacement {
  liste: Dossier[];
  dossier: Dossier;
  /** False when the store refused the before-image of a real case file. */
  avantImage: boolean;
}

/**
 * Puts loaded content in place of the case file at `position`, keeping its id and
 * label; its current state is written first as its before-image.
 */
export function remplacerDans(
  m: Magasin,
  liste: readonly Dossier[],
  position: number,
  contenu: unknown,
): Remplacement | null {
  const ancien = liste[position];
  if (!ancien) return null;
  const avantImage = estReel(ancien) ? m.ecrireAvantImage(ancien.id, ancien) : true;
  const dossier = remplacerContenu(ancien, contenu, 'garde');
  const copie = [...liste];
  copie[position] = dossier;
  return { liste: copie, dossier, avantImage };
}

/** Puts back the before-image of the active case file (one level deep); null when there is none. */
export function restaurerAvant(m: Magasin, liste: readonly Dossier[], actif: number | null | undefined): Dossier[] | null {
  const courant = actif === null || actif === undefined ? undefined : liste[actif];
  if (!estReel(courant)) return null;
  const avant = m.lireAvantImage(courant.id);
  if (!avant) return null;
  const copie = [...liste];
  copie[actif as number] = remplacerContenu(courant, avant, 'restaure');
  m.retirerAvantImage(courant.id);
  return copie;
}

export type DecisionChargement =
  | { type: 'remplace'; liste: Dossier[]; position: number; dossier: Dossier; avantImage: boolean }
  | { type: 'ajoute'; liste: Dossier[]; position: number; dossier: Dossier }
  | { type: 'decline' };

async function accepterRegression(demander: Demander): Promise<boolean> {
  return demander({
    titre: texte('app.rechargeRegressionTitre'),
    message: texte('app.rechargeRegressionMsg'),
    oui: texte('app.rechargeRegressionOk'),
    non: texte('commun.annuler'),
  });
}

type PortsChargement = Pick<Ports, 'magasin' | 'demander'>;

/** A homonym question names the present case file by its label, or "sans nom". */
export function messageHomonyme(cle: CleTraduction, present: Dossier): Message {
  return present.libelle
    ? texte(cle, { libelle: present.libelle })
    : { cle, textes: { libelle: texte('fichiers.sansNom') } };
}

/**
 * Loads one case file read from a file (frame's `onCharger`, or `ajouterDossier` with
 * `forcerAjout`): replaces the present case file with the same id, or a homonym the
 * user confirms, else adds it at the end. The caller opens `position`.
 */
export async function chargerUnDossier(
  contenu: unknown,
  liste: readonly Dossier[],
  forcerAjout: boolean,
  ports: PortsChargement,
): Promise<DecisionChargement> {
  const { demander } = ports;
  let f = normaliserImporte(contenu);
  const remplacer = (cible: Dossier): DecisionChargement => {
    const position = liste.indexOf(cible);
    const r = remplacerDans(ports.magasin, liste, position, f);
    return r ? { type: 'remplace', liste: r.liste, position, dossier: r.dossier, avantImage: r.avantImage } : { type: 'decline' };
  };
  if (!forcerAjout) {
    const p = typeof f.id === 'string' && f.id ? trouverParId(f, liste) : undefined;
    if (p) {
      if (estRegression(f, p) && !(await accepterRegression(demander))) return { type: 'decline' };
      return remplacer(p);
    }
    const h = chercherHomonyme(f, liste);
    if (h) {
      const meme = await demander({
        titre: texte('app.homonymeTitre'),
        message: messageHomonyme('app.homonymeMsg', h),
        oui: texte('app.homonymeOk'),
        non: texte('app.homonymeNon'),
      });
      if (meme) {
        if (estRegression(f, h) && !(await accepterRegression(demander))) return { type: 'decline' };
        return remplacer(h);
      }
    }
  }
  if (forcerAjout && typeof f.id === 'string' && f.id && trouverParId(f, liste)) {
    // Kept alongside: it must never share an id with the present case file.
    const { id: _retire, ...sansId } = f;
    f = sansId as Dossier;
  }
  const dossier = assurerIdentite(f);
  const copie = [...liste, dossier];
  return { type: 'ajoute', liste: copie, position: copie.length - 1, dossier };
}

export type DecisionFusion =
  | { type: 'rien' }
  | { type: 'decline' }
  | {
      type: 'fusionne';
      liste: Dossier[];
      ajoutes: number;
      remplaces: number;
      /** Labels of the merged case files whose record the store refused (full, disabled). */
      refuses: string[];
      message: Message;
    };

/**
 * Merges the accepted case files of a wallet: each one is written to the store at once
 * and replaces, whole, the case file with its id (no before-image), or is appended.
 * The open case file stays the one at the same position.
 */
export async function fusionnerPortefeuille(
  liste: readonly Dossier[],
  acceptes: readonly Dossier[],
  ignores: number,
  ports: PortsChargement,
  illisibles = 0,
): Promise<DecisionFusion> {
  if (acceptes.length === 0 && ignores === 0) return { type: 'rien' };
  const { demander, magasin } = ports;
  const entrees = acceptes.filter((d) => d && d.demo !== true);
  const present = (e: Dossier) => (e.id ? liste.find((d) => d.id === e.id) : undefined);
  const n = entrees.filter((e) => {
    const p = present(e);
    return p !== undefined && estRegression(e, p);
  }).length;
  if (n > 0) {
    const oui = await demander({
      titre: texte('app.portefeuilleRegressionTitre'),
      message: texte('app.portefeuilleRegressionMsg', { n }),
      oui: texte('app.portefeuilleRegressionOk'),
      non: texte('app.portefeuilleRegressionNon'),
    });
    if (!oui) return { type: 'decline' };
  }
  const copie = [...liste];
  let ajoutes = 0;
  let remplaces = 0;
  const refuses: string[] = [];
  for (const e of entrees) {
    if (!magasin.ecrireDossier(typeof e.id === 'string' ? e.id : '', e)) refuses.push(String(e.libelle || e.id || '?'));
    const pos = e.id ? copie.findIndex((d) => d.id === e.id) : -1;
    if (pos >= 0) {
      copie[pos] = e;
      remplaces++;
    } else {
      copie.push(e);
      ajoutes++;
    }
  }
  const message: (Texte | string)[] = [texte('app.importOk', { ajoutes, remplaces })];
  // A file that is not a case file is unreadable, not newer: each is said for what it is.
  if (ignores - illisibles > 0) message.push(texte('app.importIgnores', { ignores: ignores - illisibles }));
  if (illisibles > 0) message.push(textePluriel('app.importIllisibles', illisibles));
  message.push(texte('fichiers.finPhrase'));
  if (refuses.length > 0) message.push('\n\n', texte('fichiers.fusionRefusee', { n: refuses.length, liste: refuses.join(', ') }));
  const ecarts = messageEcarts(entrees);
  if (ecarts.length > 0) message.push('\n\n', ...ecarts);
  return { type: 'fusionne', liste: copie, ajoutes, remplaces, refuses, message };
}

/** Puts a full export's documents back into the target case file's vault folder. */
export async function restaurerDocuments(
  cible: Dossier,
  documents: readonly DocumentExporte[],
  ports: Pick<Ports, 'magasin' | 'shell'>,
): Promise<{ ecrits: number; echecs: string[] }> {
  const { shell } = ports;
  if (!shell.peut('coffre') || documents.length === 0) return { ecrits: 0, echecs: [] };
  const racine = ports.magasin.lireRacineCoffre();
  const cle = cleCoffre(cible);
  await shell.coffre.migrerCoffreParId(racine, String(cible.id ?? ''), cle, libelleCoffre(cible));
  let ecrits = 0;
  const echecs: string[] = [];
  for (const d of documents) {
    if (await shell.coffre.ecrireDocumentCoffre(racine, cle, d.nom, d.octets)) ecrits++;
    else echecs.push(d.nom);
  }
  return { ecrits, echecs };
}

const MOTIFS_ECART: Record<MotifEcart, CleTraduction> = {
  annee: 'fichiers.motifAnnee',
  mois: 'fichiers.motifMois',
  montant: 'fichiers.motifMontant',
};

/** "n saisie(s) impossible(s) mise(s) de côté (reasons) : …", or nothing when none was. */
export function messageEcarts(contenus: readonly unknown[]): (Texte | string)[] {
  const total: Record<MotifEcart, number> = { annee: 0, mois: 0, montant: 0 };
  for (const c of contenus) {
    const e = ecartsDuContenu(c);
    for (const m of Object.keys(total) as MotifEcart[]) total[m] += e[m];
  }
  const n = total.annee + total.mois + total.montant;
  if (n === 0) return [];
  const motifs = (Object.keys(total) as MotifEcart[]).filter((m) => total[m] > 0).map((m) => texte(MOTIFS_ECART[m]));
  return [textePluriel('fichiers.ecartees', n), ...motifs.flatMap((m, i) => (i ? [', ', m] : [m])), textePluriel('fichiers.ecarteesFin', n)];
}

/** "Dossier complet chargé — n document(s) restauré(s)", then " (x échecs)" when some failed. */
export function messageDocumentsRestaures(ecrits: number, echecs: number): Message {
  const m = [texte('sav.notifCompletCharge', { n: ecrits })];
  if (echecs > 0) m.push(textePluriel('sav.notifEchecs', echecs, { x: echecs }));
  m.push(texte('fichiers.finPhrase'));
  return m;
}

export const MESSAGES_CHARGEMENT = {
  lecture: 'sav.errLire',
  illisible: 'sav.errIllisible',
  completIllisible: 'sav.errCompletIllisible',
  futur: 'sav.errFutur',
  invalide: 'sav.errInvalide',
  importImpossible: 'fichiers.importImpossible',
} as const satisfies Record<string, CleTraduction>;

/** The refusal message of the accept check, or null when the content is acceptable. */
export function messageAcceptation(contenu: unknown): CleTraduction | null {
  const a = verifierAcceptation(contenu);
  if (a.ok) return null;
  return a.raison === 'futur' ? MESSAGES_CHARGEMENT.futur : MESSAGES_CHARGEMENT.invalide;
}

export interface FichierChoisi {
  nom: string;
  lireTexte(): Promise<string>;
  lireOctets(): Promise<Uint8Array>;
}

export interface LectureFichier {
  /** The case file found in the file (not yet normalised). */
  dossier: unknown;
  /** The file's own date (single case-file file or manifest), when it has one. */
  date: string | null;
  /** The documents of a full export (empty for a JSON file). */
  documents: DocumentExporte[];
  complet: boolean;
}

const dateDe = (o: unknown) => {
  const d = o && typeof o === 'object' ? (o as Record<string, unknown>).date : undefined;
  return typeof d === 'string' ? d : null;
};

/** Reads a chosen `.json` or `.zip` file: its case file, or the key of the message to show. */
export async function lireFichierDossier(fichier: FichierChoisi): Promise<LectureFichier | CleTraduction> {
  if (/\.zip$/i.test(fichier.nom)) {
    let octets: Uint8Array;
    try {
      octets = await fichier.lireOctets();
    } catch {
      return MESSAGES_CHARGEMENT.lecture;
    }
    const exp = analyserExportComplet(octets);
    if (typeof exp === 'string') return exp || MESSAGES_CHARGEMENT.completIllisible;
    const refus = messageAcceptation(exp.dossier);
    if (refus) return refus;
    return { dossier: exp.dossier, date: dateDe(exp.manifeste), documents: exp.documents, complet: true };
  }
  let texte: string;
  try {
    texte = await fichier.lireTexte();
  } catch {
    return MESSAGES_CHARGEMENT.lecture;
  }
  let objet: unknown;
  try {
    objet = JSON.parse(texte);
  } catch {
    return MESSAGES_CHARGEMENT.illisible;
  }
  const dossier = objet && typeof objet === 'object' && 'dossier' in objet ? (objet as Record<string, unknown>).dossier : objet;
  const refus = messageAcceptation(dossier);
  if (refus) return refus;
  return { dossier, date: dateDe(objet), documents: [], complet: false };
}

/**
 * The home screen's load button: reads the file, loads its case file (questions
 * included) and, for a full export, restores its documents into the target.
 */
export async function chargerFichierAccueil(
  fichier: FichierChoisi,
  liste: readonly Dossier[],
  ports: Pick<Ports, 'magasin' | 'shell' | 'demander'>,
): Promise<{ decision: DecisionChargement | null; message: Message | null }> {
  const lu = await lireFichierDossier(fichier);
  if (typeof lu === 'string') return { decision: null, message: texte(lu) };
  const decision = await chargerUnDossier(lu.dossier, liste, false, ports);
  if (decision.type === 'decline') return { decision, message: null };
  const ecarts = messageEcarts([lu.dossier]);
  if (!lu.complet) return { decision, message: ecarts.length ? ecarts : null };
  const r = await restaurerDocuments(decision.dossier, lu.documents, ports);
  const restaures = messageDocumentsRestaures(r.ecrits, r.echecs.length) as readonly (Texte | string)[];
  return { decision, message: ecarts.length ? [...restaures, '\n\n', ...ecarts] : restaures };
}

/** The home screen's import button: reads and merges a wallet. */
export async function importerPortefeuilleAccueil(
  fichier: Pick<FichierChoisi, 'lireTexte'>,
  liste: readonly Dossier[],
  ports: PortsChargement,
): Promise<{ decision: DecisionFusion | null; message: Message | null }> {
  let contenu: string;
  try {
    contenu = await fichier.lireTexte();
  } catch {
    return { decision: null, message: texte(MESSAGES_CHARGEMENT.lecture) };
  }
  const p = analyserTextePortefeuille(contenu);
  if (typeof p === 'string') return { decision: null, message: texte(p || MESSAGES_CHARGEMENT.importImpossible) };
  const decision = await fusionnerPortefeuille(liste, p.dossiers, p.ignores, ports, p.illisibles);
  return { decision, message: decision.type === 'fusionne' ? decision.message : null };
}

export type CasChargement = 'ouvert' | 'autre' | 'nouveau';

export interface Classement {
  cas: CasChargement;
  cible: Dossier | null;
  regression: boolean;
}

/** The backup panel's file-load dialog: which case file the loaded one is a version of. */
export function classerChargement(
  m: Magasin,
  contenu: unknown,
  ouvert: Dossier | null | undefined,
  liste: readonly Dossier[],
  dateFichier: string | null = null,
): Classement {
  const f = normaliserImporte(contenu);
  let cas: CasChargement;
  let cible: Dossier | null = null;
  if (ouvert && memeDossier(f, ouvert)) {
    cas = 'ouvert';
    cible = ouvert;
  } else {
    const c = typeof f.id === 'string' && f.id ? trouverParId(f, liste) : undefined;
    if (c) {
      cas = 'autre';
      cible = c;
    } else {
      cas = 'nouveau';
    }
  }
  if (!cible) return { cas, cible, regression: false };
  const verdict = verdictRecence(f, cible);
  let regression = verdict === 'cible-plus-recente' || plusPauvreQue(f, cible);
  if (!regression && verdict === 'inconnu' && typeof cible.id === 'string' && dateFichier) {
    const instantane = derniereInstantane(m, cible.id);
    const tFichier = Date.parse(dateFichier);
    if (instantane !== null && Number.isFinite(tFichier) && tFichier < instantane) regression = true;
  }
  return { cas, cible, regression };
}
