// Saving exports where the user chooses: the wallet, the full export of one case file,
// every full export into one folder, and the single case-file file. Each operation
// runs its dialog and shows its messages; what the case-file screen shows as a toast
// is returned as `toast`.

import type { Dossier } from '../model';
import { choisirEnregistrement, choisirFichiers, dansLeShell, ecrireFichierTexte } from '../bridge';
import { ecrireFichier } from '../bridge/coffre';
import {
  VERSION_APPLICATION,
  construireExportComplet,
  construireFichierDossier,
  construirePortefeuille,
  texteJsonIndente,
  type ExportConstruit,
} from './conteneurs';
import { informerParDefaut, type Informer } from './interaction';
import { nomExportComplet, nomExportTous, nomFichierDossier, nomPortefeuille } from './nomsFichiers';
import { accorder, nomMarque, remplir, t } from './textes';
import { telechargerDansNavigateur } from './telechargement';

export type IssueEnregistrement =
  | { etat: 'annule' }
  | { etat: 'fait'; toast?: string; nb?: number }
  | { etat: 'echec'; toast?: string; erreur?: string };

export interface OptionsEnregistrement {
  version?: string;
  informer?: Informer;
  maintenant?: () => Date;
}

const texteErreur = (e: unknown) => (typeof e === 'string' ? e : e instanceof Error ? e.message : e ? String(e) : '');
const reels = (liste: readonly Dossier[]) => liste.filter((d) => d && d.demo !== true);
export const libelleOuId = (d: Dossier | null | undefined) => String(d?.libelle || d?.id || '?');

/** "Portefeuille enregistré — …" on success; the wallet of every real case file. */
export async function enregistrerPortefeuille(liste: readonly Dossier[], o: OptionsEnregistrement = {}): Promise<IssueEnregistrement> {
  const informer = o.informer ?? informerParDefaut;
  const dossiers = reels(liste);
  if (dossiers.length === 0) {
    await informer('Aucun dossier à exporter : votre bac est vide.');
    return { etat: 'echec' };
  }
  const quand = o.maintenant?.() ?? new Date();
  const texte = texteJsonIndente(construirePortefeuille(dossiers, o.version ?? VERSION_APPLICATION, quand));
  const nom = nomPortefeuille(dossiers.length, quand);
  let erreur = '';
  let ok = false;
  if (dansLeShell()) {
    try {
      const chemin = await choisirEnregistrement({
        cheminParDefaut: nom,
        filtres: [{ nom: remplir('Portefeuille {marque}'), extensions: ['json'] }],
      });
      if (!chemin) return { etat: 'annule' };
      await ecrireFichierTexte(chemin, texte);
      ok = true;
    } catch (e) {
      erreur = texteErreur(e);
    }
  } else {
    ok = telechargerDansNavigateur(nom, 'application/json', texte);
  }
  if (ok) {
    await informer(`Portefeuille enregistré — ${dossiers.length} dossier(s).`);
    return { etat: 'fait', nb: dossiers.length };
  }
  await informer(`Échec de l'enregistrement du portefeuille.${erreur ? `\n\n${erreur}` : ''}`);
  return { etat: 'echec', erreur };
}

/** The toast after saving a full export: counts of documents included and missing. */
export function toastExportComplet(e: Pick<ExportConstruit, 'nbDocuments' | 'manquants'>): string {
  let s = '✓ Dossier complet enregistré';
  if (e.nbDocuments > 0) s += ` — ${e.nbDocuments} document(s)`;
  const m = e.manquants.length;
  if (m > 0) s += accorder(` (${m} introuvable[s])`, m);
  return s;
}

/**
 * The save-copy dialog's full export. `fait` also means the changes-since-backup flag
 * must be cleared by the caller.
 */
export async function enregistrerExportComplet(dossier: Dossier, o: OptionsEnregistrement = {}): Promise<IssueEnregistrement> {
  const echec = { etat: 'echec', toast: "Échec de l'enregistrement." } as const;
  try {
    const quand = o.maintenant?.() ?? new Date();
    const exp = await construireExportComplet(dossier, o.version ?? VERSION_APPLICATION, quand);
    const nom = nomExportComplet(dossier, exp.nbDocuments, quand);
    if (dansLeShell()) {
      const chemin = await choisirEnregistrement({
        cheminParDefaut: nom,
        filtres: [{ nom: remplir('Dossier complet {marque}'), extensions: ['zip'] }],
      });
      if (!chemin) return { etat: 'annule' };
      if (!(await ecrireFichier(chemin, exp.octets, false))) return echec;
    } else if (!telechargerDansNavigateur(nom, 'application/zip', exp.octets)) {
      return echec;
    }
    return { etat: 'fait', toast: toastExportComplet(exp), nb: exp.nbDocuments };
  } catch {
    return echec;
  }
}

