// The durable local space: a copy of the program's own keys that the shell keeps in a
// file, so that after a reinstall on the same computer the case files come back. The
// local store always wins: a restore only fills keys that are missing locally.

import type { Shell } from '../bridge';
import { cleAppartientAuProgramme } from './cles';
import { analyserJson, type Magasin } from './magasin';

/** The JSON text of every mirrored key with its stored text. */
export function contenuEspaceDurable(m: Magasin): string {
  const contenu: Record<string, string> = {};
  for (const k of m.cles()) {
    if (!cleAppartientAuProgramme(k)) continue;
    const v = m.lire(k);
    if (typeof v === 'string') contenu[k] = v;
  }
  return JSON.stringify(contenu);
}

/** Sends the whole content to the shell; errors are ignored (the local store stays the reference). */
export async function ecrireEspaceDurable(m: Magasin, shell: Shell): Promise<void> {
  // On the shell's database the case files already live in a file of the shell's own.
  if (!shell.peut('espaceDurable') || m.surBase()) return;
  // A failure is let go: the next save sends everything again.
  await shell.appeler('ecrire_espace_durable', { contenu: contenuEspaceDurable(m) });
}

/** Fills the keys missing locally from the shell's copy; the number of keys restored. */
export async function restaurerEspaceDurable(m: Magasin, shell: Shell): Promise<number> {
  // The database received the durable copy once, at its first start; restoring it again
  // would bring back case files deleted since.
  if (!shell.peut('espaceDurable') || m.surBase()) return 0;
  const lu = await shell.appeler('lire_espace_durable', {});
  if (!lu.ok) return 0;
  const texte = lu.valeur;
  if (typeof texte !== 'string' || texte === '') return 0;
  const j = analyserJson(texte);
  if (!j.ok || !j.valeur || typeof j.valeur !== 'object' || Array.isArray(j.valeur)) return 0;
  let n = 0;
  for (const [cle, valeur] of Object.entries(j.valeur as Record<string, unknown>)) {
    if (!cleAppartientAuProgramme(cle) || typeof valeur !== 'string') continue;
    if (m.lire(cle) !== null) continue; // present locally (or unreadable): never overwritten
    if (m.ecrire(cle, valeur)) n++;
  }
  return n;
}
