// Saving a finished PDF where the user chooses: the host's save dialog and file writer, or a
// download where the host has no save dialog. Every failure is told in one alert that
// names the step, then the operation reports `echec`.
import type { Shell } from '../bridge';
import { enFrancais } from '../i18n';
import type { CleTraduction } from '../i18n/types';
import { nettoyerNomFichier } from './nomFichier';

export type IssueImpression = 'fait' | 'annule' | 'echec';

export type EtapeImpression = Extract<CleTraduction, `impr.etape${string}`>;

/** Shows "[PDF] Échec à l'étape : …" with the error text, when there is one, after an empty line. */
export async function signalerEchec(shell: Shell, etape: EtapeImpression, erreur?: string): Promise<'echec'> {
  const detail = erreur?.trim() ? `\n\n${erreur.trim()}` : '';
  await shell.boiteMessage(`${enFrancais('impr.echecEtape')}${enFrancais(etape)}${detail}`, { genre: 'error' });
  return 'echec';
}

/** Offers `octets` under the cleaned `nomFichier`. */
export async function enregistrerPdf(shell: Shell, octets: Uint8Array, nomFichier: string): Promise<IssueImpression> {
  const nom = nettoyerNomFichier(nomFichier);
  if (!shell.peut('dialogueEnregistrement')) {
    return shell.telecharger(nom, 'application/pdf', octets) ? 'fait' : signalerEchec(shell, 'impr.etapeTelechargement');
  }
  try {
    const chemin = await shell.choisirEnregistrement({ cheminParDefaut: nom, filtres: [{ nom: 'PDF', extensions: ['pdf'] }] });
    if (!chemin.ok) return signalerEchec(shell, 'impr.etapeEnregistrement', chemin.erreur);
    if (!chemin.valeur) return 'annule';
    const ecrit = await shell.coffre.ecrireFichier(chemin.valeur, octets);
    if (!ecrit.ok) {
      const detail = ecrit.erreur.trim() ? `\n\n${ecrit.erreur.trim()}` : '';
      await shell.boiteMessage(`${enFrancais('coffre.echecFichierComplet')}${detail}`, { genre: 'error' });
      return signalerEchec(shell, 'impr.etapeEcriture');
    }
    return 'fait';
  } catch (e) {
    return signalerEchec(shell, 'impr.etapeEnregistrement', e instanceof Error ? e.message : String(e));
  }
}
