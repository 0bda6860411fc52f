// The three kinds of export file: the full export (a stored ZIP with the manifest and
// the vault documents), the wallet (several case files) and the single case-file file.
// Parsing is total: whatever the bytes or the object hold, the answer is a valid
// result or the translation key of one of the fixed errors.

import { VERSION } from '../brand/marques';
import { assurerIdentite, normaliser, verifierAcceptation, type Dossier } from '../model';
import type { Shell } from '../bridge';
import type { CleTraduction } from '../i18n/types';
import { cleCoffre, libelleCoffre } from './magasin';
import { nomDocumentNettoye } from './nomsFichiers';
import { ecrireArchive, lireArchive, type EntreeArchive } from './zip';

export const VERSION_APPLICATION = VERSION;
/** The single case-file file's marker: a fixed part of the format, whatever the brand. */
export const APP_FICHIER_DOSSIER = 'Kermela';
/** Full exports above this size are refused on import (200 MiB). */
export const LIMITE_IMPORT_OCTETS = 209_715_200;
export const NOM_MANIFESTE = 'orvane.json';
const DOSSIER_DOCUMENTS = 'documents/';
const MARQUEUR_DOSSIER = '.coffre-dossier.json';

export interface Manifeste {
  app: 'orvane';
  type: 'dossier-complet';
  schema: 'orvane/dossier-complet';
  version: string;
  date: string;
  nbDocuments: number;
  documents: { nom: string; taille: number }[];
  dossier: Dossier;
}

export interface DocumentExporte {
  nom: string;
  octets: Uint8Array;
}

export interface ExportConstruit {
  octets: Uint8Array;
  taille: number;
  tropVolumineux: boolean;
  nbDocuments: number;
  manquants: string[];
}

export interface ExportAnalyse {
  dossier: unknown;
  manifeste: Record<string, unknown>;
  documents: DocumentExporte[];
}

const encodeur = new TextEncoder();
const decodeur = new TextDecoder('utf-8');

/** Assembles a full export from a case file and documents already read. */
export function assemblerExportComplet(
  dossier: Dossier,
  documents: readonly DocumentExporte[],
  version: string = VERSION_APPLICATION,
  maintenant: Date = new Date(),
  manquants: string[] = [],
): ExportConstruit {
  const entreesDocs: EntreeArchive[] = documents.map((d) => ({
    nom: DOSSIER_DOCUMENTS + nomDocumentNettoye(d.nom),
    octets: d.octets,
  }));
  const manifeste: Manifeste = {
    app: 'orvane',
    type: 'dossier-complet',
    schema: 'orvane/dossier-complet',
    version,
    date: maintenant.toISOString(),
    nbDocuments: entreesDocs.length,
    documents: entreesDocs.map((e) => ({ nom: e.nom.slice(DOSSIER_DOCUMENTS.length), taille: e.octets.length })),
    dossier,
  };
  const octets = ecrireArchive([{ nom: NOM_MANIFESTE, octets: encodeur.encode(JSON.stringify(manifeste)) }, ...entreesDocs]);
  return {
    octets,
    taille: octets.length,
    tropVolumineux: octets.length > LIMITE_IMPORT_OCTETS,
    nbDocuments: entreesDocs.length,
    manquants,
  };
}

/**
 * Builds the full export of a case file: where the host keeps a vault it re-attaches the
 * case file's vault folder and reads every document listed there, in name order (so the same
 * folder gives the same file wherever it is read). A document that
 * cannot be read (typically a cloud file not on this computer) is left out and named
 * among the missing ones.
 */
export async function construireExportComplet(
  dossier: Dossier,
  o: { shell: Shell; racine: string; version: string; maintenant: Date },
): Promise<ExportConstruit> {
  const { shell, racine } = o;
  const documents: DocumentExporte[] = [];
  const manquants: string[] = [];
  if (shell.peut('coffre')) {
    const cle = cleCoffre(dossier);
    await shell.coffre.migrerCoffreParId(racine, String(dossier.id ?? ''), cle, libelleCoffre(dossier));
    for (const nom of (await shell.coffre.listerDocumentsCoffre(racine, cle)).sort()) {
      const octets = await shell.coffre.lireDocumentCoffre(racine, cle, nom);
      if (octets && octets.length > 0) documents.push({ nom, octets });
      else manquants.push(nom);
    }
  }
  return assemblerExportComplet(dossier, documents, o.version, o.maintenant, manquants);
}

export const ERREURS_EXPORT = {
  vide: 'fichiers.exportVide',
  tropGros: 'fichiers.exportTropGros',
  pasUnExport: 'fichiers.exportPasUnExport',
  manifeste: 'fichiers.exportManifeste',
  aucunDossier: 'fichiers.exportAucunDossier',
} as const satisfies Record<string, CleTraduction>;

