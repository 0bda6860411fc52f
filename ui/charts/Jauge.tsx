import { useEffect, useId, useRef, useState } from 'react';
import { formatArgent } from '../model';
import { t } from '../i18n';
import { JAUGE, cheminArc, geometrieJauge } from './jauge';
import { melanger, sansAnimation } from './echelle';
import './graphiques.css';

const ROUGE = '#b91c1c';
const DUREE_MS = 1100;

/** Follows a target value with a 1.1 s cubic ease-out, or jumps at once when motion is off. */
function useValeurAnimee(cible: number): number {
  const fige = sansAnimation() || typeof requestAnimationFrame === 'undefined';
  const [valeur, setValeur] = useState(() => (fige ? cible : 0));
  const depart = useRef(valeur);
  useEffect(() => {
    if (fige) {
      depart.current = cible;
      return;
    }
    const de = depart.current;
    const t0 = performance.now();
    let image = 0;
    const pas = (maintenant: number) => {
      const x = Math.min(1, (maintenant - t0) / DUREE_MS);
      const v = de + (cible - de) * (1 - Math.pow(1 - x, 3));
      depart.current = v;
      setValeur(v);
      if (x < 1) image = requestAnimationFrame(pas);
    };
    image = requestAnimationFrame(pas);
    return () => cancelAnimationFrame(image);
  }, [cible, fige]);
  return fige ? cible : valeur;
}

export interface ProprietesJauge {
  /** Percentage given directly (per-period ceilings); otherwise used ÷ ceiling. */
  pct?: number;
  utilise?: number;
  plafond?: number;
  couleur: string;
  label?: string;
  /** Excess in euros, read out when over 100 %. */
  depassement?: number;
}

export function valeurJauge(p: ProprietesJauge): number | null {
  if (p.pct !== undefined && Number.isFinite(p.pct)) return p.pct;
  if (p.plafond !== undefined && p.plafond > 0) return ((p.utilise ?? 0) / p.plafond) * 100;
  return null;
}

export function descriptionJauge(p: ProprietesJauge): string {
  const pct = valeurJauge(p);
  if (pct === null) return t('jauge.ariaSansValeur');
  const detail = p.plafond && p.plafond > 0
    ? t('jauge.ariaDetail', { utilise: formatArgent(p.utilise ?? 0), plafond: formatArgent(p.plafond) })
    : '';
  const depassement = pct > 100 && p.depassement !== undefined && p.depassement > 0
    ? t('jauge.ariaDepassement', { montant: formatArgent(p.depassement) })
    : '';
  return t('jauge.aria', { pct: Math.round(pct), detail, statut: p.label || '—', depassement });
}

/** The percentage written in the dial: beyond three digits it would run over the arc, so it is capped. */
export function textePctJauge(v: number): string {
  return v >= 999.5 ? '> 999 %' : `${Math.round(v)} %`;
}

/** The dial gauge of the ceiling. */
export function Jauge(props: ProprietesJauge) {
  const id = useId().replace(/:/g, '');
  const cible = valeurJauge(props);
  const anime = useValeurAnimee(cible ?? 0);
  const g = geometrieJauge(anime);
  const depasse = cible !== null && cible > 100;
  const couleur = props.couleur;
  return (
    <svg className="jauge" viewBox={`0 0 ${JAUGE.largeur} ${JAUGE.hauteur}`} role="img" aria-label={descriptionJauge(props)}>
      <defs>
        <linearGradient id={`jg${id}`} x1="0" y1="0" x2="0" y2="1">
          <stop offset="0" stopColor={melanger(couleur, '#ffffff', 0.42)} />
          <stop offset="1" stopColor={melanger(couleur, '#1e293b', 0.22)} />
        </linearGradient>
      </defs>
      <path d={cheminArc(1, JAUGE.rayon)} fill="none" stroke="#E3E9F2" strokeWidth="18" strokeLinecap="round" />
      {cible !== null && g.principal > 0 && (
        <path className="jauge-rempli" d={cheminArc(g.principal, JAUGE.rayon)} fill="none" stroke={`url(#jg${id})`} strokeWidth="18" strokeLinecap="round" />
      )}
      {cible !== null && g.debord > 0 && (
        <path className="jauge-debord" d={cheminArc(g.debord, JAUGE.rayonDebord)} fill="none" stroke={ROUGE} strokeWidth="8" strokeLinecap="round" />
      )}
      {cible !== null && (
        <g>
          {depasse && <circle className="jauge-halo" cx={g.bille.x} cy={g.bille.y} r="17" fill={ROUGE} />}
          <circle cx={g.bille.x} cy={g.bille.y} r="8" fill="#fff" stroke={g.depasse ? ROUGE : couleur} strokeWidth="4" />
        </g>
      )}
      <text x={JAUGE.cx} y={JAUGE.cy - 22} textAnchor="middle" className="jauge-pct" fill={depasse ? ROUGE : '#101B2D'}>
        {cible === null ? '—' : textePctJauge(anime)}
      </text>
      <text x={JAUGE.cx} y={JAUGE.cy + 2} textAnchor="middle" className="jauge-label" fill="#42536F">
        {cible === null ? t('jauge.plafondNonSaisi') : props.label ?? ''}
      </text>
    </svg>
  );
}