/** The save-copy dialog's data-only file. `fait` means the flag must be cleared. */
export async function enregistrerFichierDossier(dossier: Dossier, o: OptionsEnregistrement = {}): Promise<IssueEnregistrement> {
  const informer = o.informer ?? informerParDefaut;
  const quand = o.maintenant?.() ?? new Date();
  const texte = texteJsonIndente(construireFichierDossier(dossier, o.version ?? VERSION_APPLICATION, quand));
  const nom = nomFichierDossier(quand);
  let ok = false;
  if (dansLeShell()) {
    try {
      const chemin = await choisirEnregistrement({
        cheminParDefaut: nom,
        filtres: [{ nom: remplir('Dossier {marque}'), extensions: ['json'] }],
      });
      if (!chemin) return { etat: 'annule' };
      await ecrireFichierTexte(chemin, texte);
      ok = true;
    } catch {
      ok = false;
    }
  } else {
    ok = telechargerDansNavigateur(nom, 'application/json', texte);
  }
  if (ok) return { etat: 'fait', toast: '✓ Données enregistrées (.json)' };
  await informer(t('sav.alertEchecEnreg'), { titre: nomMarque() });
  return { etat: 'echec', toast: "Échec de l'enregistrement." };
}

export interface BilanEcritures {
  ecrits: number;
  echecs: string[];
  manquants: { libelle: string; noms: string[] }[];
  volumineux: string[];
}

/** The summary lines about missing documents and too-large exports (empty when none). */
export function complementsBilan(b: Pick<BilanEcritures, 'manquants' | 'volumineux'>): string {
  let s = '';
  const nbManquants = b.manquants.reduce((n, m) => n + m.noms.length, 0);
  if (nbManquants > 0) s += `\n\n${t('sav.notifManquants', { n: nbManquants })}`;
  if (b.volumineux.length > 0) s += `\n\n${t('sav.notifVolumineux', { liste: b.volumineux.join(', ') })}`;
  return s;
}

export const sansSeparateurFinal = (dossier: string) => dossier.replace(/[/\\]+$/, '');

/** Home screen: every real case file's full export into a folder the user chooses. */
export async function enregistrerTousExportsComplets(
  liste: readonly Dossier[],
  o: OptionsEnregistrement = {},
): Promise<IssueEnregistrement & { bilan?: BilanEcritures }> {
  const informer = o.informer ?? informerParDefaut;
  if (!dansLeShell()) {
    await informer('Export indisponible.');
    return { etat: 'echec' };
  }
  const dossiers = reels(liste);
  if (dossiers.length === 0) {
    await informer('Aucun dossier à exporter.');
    return { etat: 'echec' };
  }
  let dossierCible: string | null;
  try {
    const r = await choisirFichiers({ dossier: true, multiple: false, titre: 'Où exporter tous les dossiers complets ?' });
    dossierCible = Array.isArray(r) && typeof r[0] === 'string' && r[0].trim() !== '' ? r[0] : null;
  } catch {
    await informer('Export indisponible.');
    return { etat: 'echec' };
  }
  if (!dossierCible) return { etat: 'annule' };
  const base = sansSeparateurFinal(dossierCible);
  const bilan: BilanEcritures = { ecrits: 0, echecs: [], manquants: [], volumineux: [] };
  for (const d of dossiers) {
    try {
      const exp = await construireExportComplet(d, o.version ?? VERSION_APPLICATION, o.maintenant?.() ?? new Date());
      if (await ecrireFichier(`${base}/${nomExportTous(d)}`, exp.octets, false)) {
        bilan.ecrits++;
        if (exp.manquants.length) bilan.manquants.push({ libelle: libelleOuId(d), noms: exp.manquants });
        if (exp.tropVolumineux) bilan.volumineux.push(libelleOuId(d));
      } else {
        bilan.echecs.push(libelleOuId(d));
      }
    } catch {
      bilan.echecs.push(libelleOuId(d));
    }
  }
  const k = bilan.echecs.length;
  const message =
    `Export terminé — ${bilan.ecrits} dossier(s) complet(s) enregistré(s)` +
    (k > 0 ? accorder(` (${k} échec[s])`, k) : '') +
    '.' +
    complementsBilan(bilan);
  await informer(message);
  return { etat: 'fait', nb: bilan.ecrits, bilan };
}
