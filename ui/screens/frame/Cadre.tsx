import { useEffect, useState } from 'react';
import { Ouverture } from '../../brand/ouverture/Ouverture';
import { useLangue } from '../../i18n';
import { Toast, useToast } from '../common/Toast';
import { Accueil } from '../home/Accueil';
import { Onboarding } from '../onboarding/Onboarding';
import { AProposDialogue } from '../resources/APropos';
import { AvertissementDemarrage } from '../resources/AvertissementDemarrage';
import { MentionsLegales } from '../resources/MentionsLegales';
import { accepterAvertissement, avertissementAccepte } from '../resources/avertissement';
import { BarreHaut } from './BarreHaut';
import { EcranDossier } from './EcranDossier';
import { SelecteurLangue } from './SelecteurLangue';
import { useCadre } from './useCadre';
import './cadre.css';

/** The top of the interface: one of the three screens, with the floating layers above it. */
export function Cadre() {
  useLangue();
  const c = useCadre();
  const [toast, montrerToast] = useToast();
  const [avertissement, setAvertissement] = useState(() => !avertissementAccepte());
  const [mentions, setMentions] = useState(false);
  const [apropos, setApropos] = useState(false);
  const [versions, setVersions] = useState(false);
  const { barre, affiche } = c;

  // Menu events from the shell.
  useEffect(() => {
    const surAnnuler = () => barre.annuler();
    const surRetablir = () => barre.retablir();
    const surApropos = () => setApropos(true);
    window.addEventListener('app:annuler', surAnnuler);
    window.addEventListener('app:retablir', surRetablir);
    window.addEventListener('app:apropos', surApropos);
    return () => {
      window.removeEventListener('app:annuler', surAnnuler);
      window.removeEventListener('app:retablir', surRetablir);
      window.removeEventListener('app:apropos', surApropos);
    };
  }, [barre]);
  useEffect(() => {
    const surRecuperer = () => {
      if (affiche === 'app') setVersions(true); // nothing to recover while no case file is open
    };
    window.addEventListener('app:recuperer', surRecuperer);
    return () => window.removeEventListener('app:recuperer', surRecuperer);
  }, [affiche]);

  return (
    <div className={`cadre ecran-${affiche}`}>
      <div className="halo halo-1" aria-hidden="true" />
      <div className="halo halo-2" aria-hidden="true" />
      <BarreHaut ecran={affiche} barre={barre} demo={c.actif?.demo === true} onHome={c.operationsDossier.onHome} />
      {affiche === 'dossiers' && (
        <Accueil
          etat={c.etat}
          charge={c.charge}
          operations={c.operationsAccueil}
          masque={c.masque}
          setMasque={c.setMasque}
        />
      )}
      {affiche === 'onboarding' && (
        <Onboarding
          profil={c.profilOnboarding}
          setProfil={c.setProfilOnboarding}
          onAnnuler={c.operationsAccueil.annulerOnboarding}
          onTerminer={c.operationsAccueil.terminerOnboarding}
        />
      )}
      {affiche === 'app' && c.actif && (
        <EcranDossier
          key={`${c.etat.actif}:${c.actif.id ?? ''}`}
          dossier={c.actif}
          dossiers={c.etat.dossiers}
          onglet={c.onglet}
          operations={c.operationsDossier}
          sauvegarde={{ etat: barre.etat, tick: barre.tick }}
          toast={montrerToast}
          onMentions={() => setMentions(true)}
          versionsOuvert={versions}
          onFermerVersions={() => setVersions(false)}
        />
      )}
      <Toast message={toast} />
      <SelecteurLangue />
      {avertissement && (
        <AvertissementDemarrage
          onAccepter={() => {
            accepterAvertissement();
            setAvertissement(false);
          }}
        />
      )}
      {mentions && <MentionsLegales onFermer={() => setMentions(false)} />}
      {apropos && <AProposDialogue onFermer={() => setApropos(false)} />}
      <Ouverture />
    </div>
  );
}
