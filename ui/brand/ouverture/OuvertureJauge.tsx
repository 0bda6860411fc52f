import { t } from '../../i18n';
import { useEffect, useState } from 'react';
import { marque } from '../marques';
import { MotMarque } from '../Logo';
import { mouvementReduit } from '../../theme/theme';
import './jauge.css';

// Timings of the gauge opening (milliseconds).
export const FIN_NORMALE_MS = 6200;
export const GARDE_MS = 9000;
export const FIN_MOUVEMENT_REDUIT_MS = 500;
const FONDU_MS = 600;

/**
 * The Kermela opening: the logo tile grows in, the needle swings into place, the dial is drawn,
 * the word mark and motto rise, a loading bar fills; then the overlay fades and removes itself.
 */
export function OuvertureJauge(props: { onFin: () => void }) {
  const [sortie, setSortie] = useState(false);
  const reduit = mouvementReduit();
  const { onFin } = props;

  useEffect(() => {
    let finie = false;
    let retrait: ReturnType<typeof setTimeout> | undefined;
    const quitter = () => {
      if (finie) return;
      finie = true;
      setSortie(true);
      retrait = setTimeout(onFin, reduit ? 0 : FONDU_MS);
    };
    const fin = setTimeout(quitter, reduit ? FIN_MOUVEMENT_REDUIT_MS : FIN_NORMALE_MS);
    const garde = setTimeout(quitter, GARDE_MS);
    const passer = () => quitter();
    window.addEventListener('ouverture:passer', passer);
    return () => {
      clearTimeout(fin);
      clearTimeout(garde);
      clearTimeout(retrait);
      window.removeEventListener('ouverture:passer', passer);
    };
  }, [onFin, reduit]);

  const [a, b, c] = marque.devise;
  return (
    <div id="ov-ouverture" aria-hidden="true" className={`ouv-jauge${sortie ? ' sortie' : ''}${reduit ? ' reduit' : ''}`}>
      <button className="ouv-passer" onClick={() => window.dispatchEvent(new Event('ouverture:passer'))}>
        Passer
      </button>
      <div className="ouv-colonne">
        <div className="ouv-tuile-zone">
          <span className="ouv-anneau" />
          <span className="ouv-anneau ouv-anneau-2" />
          <svg className="ouv-tuile" viewBox="0 0 120 120">
            <rect width="120" height="120" rx="26" fill="#F0F3F8" />
            <path d="M28.8 87.6 A36 36 0 1 1 87.6 92.8" fill="none" stroke="#D8E0EC" strokeWidth="10" strokeLinecap="round" />
            <path className="ouv-arc" pathLength={100} d="M28.8 87.6 A36 36 0 1 1 87.6 92.8" fill="none" stroke="#101B2D" strokeWidth="10" strokeLinecap="round" />
            <g className="ouv-aiguille">
              <line x1="60" y1="69.6" x2="60" y2="33.6" stroke="#101B2D" strokeWidth="6" strokeLinecap="round" />
              <circle className="ouv-disque" cx="60" cy="33.6" r="10.5" fill="#2E5FC4" />
            </g>
          </svg>
        </div>
        <div className="ouv-mot"><MotMarque /></div>
        <div className="ouv-devise">
          <span className="ouv-mot-devise m1"><b>{a.charAt(0)}</b>{a.slice(1)}</span>
          <span className="ouv-point p1">·</span>
          <span className="ouv-mot-devise m2"><b>{b.charAt(0)}</b>{b.slice(1)}</span>
          <span className="ouv-point p2">·</span>
          <span className="ouv-mot-devise m3"><b>{c.charAt(0)}</b>{c.slice(1)}</span>
        </div>
        <div className="ouv-base">{t('ouv.base')}</div>
        <div className="ouv-barre"><span /></div>
      </div>
    </div>
  );
}
