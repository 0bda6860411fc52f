import { useEffect, useRef, useState } from 'react';
import { mouvementReduit } from '../../theme/theme';
import './video.css';

// The intro video is an asset of the build, served beside the page (intro.mp4). When it is
// missing or cannot play, the overlay goes at once: an opening never holds the interface.
export const URL_VIDEO = (import.meta as { env?: Record<string, string | undefined> }).env?.VITE_VIDEO_INTRO ?? './intro.mp4';
const GARDE_MS = 9000;
const FIN_MOUVEMENT_REDUIT_MS = 400;
const FONDU_MS = 600;

/** The Sotrane opening: the intro video in a square frame, dismissed by almost anything. */
export function OuvertureVideo(props: { onFin: () => void }) {
  const [sortie, setSortie] = useState(false);
  const video = useRef<HTMLVideoElement>(null);
  const reduit = mouvementReduit();
  const { onFin } = props;

  useEffect(() => {
    let finie = false;
    const minuteries: ReturnType<typeof setTimeout>[] = [];
    const quitter = () => {
      if (finie) return;
      finie = true;
      setSortie(true);
      minuteries.push(setTimeout(onFin, FONDU_MS));
    };
    if (reduit) {
      minuteries.push(setTimeout(quitter, FIN_MOUVEMENT_REDUIT_MS));
      return () => minuteries.forEach(clearTimeout);
    }
    minuteries.push(setTimeout(quitter, GARDE_MS));
    // Listened to ahead of the page's own handlers, so these keys only close the opening.
    const touche = (e: KeyboardEvent) => {
      if (e.key === 'Escape' || e.key === 'Enter' || e.key === ' ') {
        e.preventDefault();
        e.stopPropagation();
        quitter();
      }
    };
    window.addEventListener('keydown', touche, true);
    const passer = () => quitter();
    window.addEventListener('ouverture:passer', passer);

    const v = video.current;
    let attenteVisible: (() => void) | null = null;
    const lancer = (essai: number) => {
      if (!v) return quitter();
      v.play().catch(() => {
        if (document.visibilityState === 'hidden' && essai === 0) {
          attenteVisible = () => {
            if (document.visibilityState !== 'visible') return;
            document.removeEventListener('visibilitychange', attenteVisible!);
            lancer(1);
          };
          document.addEventListener('visibilitychange', attenteVisible);
        } else {
          quitter();
        }
      });
    };
    lancer(0);
    return () => {
      minuteries.forEach(clearTimeout);
      window.removeEventListener('keydown', touche, true);
      window.removeEventListener('ouverture:passer', passer);
      if (attenteVisible) document.removeEventListener('visibilitychange', attenteVisible);
    };
  }, [onFin, reduit]);

  const fermer = () => window.dispatchEvent(new Event('ouverture:passer'));
  return (
    <div id="ov-ouverture" aria-hidden="true" className={`ouv-video${sortie ? ' sortie' : ''}`} onClick={fermer}>
      <button className="ouv-passer" onClick={fermer}>Passer</button>
      <div className="ouv-video-cadre">
        {!reduit && (
          <video ref={video} src={URL_VIDEO} muted playsInline preload="auto" onEnded={fermer} onError={fermer} />
        )}
      </div>
    </div>
  );
}
