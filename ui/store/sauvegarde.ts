// The backup folder: dated full exports of every real case file (generations), pruned
// by the backend, written when the window closes after changes, on request, and right
// after the user chose the folder from a question.

import type { Dossier } from '../model';
import { choisirFichiers, dansLeShell } from '../bridge';
import { ecrireFichier, elaguerGenerations } from '../bridge/coffre';
import { CLE_DOSSIER_SAUVEGARDE } from './cles';
import { VERSION_APPLICATION, construireExportComplet } from './conteneurs';
import { libelleOuId, sansSeparateurFinal, type BilanEcritures } from './enregistrements';
import { demanderParDefaut, informerParDefaut, type Demander, type Informer } from './interaction';
import { acces } from './magasin';
import { nomGeneration, prefixeGeneration } from './nomsFichiers';
import { nomMarque, t } from './textes';

export const GARDER_RECENTES = 30;
export const GARDER_JOURS = 120;

export function lireDossierSauvegarde(): string | null {
  const v = acces.lire(CLE_DOSSIER_SAUVEGARDE);
  return typeof v === 'string' && v !== '' ? v : null;
}

export function definirDossierSauvegarde(chemin: string | null | undefined): boolean {
  return chemin ? acces.ecrire(CLE_DOSSIER_SAUVEGARDE, chemin) : acces.retirer(CLE_DOSSIER_SAUVEGARDE);
}

/** The folder dialog; a chosen path is stored and returned. Cancel or failure: null, nothing changed. */
export async function choisirDossierSauvegarde(): Promise<string | null> {
  if (!dansLeShell()) return null;
  try {
    const r = await choisirFichiers({ dossier: true, multiple: false, titre: 'Choisir mon dossier de sauvegarde' });
    const chemin = Array.isArray(r) ? r[0] : null;
    if (typeof chemin !== 'string' || chemin.trim() === '') return null;
    definirDossierSauvegarde(chemin);
    return chemin;
  } catch {
    return null;
  }
}

export interface OptionsSauvegarde {
  version?: string;
  maintenant?: () => Date;
  demander?: Demander;
  informer?: Informer;
}

/** One generation per case file, each pruned after it is written. */
export async function ecrireGenerations(
  dossiers: readonly Dossier[],
  dossier: string,
  silencieux: boolean,
  o: OptionsSauvegarde = {},
): Promise<BilanEcritures> {
  const base = sansSeparateurFinal(dossier);
  const bilan: BilanEcritures = { ecrits: 0, echecs: [], manquants: [], volumineux: [] };
  for (const d of dossiers) {
    try {
      const quand = o.maintenant?.() ?? new Date();
      const exp = await construireExportComplet(d, o.version ?? VERSION_APPLICATION, quand);
      if (!(await ecrireFichier(`${base}/${nomGeneration(d, quand)}`, exp.octets, silencieux))) {
        bilan.echecs.push(libelleOuId(d));
        continue;
      }
      bilan.ecrits++;
      await elaguerGenerations(base, prefixeGeneration(d), GARDER_RECENTES, GARDER_JOURS);
      if (exp.manquants.length) bilan.manquants.push({ libelle: libelleOuId(d), noms: exp.manquants });
      if (exp.tropVolumineux) bilan.volumineux.push(libelleOuId(d));
    } catch {
      bilan.echecs.push(libelleOuId(d));
    }
  }
  return bilan;
}

export type ResultatSauvegarde =
  | ({ ok: true; total: number } & BilanEcritures)
  | { ok: false; raison: 'web' | 'non-configure' | 'introuvable' };

/** Backs up every real case file of the list into the configured folder. */
export async function sauvegarder(liste: readonly Dossier[], o: OptionsSauvegarde = {}): Promise<ResultatSauvegarde> {
  if (!dansLeShell()) return { ok: false, raison: 'web' };
  const dossier = lireDossierSauvegarde();
  if (!dossier) return { ok: false, raison: 'non-configure' };
  const reels = liste.filter((d) => d && d.demo !== true);
  let bilan = await ecrireGenerations(reels, dossier, true, o);
  if (reels.length > 0 && bilan.ecrits === 0) {
    // Not one file could be written: the folder has most likely moved.
    await (o.informer ?? informerParDefaut)(
      [
        'Le dossier de sauvegarde est introuvable — il a peut-être été déplacé ou renommé.',
        '',
        'Ancien emplacement :',
        dossier,
        '',
        "Choisissez son nouvel emplacement à l'écran suivant.",
      ].join('\n'),
      { titre: nomMarque(), genre: 'warning' },
    );
    const nouveau = await choisirDossierSauvegarde();
    if (!nouveau) return { ok: false, raison: 'introuvable' };
    bilan = await ecrireGenerations(reels, nouveau, false, o);
  }
  return { ok: true, total: reels.length, ...bilan };
}

const complete = (r: ResultatSauvegarde) => r.ok && r.echecs.length === 0 && r.manquants.length === 0;

/**
 * The close-time backup. The frame calls it when the window's close request arrives
 * with the changes-since-backup flag set, then destroys the window whatever happens.
 * Never throws; true when the flag must be cleared.
 */
export async function sauvegardeALaFermeture(liste: readonly Dossier[], o: OptionsSauvegarde = {}): Promise<boolean> {
  const informer = o.informer ?? informerParDefaut;
  const demander = o.demander ?? demanderParDefaut;
  try {
    if (!dansLeShell()) return false;
    const titre = t('app.quitTitre');
    if (lireDossierSauvegarde()) {
      const r = await sauvegarder(liste, o);
      if (complete(r)) return true;
      if (r.ok && r.echecs.length > 0) {
        await informer(t('app.quitEchecMsg', { n: r.echecs.length, liste: r.echecs.join(', ') }), { titre, genre: 'warning' });
      } else if (r.ok && r.manquants.length > 0) {
        const n = r.manquants.reduce((s, m) => s + m.noms.length, 0);
        await informer(t('app.quitManquantsMsg', { n }), { titre, genre: 'warning' });
      }
      return false;
    }
    if (!(await demander(titre, t('app.quitConfigMsg'), t('app.quitConfigOk'), t('app.quitConfigNon')))) return false;
    if (!(await choisirDossierSauvegarde())) return false;
    await sauvegarder(liste, o);
    return true;
  } catch {
    return false;
  }
}

/**
 * After a case file was created from onboarding, when no folder is set: offers to
 * choose one and backs up at once. True when the flag must be cleared.
 */
export async function questionPremiereSauvegarde(liste: readonly Dossier[], o: OptionsSauvegarde = {}): Promise<boolean> {
  const demander = o.demander ?? demanderParDefaut;
  try {
    if (!dansLeShell() || lireDossierSauvegarde()) return false;
    const oui = await demander(
      t('app.premierSauveTitre'),
      t('app.premierSauveMsg'),
      t('app.premierSauveOk'),
      t('app.premierSauveNon'),
    );
    if (!oui || !(await choisirDossierSauvegarde())) return false;
    await sauvegarder(liste, o);
    return true;
  } catch {
    return false;
  }
}
