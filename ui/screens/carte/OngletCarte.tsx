// The "Carte" tab as the frame shows it: the card screen with the open case file's operations
// and the printout that saves the built card as a PDF file.
import type { ProprietesOnglet } from '../common/onglet';
import { imprimerDocument } from '../../printing';
import { Carte } from './Carte';

export function OngletCarte(p: ProprietesOnglet) {
  return (
    <Carte dossier={p.dossier} setProfil={p.operations.setProfil} setReglages={p.operations.setReglages}
      imprimer={(balisage, nomFichier) => imprimerDocument(balisage, nomFichier)} />
  );
}
