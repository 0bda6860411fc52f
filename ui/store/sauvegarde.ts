// The backup folder: dated full exports of every real case file (generations), pruned
// by the host, written when the window closes after changes (or, where the host holds no close
// request, when the page is hidden after changes), on request, and right after the user chose
// the folder from a question. Where the host has a place of its own for backups (the browser's
// private file system), that place serves until the person chooses a folder.

import type { Dossier } from '../model';
import { texte, textePluriel } from '../i18n/texte';
import { construireExportComplet } from './conteneurs';
import type { Message, Texte } from '../i18n/types';
import { avecDetail, complementsBilan, libelleOuId, sansSeparateurFinal, type BilanEcritures } from './enregistrements';
import { nomGeneration, prefixeGeneration } from './nomsFichiers';
import type { Ports } from './ports';

export const GARDER_RECENTES = 30;
export const GARDER_JOURS = 120;

/** The folder backups go to: the one chosen, else the host's own place; null when neither. */
export function dossierDeSauvegarde(ports: Pick<Ports, 'magasin' | 'shell'>): string | null {
  return ports.magasin.lireDossierSauvegarde() ?? ports.shell.lieuSauvegardes();
}

/** The folder dialog; a chosen path is stored and returned. Cancel or failure: null, nothing changed. */
export async function choisirDossierSauvegarde(ports: Pick<Ports, 'magasin' | 'shell' | 'traduire'>): Promise<string | null> {
  if (!ports.shell.peut('sauvegardes') || !ports.shell.peut('choixDossier')) return null;
  const r = await ports.shell.choisirFichiers({ dossier: true, multiple: false, titre: ports.traduire(texte('fichiers.choisirSauvegarde')) });
  const chemin = r.ok && Array.isArray(r.valeur) ? r.valeur[0] : null;
  if (typeof chemin !== 'string' || chemin.trim() === '') return null;
  ports.magasin.definirDossierSauvegarde(chemin);
  return chemin;
}

