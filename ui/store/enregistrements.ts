// Saving exports where the user chooses: the wallet, the full export of one case file,
// every full export into one folder, and the single case-file file. Each operation
// runs its dialog and shows its messages; what the case-file screen shows as a toast
// is returned as `toast`. A host without a save dialog hands the file over as a download.

import type { Dossier } from '../model';
import type { Message, Texte } from '../i18n/types';
import { texte, textePluriel } from '../i18n/texte';
import {
  construireExportComplet,
  construireFichierDossier,
  construirePortefeuille,
  texteJsonIndente,
  type ExportConstruit,
} from './conteneurs';
import type { Resultat } from '../bridge';
import type { Ports } from './ports';
import { nomExportComplet, nomExportTous, nomFichierDossier, nomPortefeuille } from './nomsFichiers';

export type IssueEnregistrement =
  | { etat: 'annule' }
  | { etat: 'fait'; toast?: Message; nb?: number }
  | { etat: 'echec'; toast?: Message; erreur?: string };

const reels = (liste: readonly Dossier[]) => liste.filter((d) => d && d.demo !== true);
export const libelleOuId = (d: Dossier | null | undefined) => String(d?.libelle || d?.id || '?');

/** A failure's message, followed by the shell's error text after a blank line when there is one. */
export const avecDetail = (m: Message, erreur: string): Message =>
  erreur ? [...(Array.isArray(m) ? m : [m]), '\n\n', erreur] : m;

const exportComplet = (d: Dossier, ports: Ports, quand: Date) =>
  construireExportComplet(d, { shell: ports.shell, racine: ports.magasin.lireRacineCoffre(), version: ports.version, maintenant: quand });

/** "Portefeuille enregistré — …" on success; the wallet of every real case file. */
export async function enregistrerPortefeuille(liste: readonly Dossier[], ports: Ports): Promise<IssueEnregistrement> {
  const { informer, shell } = ports;
  const dossiers = reels(liste);
  if (dossiers.length === 0) {
    await informer(texte('fichiers.bacVide'));
    return { etat: 'echec' };
  }
  const quand = ports.maintenant();
  const contenu = texteJsonIndente(construirePortefeuille(dossiers, ports.version, quand));
  const nom = nomPortefeuille(dossiers.length, quand);
  let erreur = '';
  let ok = false;
  if (shell.peut('dialogueEnregistrement')) {
    const chemin = await shell.choisirEnregistrement({
      titre: ports.traduire(texte('fichiers.titreExporter')),
      cheminParDefaut: nom,
      filtres: [{ nom: ports.traduire(texte('fichiers.filtrePortefeuille')), extensions: ['json'] }],
    });
    if (chemin.ok && !chemin.valeur) return { etat: 'annule' };
    const ecrit = chemin.ok && chemin.valeur ? await shell.ecrireFichierTexte(chemin.valeur, contenu) : chemin;
    if (ecrit.ok) ok = true;
    else erreur = ecrit.erreur;
  } else {
    ok = shell.telecharger(nom, 'application/json', contenu);
  }
  if (ok) {
    await informer(texte('fichiers.portefeuilleEnregistre', { n: dossiers.length }));
    return { etat: 'fait', nb: dossiers.length };
  }
  await informer(avecDetail(texte('fichiers.echecPortefeuille'), erreur));
  return { etat: 'echec', erreur };
}

/** The toast after saving a full export: counts of documents included and missing. */
export function toastExportComplet(e: Pick<ExportConstruit, 'nbDocuments' | 'manquants'>): Message {
  const m = [texte('fichiers.completEnregistre')];
  if (e.nbDocuments > 0) m.push(texte('fichiers.completDocuments', { n: e.nbDocuments }));
  const n = e.manquants.length;
  if (n > 0) m.push(textePluriel('fichiers.completIntrouvables', n, { m: n }));
  return m;
}

/**
 * The save-copy dialog's full export. `fait` also means the changes-since-backup flag
 * must be cleared by the caller.
 */
export async function enregistrerExportComplet(dossier: Dossier, ports: Ports): Promise<IssueEnregistrement> {
  const { shell } = ports;
  const echec = { etat: 'echec', toast: texte('fichiers.echecEnregistrement') } as const;
  try {
    const quand = ports.maintenant();
    const exp = await exportComplet(dossier, ports, quand);
    const nom = nomExportComplet(dossier, exp.nbDocuments, quand);
    if (shell.peut('dialogueEnregistrement')) {
      const chemin = await shell.choisirEnregistrement({
        titre: ports.traduire(texte('fichiers.titreEnregistrerComplet')),
        cheminParDefaut: nom,
        filtres: [{ nom: ports.traduire(texte('fichiers.filtreComplet')), extensions: ['zip'] }],
      });
      if (!chemin.ok) return echec;
      if (!chemin.valeur) return { etat: 'annule' };
      const r = await shell.coffre.ecrireFichier(chemin.valeur, exp.octets);
      if (!r.ok) {
        await ports.informer(avecDetail(texte('coffre.echecFichierComplet'), r.erreur), { genre: 'error' });
        return echec;
      }
    } else if (!shell.telecharger(nom, 'application/zip', exp.octets)) {
      return echec;
    }
    return { etat: 'fait', toast: toastExportComplet(exp), nb: exp.nbDocuments };
  } catch {
    return echec;
  }
}

