// What the shell's database receives at its first start: everything the program kept before
// it. The web view's own store gives every key it holds (snapshots and settings included),
// in its order; the durable local space then gives the program's keys the web view's store
// does not have — the local copy wins, as it always has. After this copy the web view's store
// is no longer written, and the durable space is no longer needed: the database, in the
// user's data folder, survives a reinstall as the durable file does.
//
// One key is merged rather than chosen: the tray index. After a reinstall the web view's
// store may hold an index written by a start that found nothing (an empty list) while the
// durable copy lists every case file; the local index winning would hide them all. The index
// copied is therefore the local one's ids followed by the durable one's ids it lacks, with the
// local active case file (or else the durable one's) — an id never leaves the index this way,
// as no save ever removes one.

import { CLE_BAC, CLE_SONDE, cleAppartientAuProgramme } from './cles';
import { analyserIndex, type IndexBac } from './magasin';
import type { StockageCleValeur } from './stockage';
import { toutesLesCles } from './stockage';

export function entreesAMigrer(
  navigateur: StockageCleValeur | null,
  espaceDurable: string | null,
): [string, string][] {
  const entrees: [string, string][] = [];
  const presentes = new Set<string>();
  for (const cle of toutesLesCles(navigateur)) {
    if (cle === CLE_SONDE) continue;
    let valeur: string | null;
    try {
      valeur = navigateur!.getItem(cle);
    } catch {
      // Unreadable here: the durable copy must not stand in for it either.
      presentes.add(cle);
      continue;
    }
    presentes.add(cle);
    if (valeur !== null) entrees.push([cle, valeur]);
  }
  const durable = lireObjet(espaceDurable);
  for (const [cle, valeur] of Object.entries(durable)) {
    if (!cleAppartientAuProgramme(cle) || typeof valeur !== 'string') continue;
    if (cle === CLE_BAC && entrees.some(([c]) => c === cle)) fusionnerIndex(entrees, valeur);
    else if (!presentes.has(cle)) entrees.push([cle, valeur]);
  }
  return entrees;
}

/** Replaces the local tray index in `entrees` by its union with the durable one. */
function fusionnerIndex(entrees: [string, string][], texteDurable: string): void {
  const i = entrees.findIndex(([c]) => c === CLE_BAC);
  const local = analyserIndex(entrees[i][1]);
  const durable = analyserIndex(texteDurable);
  if (!durable) return; // an unusable durable index adds nothing
  if (!local) {
    // A local text that is not an index counts as absent: the durable one takes its place.
    entrees[i] = [CLE_BAC, texteDurable];
    return;
  }
  const connus = new Set(local.ids);
  const manquants = durable.ids.filter((id) => !connus.has(id));
  if (manquants.length === 0) return; // nothing the local index lacks: it stays as it is
  const ids = [...new Set([...local.ids, ...manquants])];
  const index: IndexBac = { schemaBac: 1, ids, actifId: local.actifId ?? durable.actifId };
  entrees[i] = [CLE_BAC, JSON.stringify(index)];
}

function lireObjet(texte: string | null): Record<string, unknown> {
  if (!texte) return {};
  try {
    const v: unknown = JSON.parse(texte);
    return v && typeof v === 'object' && !Array.isArray(v) ? (v as Record<string, unknown>) : {};
  } catch {
    return {};
  }
}
