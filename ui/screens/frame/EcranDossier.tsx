import { Suspense, useEffect, useState } from 'react';
import type { Dossier } from '../../model';
import { t, useLangue } from '../../i18n';
import { BientotDisponible } from '../common/BientotDisponible';
import { GardeErreur } from '../common/GardeErreur';
import { Entete } from './Entete';
import { BarreOnglets } from './BarreOnglets';
import { PiedDePage } from './PiedDePage';
import { ECRANS_ONGLETS, ONGLETS, prechargerEcrans, type IdOnglet } from './onglets';
import type { VueCadre } from '../common/onglet';
import { DialogueCopie } from '../sauvegarde/DialogueCopie';
import type { OperationsDossier, OperationsSauvegarde } from '../../session';
import type { EtatSauvegarde } from '../../session';

const DELAI_PRECHARGEMENT_MS = 1500;

function useVueCadre(): VueCadre {
  const [centimes, setCentimes] = useState(true);
  const [modeSynthese, setModeSynthese] = useState<'annuel' | 'glissant'>('annuel');
  const [annee, setAnnee] = useState(() => new Date().getFullYear());
  const [periodeDeclaration, setPeriodeDeclaration] = useState<VueCadre['periodeDeclaration']>(null);
  return { centimes, setCentimes, modeSynthese, setModeSynthese, annee, setAnnee, periodeDeclaration, setPeriodeDeclaration };
}

/** The case-file frame below the top bar: header band, tab bar, the tab's content, footer. */
export function EcranDossier(props: {
  dossier: Dossier;
  dossiers: readonly Dossier[];
  onglet: IdOnglet;
  operations: OperationsDossier;
  operationsSauvegarde: OperationsSauvegarde;
  sauvegarde: { etat: EtatSauvegarde; tick: number };
  toast: (message: string) => void;
  onMentions: () => void;
}) {
  useLangue();
  // Remounted for each case file (key in the parent), so the view state starts afresh.
  const vue = useVueCadre();
  const [copieOuverte, setCopieOuverte] = useState(false);
  const { dossier, operations } = props;
  const Ecran = ECRANS_ONGLETS[props.onglet];
  const libelleOnglet = t(ONGLETS.find((o) => o.id === props.onglet)!.cle);
  // The other tabs' screens load in the background once this one is shown, so a click on a tab
  // rarely waits for its chunk.
  useEffect(() => {
    const id = setTimeout(prechargerEcrans, DELAI_PRECHARGEMENT_MS);
    return () => clearTimeout(id);
  }, []);
  return (
    <div className="ecran-dossier">
      <Entete
        dossier={dossier}
        sauvegarde={props.sauvegarde}
        onFichier={() => setCopieOuverte(true)}
        onResetDemo={operations.onResetDemo}
      />
      <BarreOnglets selection={props.onglet} onChoisir={operations.changerOnglet} />
      <main className="contenu-onglet" role="tabpanel" aria-label={libelleOnglet}>
        <GardeErreur cle={`${props.onglet}:${dossier.id ?? ''}`}>
          {Ecran ? (
            <Suspense fallback={<div className="onglet-en-chargement" aria-busy="true" />}>
              <Ecran dossier={dossier} dossiers={props.dossiers} operations={operations} vue={vue} toast={props.toast}
                sauvegarde={props.operationsSauvegarde} ouvrirCopie={() => setCopieOuverte(true)} />
            </Suspense>
          ) : (
            <BientotDisponible titre={libelleOnglet} />
          )}
        </GardeErreur>
      </main>
      <PiedDePage onMentions={props.onMentions} />
      {copieOuverte && <DialogueCopie operations={operations} toast={props.toast} onFermer={() => setCopieOuverte(false)} />}
    </div>
  );
}