/** The save-copy dialog's data-only file. `fait` means the flag must be cleared. */
export async function enregistrerFichierDossier(dossier: Dossier, ports: Ports): Promise<IssueEnregistrement> {
  const { shell } = ports;
  const quand = ports.maintenant();
  const contenu = texteJsonIndente(construireFichierDossier(dossier, ports.version, quand));
  const nom = nomFichierDossier(quand);
  let ok: boolean;
  if (shell.peut('dialogueEnregistrement')) {
    const chemin = await shell.choisirEnregistrement({
      titre: ports.traduire(texte('fichiers.titreEnregistrerDossier')),
      cheminParDefaut: nom,
      filtres: [{ nom: ports.traduire(texte('fichiers.filtreDossier')), extensions: ['json'] }],
    });
    if (chemin.ok && !chemin.valeur) return { etat: 'annule' };
    // a failure of the dialog or of the write is told below, like any other
    ok = chemin.ok && !!chemin.valeur && (await shell.ecrireFichierTexte(chemin.valeur, contenu)).ok;
  } else {
    ok = shell.telecharger(nom, 'application/json', contenu);
  }
  if (ok) return { etat: 'fait', toast: texte('fichiers.donneesEnregistrees') };
  await ports.informer(texte('sav.alertEchecEnreg'));
  return { etat: 'echec', toast: texte('fichiers.echecEnregistrement') };
}

export interface BilanEcritures {
  ecrits: number;
  echecs: string[];
  manquants: { libelle: string; noms: string[] }[];
  volumineux: string[];
}

/** The summary lines about missing documents and too-large exports (empty when none). */
export function complementsBilan(b: Pick<BilanEcritures, 'manquants' | 'volumineux'>): (Texte | string)[] {
  const m: (Texte | string)[] = [];
  const nbManquants = b.manquants.reduce((n, x) => n + x.noms.length, 0);
  if (nbManquants > 0) m.push('\n\n', texte('sav.notifManquants', { n: nbManquants }));
  if (b.volumineux.length > 0) m.push('\n\n', texte('sav.notifVolumineux', { liste: b.volumineux.join(', ') }));
  return m;
}

export const sansSeparateurFinal = (dossier: string) => dossier.replace(/[/\\]+$/, '');

/**
 * Home screen: every real case file's full export into a folder the user chooses, or, on a host
 * without a folder dialog, each as a download.
 */
export async function enregistrerTousExportsComplets(
  liste: readonly Dossier[],
  ports: Ports,
): Promise<IssueEnregistrement & { bilan?: BilanEcritures }> {
  const { informer, shell } = ports;
  if (!shell.peut('choixDossier') && !shell.peut('telechargement')) {
    await informer(texte('fichiers.exportIndisponible'));
    return { etat: 'echec' };
  }
  const dossiers = reels(liste);
  if (dossiers.length === 0) {
    await informer(texte('fichiers.aucunAExporter'));
    return { etat: 'echec' };
  }
  let ecrire: (nom: string, octets: Uint8Array) => Promise<Resultat<void>>;
  if (shell.peut('choixDossier')) {
    const r = await shell.choisirFichiers({ dossier: true, multiple: false, titre: ports.traduire(texte('fichiers.ouExporterTout')) });
    if (!r.ok) {
      await informer(texte('fichiers.exportIndisponible'));
      return { etat: 'echec' };
    }
    const premier = r.valeur?.[0];
    const dossierCible = typeof premier === 'string' && premier.trim() !== '' ? premier : null;
    if (!dossierCible) return { etat: 'annule' };
    const base = sansSeparateurFinal(dossierCible);
    ecrire = (nom, octets) => shell.coffre.ecrireFichier(`${base}/${nom}`, octets);
  } else {
    ecrire = async (nom, octets) => (shell.telecharger(nom, 'application/zip', octets) ? { ok: true, valeur: undefined } : { ok: false, erreur: '' });
  }
  const bilan: BilanEcritures = { ecrits: 0, echecs: [], manquants: [], volumineux: [] };
  for (const d of dossiers) {
    try {
      const exp = await exportComplet(d, ports, ports.maintenant());
      const r = await ecrire(nomExportTous(d), exp.octets);
      if (r.ok) {
        bilan.ecrits++;
        if (exp.manquants.length) bilan.manquants.push({ libelle: libelleOuId(d), noms: exp.manquants });
        if (exp.tropVolumineux) bilan.volumineux.push(libelleOuId(d));
      } else {
        await informer(avecDetail(texte('coffre.echecFichierComplet'), r.erreur), { genre: 'error' });
        bilan.echecs.push(libelleOuId(d));
      }
    } catch {
      bilan.echecs.push(libelleOuId(d));
    }
  }
  const k = bilan.echecs.length;
  const message: (Texte | string)[] = [texte('fichiers.exportTermine', { n: bilan.ecrits })];
  if (k > 0) message.push(textePluriel('fichiers.exportEchecs', k, { k }));
  message.push(texte('fichiers.finPhrase'), ...complementsBilan(bilan));
  await informer(message);
  return { etat: 'fait', nb: bilan.ecrits, bilan };
}
