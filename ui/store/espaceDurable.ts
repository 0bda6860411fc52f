// The durable local space: a copy of the program's own keys that the shell keeps in a
// file, so that after a reinstall on the same computer the case files come back. The
// local store always wins: a restore only fills keys that are missing locally.

import { dansLeShell, invoquer } from '../bridge';
import { cleAppartientAuProgramme } from './cles';
import { acces } from './magasin';
import { stockageCourant, toutesLesCles } from './stockage';

/** The JSON text of every mirrored key with its stored text. */
export function contenuEspaceDurable(): string {
  const s = stockageCourant();
  const contenu: Record<string, string> = {};
  if (s) {
    for (const k of toutesLesCles(s)) {
      if (!cleAppartientAuProgramme(k)) continue;
      const v = acces.lire(k);
      if (typeof v === 'string') contenu[k] = v;
    }
  }
  return JSON.stringify(contenu);
}

/** Sends the whole content to the shell; errors are ignored (the local store stays the reference). */
export async function ecrireEspaceDurable(): Promise<void> {
  if (!dansLeShell()) return;
  try {
    await invoquer('ecrire_espace_durable', { contenu: contenuEspaceDurable() });
  } catch {
    /* the next save sends everything again */
  }
}

/** Fills the keys missing locally from the shell's copy; the number of keys restored. */
export async function restaurerEspaceDurable(): Promise<number> {
  if (!dansLeShell()) return 0;
  let texte: unknown;
  try {
    texte = await invoquer<string | null>('lire_espace_durable');
  } catch {
    return 0;
  }
  if (typeof texte !== 'string' || texte === '') return 0;
  const j = acces.analyserJson(texte);
  if (!j.ok || !j.valeur || typeof j.valeur !== 'object' || Array.isArray(j.valeur)) return 0;
  let n = 0;
  for (const [cle, valeur] of Object.entries(j.valeur as Record<string, unknown>)) {
    if (!cleAppartientAuProgramme(cle) || typeof valeur !== 'string') continue;
    if (acces.lire(cle) !== null) continue; // present locally (or unreadable): never overwritten
    if (acces.ecrire(cle, valeur)) n++;
  }
  return n;
}
