// The documents tab as the frame shows it: the panel over the session's documents operations,
// with what the host offers and its drag-and-drop events.
import { useMemo } from 'react';
import { hote, surGlisserDeposer } from '../../bridge';
import type { ProprietesOnglet } from '../common/onglet';
import { Documents } from './Documents';
import type { ServicesCoffre } from './panneau';

export function OngletDocuments({ dossier, operations }: ProprietesOnglet) {
  const coffre = useMemo<ServicesCoffre>(
    () => ({ ...operations.documents, peut: (c) => hote().peut(c), afficherChemin: (c) => hote().afficherChemin(c) }),
    [operations.documents],
  );
  return <Documents dossier={dossier} setCoffre={operations.setCoffre} coffre={coffre} surDepot={surGlisserDeposer} />;
}