/** One generation per case file, each pruned after it is written. */
export async function ecrireGenerations(
  dossiers: readonly Dossier[],
  dossier: string,
  silencieux: boolean,
  ports: Ports,
): Promise<BilanEcritures> {
  const { shell } = ports;
  const base = sansSeparateurFinal(dossier);
  const racine = ports.magasin.lireRacineCoffre();
  const bilan: BilanEcritures = { ecrits: 0, echecs: [], manquants: [], volumineux: [] };
  for (const d of dossiers) {
    try {
      const quand = ports.maintenant();
      const exp = await construireExportComplet(d, { shell, racine, version: ports.version, maintenant: quand });
      const r = await shell.coffre.ecrireFichier(`${base}/${nomGeneration(d, quand)}`, exp.octets);
      if (!r.ok) {
        if (!silencieux) await ports.informer(avecDetail(texte('coffre.echecFichierComplet'), r.erreur), { genre: 'error' });
        bilan.echecs.push(libelleOuId(d));
        continue;
      }
      bilan.ecrits++;
      await shell.coffre.elaguerGenerations(base, prefixeGeneration(d), GARDER_RECENTES, GARDER_JOURS);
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
export async function sauvegarder(liste: readonly Dossier[], ports: Ports): Promise<ResultatSauvegarde> {
  if (!ports.shell.peut('sauvegardes')) return { ok: false, raison: 'web' };
  const dossier = dossierDeSauvegarde(ports);
  if (!dossier) return { ok: false, raison: 'non-configure' };
  const reels = liste.filter((d) => d && d.demo !== true);
  let bilan = await ecrireGenerations(reels, dossier, true, ports);
  if (reels.length > 0 && bilan.ecrits === 0) {
    // Not one file could be written: the folder has most likely moved.
    await ports.informer(texte('fichiers.sauvegardeIntrouvable', { chemin: dossier }), { genre: 'warning' });
    const nouveau = await choisirDossierSauvegarde(ports);
    if (!nouveau) return { ok: false, raison: 'introuvable' };
    bilan = await ecrireGenerations(reels, nouveau, false, ports);
  }
  return { ok: true, total: reels.length, ...bilan };
}

const complete = (r: ResultatSauvegarde) => r.ok && r.echecs.length === 0 && r.manquants.length === 0;

/**
 * What the backup panel says after "⟳ Mettre à jour ma sauvegarde", and whether the backup was
 * complete (no failure, no missing document), which clears the changes-since-backup flag.
 */
export function issueSauvegardeManuelle(r: ResultatSauvegarde): { message: Message; complete: boolean } {
  if (!r.ok) return { message: texte(r.raison === 'non-configure' ? 'sav.notifChoisir' : 'sav.notifIndispo'), complete: false };
  const m: (Texte | string)[] = [texte('sav.notifMaj', { n: r.ecrits })];
  if (r.echecs.length > 0) m.push(textePluriel('sav.notifEchecs', r.echecs.length, { x: r.echecs.length }));
  m.push(texte('fichiers.finPhrase'), ...complementsBilan(r));
  return { message: m, complete: complete(r) };
}

/**
 * The close-time backup. The session calls it when the window's close request arrives
 * with the changes-since-backup flag set, then destroys the window whatever happens.
 * Never throws; true when the flag must be cleared.
 */
export async function sauvegardeALaFermeture(liste: readonly Dossier[], ports: Ports): Promise<boolean> {
  const { informer, demander } = ports;
  try {
    if (!ports.shell.peut('sauvegardes')) return false;
    const titre = texte('app.quitTitre');
    if (dossierDeSauvegarde(ports)) {
      const r = await sauvegarder(liste, ports);
      if (complete(r)) return true;
      if (r.ok && r.echecs.length > 0) {
        await informer(texte('app.quitEchecMsg', { n: r.echecs.length, liste: r.echecs.join(', ') }), { titre, genre: 'warning' });
      } else if (r.ok && r.manquants.length > 0) {
        const n = r.manquants.reduce((s, m) => s + m.noms.length, 0);
        await informer(texte('app.quitManquantsMsg', { n }), { titre, genre: 'warning' });
      }
      return false;
    }
    const configurer = await demander({
      titre,
      message: texte('app.quitConfigMsg'),
      oui: texte('app.quitConfigOk'),
      non: texte('app.quitConfigNon'),
    });
    if (!configurer) return false;
    if (!(await choisirDossierSauvegarde(ports))) return false;
    await sauvegarder(liste, ports);
    return true;
  } catch {
    return false;
  }
}

/**
 * After a case file was created from onboarding, when no folder is set: offers to
 * choose one and backs up at once. True when the flag must be cleared.
 */
export async function questionPremiereSauvegarde(liste: readonly Dossier[], ports: Ports): Promise<boolean> {
  try {
    if (!ports.shell.peut('sauvegardes') || !ports.shell.peut('choixDossier') || dossierDeSauvegarde(ports)) return false;
    const oui = await ports.demander({
      titre: texte('app.premierSauveTitre'),
      message: texte('app.premierSauveMsg'),
      oui: texte('app.premierSauveOk'),
      non: texte('app.premierSauveNon'),
    });
    if (!oui || !(await choisirDossierSauvegarde(ports))) return false;
    await sauvegarder(liste, ports);
    return true;
  } catch {
    return false;
  }
}

/**
 * The backup taken without a word where the host holds no close request: when the page is
 * hidden after changes (another tab, the window minimised or being closed). True when every
 * real case file was backed up whole, which clears the changes-since-backup flag.
 */
export async function sauvegardeDiscrete(liste: readonly Dossier[], ports: Ports): Promise<boolean> {
  try {
    const dossier = ports.shell.peut('sauvegardes') ? dossierDeSauvegarde(ports) : null;
    if (!dossier) return false;
    const reels = liste.filter((d) => d && d.demo !== true);
    const b = await ecrireGenerations(reels, dossier, true, ports);
    return b.echecs.length === 0 && b.manquants.length === 0;
  } catch {
    return false;
  }
}
