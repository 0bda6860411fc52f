// The plain browser: the page opened from a file server, outside the desktop shell and outside the
// web edition (the end-to-end tests of the screens run it so). No vault, no backups, no dialogs of
// its own: copies are downloads, boxes are the browser's alert and confirm, links open in a new tab.
import type { Capacite } from './contrat';
import {
  INFOS_APPLICATION, appelerParTable, boiteDuNavigateur, ecouterMasquagePage, etatFenetreDuNavigateur, ouvrirLienDansUnOnglet,
  type Hote, type Reponses,
} from './hote';
import { telechargerDansNavigateur } from './telechargement';

export const CAPACITES_SIMPLES: ReadonlySet<Capacite> = new Set<Capacite>(['telechargement']);

/** What a browser alone answers, in any host that runs in one. */
export const REPONSES_DU_NAVIGATEUR = {
  ouvrir_lien: ({ url }) => {
    ouvrirLienDansUnOnglet(url);
    return null;
  },
  'shell:boite_message': (a) => boiteDuNavigateur(a) as number,
  'shell:infos_application': () => INFOS_APPLICATION,
  'shell:etat_fenetre': () => etatFenetreDuNavigateur(),
  // The browser draws date fields in the page's language already.
  'shell:langue_interface': () => null,
} satisfies Reponses;

export function creerHoteSimple(): Hote {
  return {
    capacites: CAPACITES_SIMPLES,
    appeler: appelerParTable(REPONSES_DU_NAVIGATEUR),
    ecouterFermeture: () => () => {},
    ecouterDepot: () => () => {},
    telecharger: telechargerDansNavigateur,
    lieuSauvegardes: null,
    afficherChemin: (chemin) => ({ texte: chemin, prive: false }),
    ecouterMasquage: ecouterMasquagePage,
  };
}
