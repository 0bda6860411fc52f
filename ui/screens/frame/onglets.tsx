// The tabs of the case-file frame, in their order, and the screen each one shows.
// A tab whose screen is not part of this version shows the "Bientôt disponible" card;
// plugging a screen in is one line in ECRANS_ONGLETS.
import type { ComponentType } from 'react';
import { Profil } from '../profile/Profil';
import { AProposCarte } from '../resources/APropos';
import { PanneauSauvegarde } from '../sauvegarde/PanneauSauvegarde';
import type { CleTraduction } from '../../i18n';
import { Ressources } from '../resources/Ressources';
import { Dashboard } from '../dashboard/Dashboard';
import { Saisie } from '../saisie/Saisie';
import { Declaration } from '../declaration/Declaration';
import { Net } from '../net/Net';
import { Synthese } from '../synthese/Synthese';
import { Calendrier } from '../calendrier/Calendrier';
import { Suivi } from '../suivi/Suivi';
import { OngletDocuments } from '../documents/OngletDocuments';
import type { IdOnglet } from '../../session';
import type { ProprietesOnglet } from '../common/onglet';


export type { IdOnglet } from '../../session';

export const ONGLETS: ReadonlyArray<{ id: IdOnglet; cle: CleTraduction }> = [
  { id: 'dashboard', cle: 'nav.dashboard' },
  { id: 'saisie', cle: 'nav.saisie' },
  { id: 'synthese', cle: 'nav.synthese' },
  { id: 'net', cle: 'nav.net' },
  { id: 'documents', cle: 'nav.documents' },
  { id: 'calendrier', cle: 'nav.calendrier' },
  { id: 'declaration', cle: 'nav.declaration' },
  { id: 'profil', cle: 'nav.profil' },
  { id: 'suivi', cle: 'nav.suivi' },
  { id: 'carte', cle: 'nav.carte' },
  { id: 'ressources', cle: 'nav.ressources' },
];

/** "Profil": the profile sections, then the backup panel, then the about card. */
function OngletProfil(p: ProprietesOnglet) {
  return (
    <Profil dossier={p.dossier} setProfil={p.operations.setProfil} setReglages={p.operations.setReglages} toast={p.toast} suite={(
      <>
        <PanneauSauvegarde dossier={p.dossier} dossiers={p.dossiers} operations={p.operations} sauvegarde={p.sauvegarde} ouvrirCopie={p.ouvrirCopie} />
        <AProposCarte />
      </>
    )} />
  );
}

export const ECRANS_ONGLETS: Partial<Record<IdOnglet, ComponentType<ProprietesOnglet>>> = {
  ressources: Ressources,
  dashboard: Dashboard,
  saisie: Saisie,
  declaration: Declaration,
  net: Net,
  synthese: Synthese,
  profil: OngletProfil,
  calendrier: Calendrier,
  suivi: Suivi,
  documents: OngletDocuments,
};
