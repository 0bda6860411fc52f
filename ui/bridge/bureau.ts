// The desktop host: the shell answers every call over its bridge (./transport.ts), holds the
// window's close request, reports files dropped on the window with their paths, and keeps the
// vault and the backups in real folders of the computer.
import { appelerShell, type DescripteurShell, type Fetch } from './transport';
import type { Appeler, Capacite, NomAppel, ReponseDe, Resultat } from './contrat';
import type { EvenementDepot, Hote } from './hote';
import { ecouterMasquagePage } from './hote';

/** Events the shell dispatches on `window` (besides the menu's `app:*` events). */
export const EVENEMENT_FERMETURE = 'kermela:fermeture';
export const EVENEMENT_DEPOT = 'kermela:depot';

export const CAPACITES_BUREAU: ReadonlySet<Capacite> = new Set<Capacite>([
  'coffre', 'gestionnaireFichiers', 'corbeille', 'dialogueEnregistrement', 'choixDossier', 'sauvegardes',
  'impressionPdf', 'fermeture', 'baseLocale', 'espaceDurable',
]);

const fenetre = () => (globalThis as { window?: EventTarget }).window;

export function creerHoteBureau(d: DescripteurShell, envoyer?: Fetch): Hote {
  const appeler: Appeler = async <N extends NomAppel>(nom: N, args: object) =>
    (await appelerShell(d, nom, args, envoyer)) as Resultat<ReponseDe<N>>;
  return {
    capacites: CAPACITES_BUREAU,
    appeler,
    ecouterFermeture(gestionnaire) {
      const w = fenetre();
      if (!w) return () => {};
      w.addEventListener(EVENEMENT_FERMETURE, gestionnaire);
      return () => w.removeEventListener(EVENEMENT_FERMETURE, gestionnaire);
    },
    ecouterDepot(cb) {
      const w = fenetre();
      if (!w) return () => {};
      const ecoute = (e: Event) => {
        const detail = (e as CustomEvent<EvenementDepot>).detail;
        if (detail && typeof detail.type === 'string') cb(detail);
      };
      w.addEventListener(EVENEMENT_DEPOT, ecoute);
      return () => w.removeEventListener(EVENEMENT_DEPOT, ecoute);
    },
    telecharger: () => false,
    lieuSauvegardes: null,
    afficherChemin: (chemin) => ({ texte: chemin, prive: false }),
    ecouterMasquage: ecouterMasquagePage,
  };
}
