// The front end's calls of the document-vault commands. Every call receives the vault
// root the user chose (or none, for the default location). Failures that the user must
// know of show a native error box titled "Kermela"; the others give an empty result.
// Outside the desktop shell each operation returns its empty result at once.

import { boiteMessage, choisirFichiers, dansLeShell, invoquer } from './index';
import { lireRacineCoffre } from '../store/magasin';

const TITRE_ERREUR = 'Kermela';

function avecRacine(args: Record<string, unknown>): Record<string, unknown> {
  const racine = lireRacineCoffre().trim();
  return racine ? { ...args, racine } : args;
}

const texteErreur = (e: unknown) => (typeof e === 'string' ? e : e instanceof Error ? e.message : String(e));

async function boiteErreur(entete: string, e: unknown): Promise<void> {
  try {
    await boiteMessage(`${entete}\n\n${texteErreur(e)}`, { titre: TITRE_ERREUR, genre: 'error' });
  } catch {
    /* nothing more can be shown */
  }
}

/** Bytes come back as an array of numbers; accept a typed array too. */
function versOctets(v: unknown): Uint8Array | null {
  if (v instanceof Uint8Array) return v;
  if (Array.isArray(v)) {
    const o = new Uint8Array(v.length);
    for (let i = 0; i < v.length; i++) {
      const n = v[i];
      if (typeof n !== 'number' || !Number.isInteger(n) || n < 0 || n > 255) return null;
      o[i] = n;
    }
    return o;
  }
  return null;
}

export async function cheminCoffre(sousDossier: string): Promise<string> {
  if (!dansLeShell()) return '';
  try {
    const r = await invoquer<string>('chemin_coffre', avecRacine({ sousDossier }));
    return typeof r === 'string' ? r : '';
  } catch {
    return '';
  }
}

export async function listerDocumentsCoffre(sousDossier: string): Promise<string[]> {
  if (!dansLeShell()) return [];
  try {
    const r = await invoquer<unknown>('lister_documents_coffre', avecRacine({ sousDossier }));
    return Array.isArray(r) ? r.filter((x): x is string => typeof x === 'string') : [];
  } catch {
    return [];
  }
}

/** The name actually given in the folder, or null after the error box. */
export async function importerDocument(source: string, sousDossier: string, nomCible: string): Promise<string | null> {
  if (!dansLeShell()) return null;
  try {
    const r = await invoquer<string>('importer_document', avecRacine({ source, sousDossier, nomCible }));
    return typeof r === 'string' ? r : null;
  } catch (e) {
    await boiteErreur("Impossible d'enregistrer le document :", e);
    return null;
  }
}

export async function ouvrirDocument(sousDossier: string, nom: string): Promise<boolean> {
  if (!dansLeShell()) return false;
  try {
    await invoquer('ouvrir_document', avecRacine({ sousDossier, nom }));
    return true;
  } catch (e) {
    await boiteErreur("Impossible d'ouvrir le document.", e);
    return false;
  }
}

export async function ouvrirCoffre(sousDossier: string): Promise<boolean> {
  if (!dansLeShell()) return false;
  try {
    await invoquer('ouvrir_coffre', avecRacine({ sousDossier }));
    return true;
  } catch (e) {
    await boiteErreur("Impossible d'ouvrir le dossier des documents.", e);
    return false;
  }
}

export async function corbeilleDocument(sousDossier: string, nom: string): Promise<boolean> {
  if (!dansLeShell()) return false;
  try {
    await invoquer('corbeille_document', avecRacine({ sousDossier, nom }));
    return true;
  } catch (e) {
    await boiteErreur("Impossible d'envoyer le fichier à la corbeille.", e);
    return false;
  }
}

/** The document's bytes, or null (silently) when it cannot be read. */
export async function lireDocumentCoffre(sousDossier: string, nom: string): Promise<Uint8Array | null> {
  if (!dansLeShell()) return null;
  try {
    return versOctets(await invoquer<unknown>('lire_document_coffre', avecRacine({ sousDossier, nom })));
  } catch {
    return null;
  }
}

export async function ecrireDocumentCoffre(sousDossier: string, nom: string, octets: Uint8Array): Promise<boolean> {
  if (!dansLeShell()) return false;
  try {
    await invoquer('ecrire_document_coffre', avecRacine({ sousDossier, nom, octets }));
    return true;
  } catch {
    return false;
  }
}

/** Writes any file the user chose; unless quiet, a failure shows its error box. */
export async function ecrireFichier(chemin: string, octets: Uint8Array, silencieux = false): Promise<boolean> {
  if (!dansLeShell()) return false;
  try {
    await invoquer('ecrire_fichier', { chemin, octets });
    return true;
  } catch (e) {
    if (!silencieux) await boiteErreur("Échec de l'enregistrement du fichier complet.", e);
    return false;
  }
}

/** Finds the case file's folder by its id (or former label) and gives it the current key. */
export async function migrerCoffreParId(id: string, cleCible: string, ancienLibelle: string | null): Promise<void> {
  if (!dansLeShell()) return;
  try {
    await invoquer('migrer_coffre_par_id', avecRacine({ id, cleCible, ancienLibelle }));
  } catch {
    /* the folder is simply not re-attached */
  }
}

export async function elaguerGenerations(
  dossier: string,
  prefixe: string,
  garderRecentes: number,
  garderJours: number,
): Promise<number> {
  if (!dansLeShell()) return 0;
  try {
    const n = await invoquer<number>('elaguer_generations', { dossier, prefixe, garderRecentes, garderJours });
    return typeof n === 'number' ? n : 0;
  } catch {
    return 0;
  }
}

export async function retrouverCoffres(): Promise<string[]> {
  if (!dansLeShell()) return [];
  try {
    const r = await invoquer<unknown>('retrouver_coffres');
    return Array.isArray(r) ? r.filter((x): x is string => typeof x === 'string') : [];
  } catch {
    return [];
  }
}

/** Native folder dialog, one folder; the chosen path, or null for an empty or cancelled choice. */
export async function choisirDossier(titre = "Choisir l'emplacement des documents"): Promise<string | null> {
  if (!dansLeShell()) return null;
  try {
    const r = await choisirFichiers({ dossier: true, multiple: false, titre });
    const chemin = Array.isArray(r) ? r[0] : null;
    return typeof chemin === 'string' && chemin.trim() !== '' ? chemin : null;
  } catch (e) {
    await boiteErreur("Impossible d'ouvrir le sélecteur de dossier.", e);
    return null;
  }
}
