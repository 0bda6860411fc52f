import { Suspense, lazy, useEffect, useState } from 'react';
import { Ouverture } from '../../brand/ouverture/Ouverture';
import { useLangue } from '../../i18n';
import { profilParDefaut, type Profil } from '../../model';
import type { Session } from '../../session';
import { Toast, useToast } from '../common/Toast';
import { Accueil } from '../home/Accueil';
import { AProposDialogue } from '../resources/APropos';
import { AvertissementDemarrage } from '../resources/AvertissementDemarrage';
import { MentionsLegales } from '../resources/MentionsLegales';
import { DialogueVersions } from '../sauvegarde/DialogueVersions';
import { accepterAvertissement, avertissementAccepte } from '../resources/avertissement';
import { BarreHaut } from './BarreHaut';
import { EcranDossier } from './EcranDossier';
import { SelecteurLangue } from './SelecteurLangue';
import { useEtatSession, usePageSession } from './useSession';
import './cadre.css';

// Only after "+ Nouveau": a chunk of its own, out of the start-up's way.
const Onboarding = lazy(() => import('../onboarding/Onboarding').then((m) => ({ default: m.Onboarding })));

/** False until the page's first frame has been painted. The first frame shows the opening alone
 *  (what the eye sees first); the screens are built underneath right after, while it plays. */
function usePremiereImagePassee(): boolean {
  const [passee, setPassee] = useState(false);
  useEffect(() => {
    let tache: ReturnType<typeof setTimeout> | undefined;
    const image = requestAnimationFrame(() => {
      tache = setTimeout(() => setPassee(true), 0);
    });
    return () => {
      cancelAnimationFrame(image);
      clearTimeout(tache);
    };
  }, []);
  return passee;
}

/** The top of the interface: one of the three screens, with the floating layers above it. */
export function Cadre({ session }: { session: Session }) {
  useLangue();
  const etat = useEtatSession(session);
  usePageSession(session, etat);
  const [masque, setMasque] = useState(false);
  const [profilOnboarding, setProfilOnboarding] = useState<Profil>(() => profilParDefaut());
  const [toast, montrerToast] = useToast();
  const [avertissement, setAvertissement] = useState(() => !avertissementAccepte());
  const [mentions, setMentions] = useState(false);
  const [apropos, setApropos] = useState(false);
  const [versions, setVersions] = useState(false);
  const { affiche, actifDossier: actif } = etat;
  const premiereImage = usePremiereImagePassee();
  const barre = {
    etat: etat.sauvegarde,
    tick: etat.tick,
    annuler: session.annuler,
    retablir: session.retablir,
    peutAnnuler: etat.peutAnnuler,
    peutRetablir: etat.peutRetablir,
  };

  // A new onboarding starts from a blank profile (set while drawing, on the change of screen).
  const [afficheVu, setAfficheVu] = useState(affiche);
  if (affiche !== afficheVu) {
    setAfficheVu(affiche);
    if (affiche === 'onboarding') setProfilOnboarding(profilParDefaut());
  }

  // Menu events from the shell.
  useEffect(() => {
    const surAnnuler = () => session.annuler();
    const surRetablir = () => session.retablir();
    const surApropos = () => setApropos(true);
    window.addEventListener('app:annuler', surAnnuler);
    window.addEventListener('app:retablir', surRetablir);
    window.addEventListener('app:apropos', surApropos);
    return () => {
      window.removeEventListener('app:annuler', surAnnuler);
      window.removeEventListener('app:retablir', surRetablir);
      window.removeEventListener('app:apropos', surApropos);
    };
  }, [session]);
  useEffect(() => {
    // Without an open case file the dialog says to open one first.
    const surRecuperer = () => setVersions(true);
    window.addEventListener('app:recuperer', surRecuperer);
    return () => window.removeEventListener('app:recuperer', surRecuperer);
  }, []);

  return (
    <div className={`cadre ecran-${affiche}`}>
      <div className="halo halo-1" aria-hidden="true" />
      <div className="halo halo-2" aria-hidden="true" />
      {premiereImage && (
        <>
          <BarreHaut ecran={affiche} barre={barre} demo={actif?.demo === true} onHome={session.operationsDossier.onHome} />
          {affiche === 'dossiers' && (
            <Accueil
              etat={etat}
              charge={etat.charge}
              operations={session.operationsAccueil}
              emplacement={session.operationsEmplacement}
              masque={masque}
              setMasque={setMasque}
            />
          )}
          {affiche === 'onboarding' && (
            <Suspense fallback={null}>
              <Onboarding
                profil={profilOnboarding}
                setProfil={setProfilOnboarding}
                onAnnuler={session.operationsAccueil.annulerOnboarding}
                onTerminer={session.operationsAccueil.terminerOnboarding}
              />
            </Suspense>
          )}
          {affiche === 'app' && actif && (
            <EcranDossier
              key={`${etat.actif}:${actif.id ?? ''}`}
              dossier={actif}
              dossiers={etat.dossiers}
              onglet={etat.onglet}
              operations={session.operationsDossier}
              operationsSauvegarde={session.operationsSauvegarde}
              sauvegarde={{ etat: barre.etat, tick: barre.tick }}
              toast={montrerToast}
              onMentions={() => setMentions(true)}
            />
          )}
          <Toast message={toast} />
          <SelecteurLangue contenuPret={etat.charge} />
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
          {versions && (
            <DialogueVersions
              dossier={affiche === 'app' ? actif : null}
              sauvegarde={session.operationsSauvegarde}
              remplacerDossier={session.operationsDossier.remplacerDossier}
              restaurerAvant={session.operationsDossier.restaurerAvant}
              onFermer={() => setVersions(false)}
            />
          )}
        </>
      )}
      <Ouverture />
    </div>
  );
}
