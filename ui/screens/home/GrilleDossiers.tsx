import { useLayoutEffect, useRef, useState, type RefObject } from 'react';
import type { Dossier } from '../../model';
import type { OperationsAccueil } from '../../session';
import { mesurerAuDefilement } from '../common/fenetreLignes';
import { CarteDossier } from './CarteDossier';
import { ECART_GRILLE, PAS_RANG, SEUIL_CARTES, bornerGrille, colonnesGrille, margesGrille, trancheGrille, type TrancheGrille } from './grille';
import type { SituationDossier } from './liste';

/** The slice of a long grid near the viewport, measured before paint and again on scroll and resize. */
function useTrancheGrille(n: number, grille: RefObject<HTMLDivElement | null>): TrancheGrille {
  const [tranche, setTranche] = useState<TrancheGrille>(() => trancheGrille(n, 4, 0, window.innerHeight || 1000));
  useLayoutEffect(() => {
    if (n <= SEUIL_CARTES) return;
    const mesurer = () => {
      const el = grille.current;
      if (!el) return;
      const premier = el.firstElementChild;
      const pas = premier ? premier.getBoundingClientRect().height + ECART_GRILLE : PAS_RANG;
      const t = trancheGrille(n, colonnesGrille(el.clientWidth), el.getBoundingClientRect().top, window.innerHeight, pas);
      setTranche((x) => (x.debut === t.debut && x.fin === t.fin && x.colonnes === t.colonnes && x.pas === t.pas ? x : t));
    };
    return mesurerAuDefilement(mesurer);
  }, [n, grille]);
  return bornerGrille(tranche, n);
}

/**
 * The case files that match the search, as a list of cards. A long list draws the rows near the
 * viewport only; each card still says its place in the whole list to a screen reader.
 */
export function GrilleDossiers(props: {
  dossiers: readonly Dossier[];
  situations: readonly SituationDossier[];
  positions: readonly number[];
  masque: boolean;
  operations: Pick<OperationsAccueil, 'ouvrir' | 'supprimer'>;
}) {
  const { dossiers, positions, operations } = props;
  const grille = useRef<HTMLDivElement>(null);
  const n = positions.length;
  const tranche = useTrancheGrille(n, grille);
  const marges = margesGrille(tranche, n);
  const cartes = [];
  for (let k = tranche.debut; k < tranche.fin; k++) {
    const i = positions[k];
    cartes.push(
      <div key={`${dossiers[i].id ?? ''}#${i}`} className="place-carte" role="listitem" aria-setsize={n} aria-posinset={k + 1}>
        <CarteDossier
          dossier={dossiers[i]}
          situation={props.situations[i]}
          onOuvrir={() => operations.ouvrir(i)}
          onSupprimer={() => operations.supprimer(i)}
        />
      </div>,
    );
  }
  return (
    <div
      ref={grille}
      role="list"
      className={`grille-dossiers${props.masque ? ' masquee' : ''}`}
      aria-hidden={props.masque}
      data-cartes={n}
      style={marges.haut || marges.bas ? { paddingTop: marges.haut, paddingBottom: marges.bas } : undefined}
    >
      {cartes}
    </div>
  );
}
