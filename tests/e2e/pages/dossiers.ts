// Case files a test starts from, made by the model itself (as the onboarding would), and the
// local-store content that holds them: each test builds its own state instead of relying on
// what an earlier test left behind.
import { creerDossier, profilParDefaut, type Dossier, type Profil } from '../../../ui/model';

export function dossierDeTest(profil: Partial<Profil>): Dossier {
  return creerDossier({ ...profilParDefaut(), cat: 'CAT 1', caisse: 'CPAM', dateReco: '2019-03-01', smc: '22200', ...profil });
}

/** The local store's keys for a list of case files (the first one is opened at start). */
export function contenuMagasin(dossiers: readonly Dossier[]): Record<string, string> {
  const contenu: Record<string, string> = {};
  for (const d of dossiers) contenu[`orvane:dossier:${d.id}`] = JSON.stringify(d);
  if (dossiers.length > 0) {
    contenu['orvane:bac'] = JSON.stringify({ schemaBac: 1, ids: dossiers.map((d) => d.id), actifId: dossiers[0].id });
  }
  return contenu;
}

/** The start-up warning's flag, once accepted. */
export const AVERTISSEMENT_ACCEPTE = { ov_avertissement_v1: '1' };
