// Local-store keys. Their spelling is a file format: the durable local space and
// every older install depend on it, so never rename them.

export const PREFIXE_DOSSIER = 'orvane:dossier:';
export const CLE_BAC = 'orvane:bac';
export const PREFIXE_AVANT = 'orvane:avant:';
export const CLE_LEGACY = 'orvane:dossier-courant';
export const CLE_RACINE_COFFRE = 'orvane:racine-coffre';
export const PREFIXE_INSTANTANE = 'orvane:snap:';
export const CLE_DOSSIER_SAUVEGARDE = 'orvane:dossier-sauvegarde';
export const CLE_SONDE = '__test_orvane__';

/** Keys mirrored into the durable local space (snapshots and the legacy key are not). */
const PREFIXES_DURABLES = [PREFIXE_DOSSIER, CLE_BAC, PREFIXE_AVANT, CLE_DOSSIER_SAUVEGARDE, CLE_RACINE_COFFRE];

export function cleAppartientAuProgramme(cle: string): boolean {
  return PREFIXES_DURABLES.some((p) => cle.startsWith(p));
}

export const cleDossier = (id: string) => PREFIXE_DOSSIER + id;
export const cleAvant = (id: string) => PREFIXE_AVANT + id;
export const prefixeInstantanes = (id: string) => `${PREFIXE_INSTANTANE}${id}:`;
