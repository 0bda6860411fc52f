// The "Carte" tab as the frame shows it: the card screen with the open case file's operations
// and the printout that saves the built card.
import type { ProprietesOnglet } from '../common/onglet';
import { Carte, type IssueImpression } from './Carte';

/** Until the PDF pipeline is part of the page: the built card goes to the system print from a hidden frame. */
async function imprimerParLeSysteme(balisage: string): Promise<IssueImpression> {
  const cadre = document.createElement('iframe');
  cadre.style.cssText = 'position:fixed;left:-10000px;top:0;width:794px;height:1123px;border:0';
  document.body.appendChild(cadre);
  try {
    await new Promise<void>((fin) => {
      cadre.onload = () => fin();
      cadre.srcdoc = balisage;
    });
    cadre.contentWindow?.print();
    return 'fait';
  } catch {
    return 'echec';
  } finally {
    cadre.remove();
  }
}

export function OngletCarte(p: ProprietesOnglet) {
  return (
    <Carte dossier={p.dossier} setProfil={p.operations.setProfil} setReglages={p.operations.setReglages}
      imprimer={(balisage) => imprimerParLeSysteme(balisage)} />
  );
}
