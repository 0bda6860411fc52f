import { useRef } from 'react';
import type { DocumentCoffre, Ecriture } from '../../model';
import { HAUTEUR_LIGNE_DOCUMENT, LigneDocument } from './LigneDocument';
import { useTrancheVisible } from '../common/fenetreLignes';
import type { PanneauDocuments } from './panneau';

/**
 * The records shown, the last filed first. A long list draws only the rows near the viewport,
 * with spacers keeping its full height, so a case file of hundreds of documents opens at once.
 */
export function ListeDocuments(props: {
  documents: readonly DocumentCoffre[];
  manquants: ReadonlySet<string>;
  ecritures: ReadonlyMap<string, Ecriture>;
  nomsMois: readonly string[];
  anneeCourante: number;
  consultable: boolean;
  telechargeable: boolean;
  panneau: PanneauDocuments;
}) {
  const corps = useRef<HTMLUListElement>(null);
  const n = props.documents.length;
  const { debut, fin } = useTrancheVisible(n, corps, HAUTEUR_LIGNE_DOCUMENT);
  const p = props.panneau;
  const lignes = [];
  for (let i = debut; i < fin; i++) {
    const d = props.documents[i];
    lignes.push(
      <LigneDocument
        key={String(d.id ?? `i${i}`)}
        document={d}
        manquant={props.manquants.has(String(d.nomFichier ?? ''))}
        ecriture={d.ecritureId != null ? props.ecritures.get(String(d.ecritureId)) ?? null : null}
        nomsMois={props.nomsMois}
        anneeCourante={props.anneeCourante}
        consultable={props.consultable}
        telechargeable={props.telechargeable}
        onModifier={p.modifier}
        onConsulter={p.consulter}
        onTelecharger={p.telecharger}
        onRetirer={p.demanderRetrait}
      />,
    );
  }
  return (
    <ul ref={corps} className={`doc-lignes${n > fin - debut ? ' fenetree' : ''}`} data-lignes={n}>
      {debut > 0 && <li aria-hidden="true" className="doc-espace" style={{ height: debut * HAUTEUR_LIGNE_DOCUMENT }} />}
      {lignes}
      {fin < n && <li aria-hidden="true" className="doc-espace" style={{ height: (n - fin) * HAUTEUR_LIGNE_DOCUMENT }} />}
    </ul>
  );
}
