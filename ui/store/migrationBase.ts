// What the shell's database receives at its first start: everything the program kept before
// it. The web view's own store gives every key it holds (snapshots and settings included),
// in its order; the durable local space then gives the program's keys the web view's store
// does not have — the local copy wins, as it always has. After this copy the web view's store
// is no longer written, and the durable space is no longer needed: the database, in the
// user's data folder, survives a reinstall as the durable file does.

import { CLE_SONDE, cleAppartientAuProgramme } from './cles';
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
    let valeur: string | null = null;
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
    if (!cleAppartientAuProgramme(cle) || typeof valeur !== 'string' || presentes.has(cle)) continue;
    entrees.push([cle, valeur]);
  }
  return entrees;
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
