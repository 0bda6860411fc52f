// The documents tab as the frame shows it: the panel over the real vault bridge.
import { choisirFichiers, dansLeShell, surGlisserDeposer } from '../../bridge';
import {
  cheminCoffre, corbeilleDocument, importerDocument, listerDocumentsCoffre, migrerCoffreParId, ouvrirCoffre, ouvrirDocument,
} from '../../bridge/coffre';
import { cleCoffre, libelleCoffre } from '../../store';
import type { ProprietesOnglet } from '../frame/onglets';
import { Documents } from './Documents';
import type { ServicesCoffre } from './panneau';

const servicesCoffre: ServicesCoffre = {
  dansLeShell,
  migrer: migrerCoffreParId,
  chemin: cheminCoffre,
  lister: listerDocumentsCoffre,
  importer: importerDocument,
  ouvrir: ouvrirDocument,
  ouvrirDossier: ouvrirCoffre,
  corbeille: corbeilleDocument,
  choisirFichiers: (filtre) => (dansLeShell() ? choisirFichiers({ multiple: true, filtres: [filtre] }) : Promise.resolve(null)),
};

export function OngletDocuments({ dossier, operations }: ProprietesOnglet) {
  return (
    <Documents
      dossier={dossier}
      setCoffre={operations.setCoffre}
      coffre={servicesCoffre}
      cle={cleCoffre}
      libelle={libelleCoffre}
      surDepot={surGlisserDeposer}
    />
  );
}
