// The documents tab as the frame shows it: the panel over the session's documents operations,
// with the shell's drag-and-drop events.
import { useMemo } from 'react';
import { dansLeShell, surGlisserDeposer } from '../../bridge';
import type { ProprietesOnglet } from '../common/onglet';
import { Documents } from './Documents';
import type { ServicesCoffre } from './panneau';

export function OngletDocuments({ dossier, operations }: ProprietesOnglet) {
  const coffre = useMemo<ServicesCoffre>(() => ({ ...operations.documents, dansLeShell }), [operations.documents]);
  return <Documents dossier={dossier} setCoffre={operations.setCoffre} coffre={coffre} surDepot={surGlisserDeposer} />;
}
