// What a tab's screen receives from the frame: the open case file, the list, the named
// operations of the session, the view state kept for every tab, and the toast.
import type { Dossier, MoisAnnee } from '../../model';
import type { OperationsDossier, OperationsSauvegarde } from '../../session';

/** View state the frame keeps for several tabs; it starts afresh each time a case file is shown. */
export interface VueCadre {
  centimes: boolean;
  setCentimes: (v: boolean) => void;
  modeSynthese: 'annuel' | 'glissant';
  setModeSynthese: (m: 'annuel' | 'glissant') => void;
  annee: number;
  setAnnee: (a: number) => void;
  /** The months the declaration tab opens on, when another tab asked for them (the calendar's declaration). */
  periodeDeclaration?: { debut: MoisAnnee; fin: MoisAnnee } | null;
  setPeriodeDeclaration?: (p: { debut: MoisAnnee; fin: MoisAnnee } | null) => void;
}

/** What every tab screen receives from the frame. */
export interface ProprietesOnglet {
  dossier: Dossier;
  dossiers: readonly Dossier[];
  operations: OperationsDossier;
  vue: VueCadre;
  toast: (message: string) => void;
  /** The backup panel's and the file-load dialog's operations (the "Profil" tab). */
  sauvegarde: OperationsSauvegarde;
  /** Opens the save-copy dialog, as the header's "Fichier" does. */
  ouvrirCopie: () => void;
}