/** The parsed full export, or the error's key. Nothing is checked in the case file itself. */
export function analyserExportComplet(octets: Uint8Array | null | undefined): ExportAnalyse | CleTraduction {
  if (!octets || octets.length === 0) return ERREURS_EXPORT.vide;
  if (octets.length > LIMITE_IMPORT_OCTETS) return ERREURS_EXPORT.tropGros;
  // The reader keeps entries apart from one another inside the file, so the documents a
  // restore writes never add up to more than the file itself: the limit above holds for
  // their total too.
  const entrees = lireArchive(octets);
  if (typeof entrees === 'string') return entrees as CleTraduction;
  const entreeManifeste = entrees.find((e) => e.nom === NOM_MANIFESTE);
  if (!entreeManifeste) return ERREURS_EXPORT.pasUnExport;
  let manifeste: unknown;
  try {
    manifeste = JSON.parse(decodeur.decode(entreeManifeste.octets));
  } catch {
    return ERREURS_EXPORT.manifeste;
  }
  if (!manifeste || typeof manifeste !== 'object' || Array.isArray(manifeste) || !('dossier' in manifeste)) {
    return ERREURS_EXPORT.aucunDossier;
  }
  const m = manifeste as Record<string, unknown>;
  if (m.dossier === undefined || m.dossier === null) return ERREURS_EXPORT.aucunDossier;
  const documents: DocumentExporte[] = [];
  for (const e of entrees) {
    if (e.nom === NOM_MANIFESTE || !e.nom.startsWith(DOSSIER_DOCUMENTS)) continue;
    const nom = e.nom.slice(DOSSIER_DOCUMENTS.length);
    // A crafted entry must never name a place outside the person's folder, nor replace
    // the folder's own marker (which ties the folder to its case file).
    if (nom === '' || nom.includes('..') || nom.includes('/') || nom.includes('\\')) continue;
    if (nom === '.' || nom === MARQUEUR_DOSSIER || nom.includes('\0')) continue;
    documents.push({ nom, octets: e.octets });
  }
  return { dossier: m.dossier, manifeste: m, documents };
}

export interface Portefeuille {
  app: 'orvane';
  type: 'portefeuille';
  schema: 'orvane/portefeuille';
  version: string;
  date: string;
  nbDossiers: number;
  index: { id: unknown; nom: string; prenom: string }[];
  dossiers: Dossier[];
}

const texteOuVide = (v: unknown) => (typeof v === 'string' ? v : '');

/** The wallet of the real case files of a list (demonstrations never leave). */
export function construirePortefeuille(
  dossiers: readonly Dossier[],
  version: string = VERSION_APPLICATION,
  maintenant: Date = new Date(),
): Portefeuille {
  const reels = dossiers.filter((d) => d && d.demo !== true);
  return {
    app: 'orvane',
    type: 'portefeuille',
    schema: 'orvane/portefeuille',
    version,
    date: maintenant.toISOString(),
    nbDossiers: reels.length,
    index: reels.map((d) => ({
      id: d.id,
      nom: texteOuVide(d.profil?.nom),
      prenom: texteOuVide(d.profil?.prenom),
    })),
    dossiers: [...reels],
  };
}

export function texteJsonIndente(valeur: unknown): string {
  return JSON.stringify(valeur, null, 2);
}

export interface FichierDossier {
  app: typeof APP_FICHIER_DOSSIER;
  type: 'dossier';
  version: string;
  date: string;
  dossier: Dossier;
}

export function construireFichierDossier(
  dossier: Dossier,
  version: string = VERSION_APPLICATION,
  maintenant: Date = new Date(),
): FichierDossier {
  return { app: APP_FICHIER_DOSSIER, type: 'dossier', version, date: maintenant.toISOString(), dossier };
}

export const ERREURS_PORTEFEUILLE = {
  illisible: 'fichiers.portefeuilleIllisible',
  pasUnFichier: 'fichiers.portefeuillePasUnFichier',
  pasJson: 'fichiers.portefeuillePasJson',
  lecture: 'sav.errLire',
} as const satisfies Record<string, CleTraduction>;

export interface PortefeuilleAnalyse {
  dossiers: Dossier[];
  /** Candidates left out: unreadable ones and those of a newer version. */
  ignores: number;
  /** Of those, the ones that are not case files at all (as opposed to made by a newer version). */
  illisibles: number;
}

const estObjet = (v: unknown): v is Record<string, unknown> => !!v && typeof v === 'object' && !Array.isArray(v);

/** Accepted case files and the number of ignored ones, or the error's key. */
export function analyserPortefeuille(objet: unknown): PortefeuilleAnalyse | CleTraduction {
  if (!estObjet(objet)) return ERREURS_PORTEFEUILLE.illisible;
  let candidats: unknown[];
  if (Array.isArray(objet.dossiers) && (objet.type === 'portefeuille' || objet.schema === 'orvane/portefeuille')) {
    candidats = objet.dossiers;
  } else if (objet.type === 'dossier' && objet.dossier !== undefined) {
    candidats = [objet.dossier];
  } else if ('profil' in objet) {
    candidats = [objet];
  } else {
    return ERREURS_PORTEFEUILLE.pasUnFichier;
  }
  const dossiers: Dossier[] = [];
  let ignores = 0;
  let illisibles = 0;
  for (const c of candidats) {
    if (c === undefined || c === null) continue;
    if (estObjet(c) && c.demo) continue;
    const a = verifierAcceptation(c);
    if (!a.ok) {
      ignores++;
      if (a.raison === 'format') illisibles++;
      continue;
    }
    dossiers.push(assurerIdentite(normaliser(c)));
  }
  return { dossiers, ignores, illisibles };
}

/** Reads a wallet from the text of a chosen file. */
export function analyserTextePortefeuille(texte: string): PortefeuilleAnalyse | CleTraduction {
  let objet: unknown;
  try {
    objet = JSON.parse(texte);
  } catch {
    return ERREURS_PORTEFEUILLE.pasJson;
  }
  return analyserPortefeuille(objet);
}
