// File work on the browser's file system handles (the site's private file system, or a folder the
// person chose): listing, reading, writing so that a reader never sees half a file, removing,
// and moving folders. Names arrive here already made safe by the vault's rules.
import { SUFFIXE_TEMPORAIRE, premierNomLibre } from './regles';

export type Repertoire = FileSystemDirectoryHandle;

const estIntrouvable = (e: unknown) => e instanceof DOMException && (e.name === 'NotFoundError' || e.name === 'TypeMismatchError');

/** The sub-folder, or null when there is none (or a file of that name). */
export async function sousRepertoire(r: Repertoire, nom: string, creer = false): Promise<Repertoire | null> {
  try {
    return await r.getDirectoryHandle(nom, { create: creer });
  } catch (e) {
    if (!creer && estIntrouvable(e)) return null;
    throw e;
  }
}

/** Follows `segments` from `r`, creating the folders when asked; null when one is missing. */
export async function descendre(r: Repertoire, segments: readonly string[], creer = false): Promise<Repertoire | null> {
  let courant: Repertoire | null = r;
  for (const s of segments) {
    courant = await sousRepertoire(courant, s, creer);
    if (!courant) return null;
  }
  return courant;
}

export async function fichier(r: Repertoire, nom: string): Promise<FileSystemFileHandle | null> {
  try {
    return await r.getFileHandle(nom);
  } catch (e) {
    if (estIntrouvable(e)) return null;
    throw e;
  }
}

export interface Entree {
  nom: string;
  genre: 'file' | 'directory';
}

export async function lister(r: Repertoire): Promise<Entree[]> {
  const out: Entree[] = [];
  for await (const [nom, h] of r.entries()) out.push({ nom, genre: h.kind });
  return out;
}

export async function existe(r: Repertoire, nom: string): Promise<boolean> {
  for await (const n of r.keys()) if (n === nom) return true;
  return false;
}

export async function lireOctets(r: Repertoire, nom: string): Promise<Uint8Array> {
  const h = await fichier(r, nom);
  if (!h) throw new DOMException(`No such file: ${nom}`, 'NotFoundError');
  return new Uint8Array(await (await h.getFile()).arrayBuffer());
}

type Contenu = Uint8Array | Blob | string;

async function ecrireDans(h: FileSystemFileHandle, contenu: Contenu): Promise<void> {
  const w = await h.createWritable();
  try {
    await w.write(contenu as FileSystemWriteChunkType);
    await w.close();
  } catch (e) {
    await w.abort().catch(() => {});
    throw e;
  }
}

type AvecDeplacement = FileSystemFileHandle & { move?: (nom: string) => Promise<void> };

/**
 * Writes a whole file under `nom`. The bytes go to a temporary name first and take the name only
 * once complete, so a reader (or a page closed meanwhile) never finds half a file under it.
 * Where the browser cannot rename a file, its own writer still replaces the content only at the
 * end; a new file that fails is then removed again.
 */
export async function ecrireAtomique(r: Repertoire, nom: string, contenu: Contenu): Promise<void> {
  const temporaire = (await r.getFileHandle(`${nom}${SUFFIXE_TEMPORAIRE}`, { create: true })) as AvecDeplacement;
  if (typeof temporaire.move === 'function') {
    try {
      await ecrireDans(temporaire, contenu);
      // Moving onto an existing name is refused by some browsers: the old file goes first, the
      // complete new one takes its place at once.
      if (await fichier(r, nom)) await r.removeEntry(nom);
      await temporaire.move(nom);
      return;
    } catch (e) {
      await r.removeEntry(`${nom}${SUFFIXE_TEMPORAIRE}`).catch(() => {});
      throw e;
    }
  }
  await r.removeEntry(`${nom}${SUFFIXE_TEMPORAIRE}`).catch(() => {});
  const nouveau = !(await fichier(r, nom));
  try {
    await ecrireDans(await r.getFileHandle(nom, { create: true }), contenu);
  } catch (e) {
    if (nouveau) await r.removeEntry(nom).catch(() => {});
    throw e;
  }
}

/** Removes a file; one already gone is not a failure. */
export async function supprimer(r: Repertoire, nom: string): Promise<void> {
  try {
    await r.removeEntry(nom);
  } catch (e) {
    if (!estIntrouvable(e)) throw e;
  }
}

/** Copies every entry of `source` into `cible` (sub-folders too), each under a free name when
 *  `librement`, else under its own name. */
async function copierContenu(source: Repertoire, cible: Repertoire, garder: (e: Entree) => boolean, librement: boolean): Promise<void> {
  const pris = new Set((await lister(cible)).map((e) => e.nom));
  for (const e of await lister(source)) {
    if (!garder(e)) continue;
    const nom = librement ? premierNomLibre(e.nom, (n) => pris.has(n)) : e.nom;
    pris.add(nom);
    if (e.genre === 'directory') {
      const s = await source.getDirectoryHandle(e.nom);
      await copierContenu(s, await cible.getDirectoryHandle(nom, { create: true }), () => true, false);
    } else {
      const f = await (await source.getFileHandle(e.nom)).getFile();
      await ecrireAtomique(cible, nom, f);
    }
  }
}

/**
 * Moves the folder `ancien` of `parent` to `nouveau`: a rename when the target is free (all its
 * content goes, its marker too); else a merge into the existing target where every document
 * keeps a free name, hidden files and unfinished writes are dropped, and the source goes only
 * once emptied.
 */
export async function deplacerRepertoire(parent: Repertoire, ancien: string, nouveau: string, garderEnFusion: (e: Entree) => boolean): Promise<void> {
  if (ancien === nouveau) return;
  const source = await sousRepertoire(parent, ancien);
  if (!source) return;
  const cibleExistante = await sousRepertoire(parent, nouveau);
  const cible = cibleExistante ?? (await parent.getDirectoryHandle(nouveau, { create: true }));
  await copierContenu(source, cible, cibleExistante ? garderEnFusion : () => true, !!cibleExistante);
  await parent.removeEntry(ancien, { recursive: true });
}
