// The tabs of the case-file frame, in their order, and the screen each one shows.
// A tab whose screen is not part of this version shows the "Bientôt disponible" card;
// plugging a screen in is one line in ECRANS_ONGLETS.
import { lazy, type ComponentType } from 'react';
import { AProposCarte } from '../resources/APropos';
import type { CleTraduction } from '../../i18n';
import { Dashboard } from '../dashboard/Dashboard';
import type { IdOnglet } from '../../session';
import type { ProprietesOnglet } from '../common/onglet';

// The dashboard is the first view of a case file; every other tab's screen is a chunk of its own,
// loaded the first time it is asked for (or ahead of time, see prechargerEcrans), so the page's
// start reads and compiles only what its first view shows.
const CHARGEURS = {
  ressources: () => import('../resources/Ressources').then((m) => ({ default: m.Ressources })),
  saisie: () => import('../saisie/Saisie').then((m) => ({ default: m.Saisie })),
  declaration: () => import('../declaration/Declaration').then((m) => ({ default: m.Declaration })),
  net: () => import('../net/Net').then((m) => ({ default: m.Net })),
  synthese: () => import('../synthese/Synthese').then((m) => ({ default: m.Synthese })),
  calendrier: () => import('../calendrier/Calendrier').then((m) => ({ default: m.Calendrier })),
  suivi: () => import('../suivi/Suivi').then((m) => ({ default: m.Suivi })),
  documents: () => import('../documents/OngletDocuments').then((m) => ({ default: m.OngletDocuments })),
  profil: () => import('../profile/Profil').then((m) => ({ default: m.Profil })),
  carte: () => import('../carte/OngletCarte').then((m) => ({ default: m.OngletCarte })),
  sauvegarde: () => import('../sauvegarde/PanneauSauvegarde').then((m) => ({ default: m.PanneauSauvegarde })),
};

/** Starts loading every tab's screen without waiting for it (once the first view is drawn). */
export function prechargerEcrans(): void {
  for (const charger of Object.values(CHARGEURS)) void charger().catch(() => {});
}

const Profil = lazy(CHARGEURS.profil);
const PanneauSauvegarde = lazy(CHARGEURS.sauvegarde);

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
  ressources: lazy(CHARGEURS.ressources),
  dashboard: Dashboard,
  saisie: lazy(CHARGEURS.saisie),
  declaration: lazy(CHARGEURS.declaration),
  net: lazy(CHARGEURS.net),
  synthese: lazy(CHARGEURS.synthese),
  profil: OngletProfil,
  calendrier: lazy(CHARGEURS.calendrier),
  suivi: lazy(CHARGEURS.suivi),
  documents: lazy(CHARGEURS.documents),
  carte: lazy(CHARGEURS.carte),
};
