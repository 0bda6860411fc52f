// The two store sequences the frame runs: the save cycle after each change, and the
// removal of a deleted case file's stored data.

import type { Dossier } from '../model';
import { ecrireEspaceDurable } from './espaceDurable';
import { supprimerInstantanes, tenterInstantane } from './instantanes';
import { enregistrer, retirerAvantImage, supprimerDossier } from './magasin';

/**
 * One save cycle: save the active case file and the index, send the durable copy (not
 * awaited by the caller unless it wants to), try a snapshot of the active case file.
 * The save indicator and the undo recording stay with the frame.
 */
export function cycleEnregistrement(
  dossiers: readonly Dossier[],
  actif: number | null | undefined,
  illisibles: readonly string[] = [],
): { enregistre: boolean; durable: Promise<void>; instantane: boolean } {
  const enregistre = enregistrer(dossiers, actif, illisibles);
  const durable = ecrireEspaceDurable();
  const a = actif === null || actif === undefined ? undefined : dossiers[actif];
  const instantane = tenterInstantane(a);
  return { enregistre, durable, instantane };
}

/** A deleted real case file: its record, index entry, before-image and snapshots go; the durable copy follows. */
export async function supprimerDossierStocke(id: string): Promise<boolean> {
  if (!id) return false;
  const ok = supprimerDossier(id);
  retirerAvantImage(id);
  supprimerInstantanes(id);
  await ecrireEspaceDurable();
  return ok;
}
