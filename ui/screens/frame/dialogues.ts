// Dialogs the frame opens for screens built elsewhere: the save-copy dialog ("Fichier" button)
// and the versions dialog (menu Édition › "Récupérer une version antérieure…"). The backup and
// versions screens register their components here; until then the frame says they are coming.
import type { ComponentType } from 'react';
import type { Dossier } from '../../model';
import type { OperationsDossier } from '../../session';

export interface ProprietesDialogueCadre {
  dossier: Dossier;
  dossiers: readonly Dossier[];
  operations: OperationsDossier;
  toast: (message: string) => void;
  onFermer: () => void;
}

export const DIALOGUES_CADRE: {
  copie?: ComponentType<ProprietesDialogueCadre>;
  versions?: ComponentType<ProprietesDialogueCadre>;
} = {};
