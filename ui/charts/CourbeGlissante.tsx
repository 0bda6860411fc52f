import { memo, useMemo, useRef, type ReactNode } from 'react';
import {
  COULEURS_CATEGORIES, SANS_INVALIDITE, formatArgent, moisDeIndex, type EvaluationGlissante, type PointCourbe,
} from '../model';
import { t } from '../i18n';
import { lignesGrille, libelleGrille } from './echelle';
import { libelleMoisCourt, type Plage } from './fenetre';
import './graphiques.css';

export const GRAPHE = { largeur: 680, hauteur: 222, gauche: 10, droite: 12, haut: 16, bas: 37 } as const;
const W = GRAPHE.largeur - GRAPHE.gauche - GRAPHE.droite;
const H = GRAPHE.hauteur - GRAPHE.haut - GRAPHE.bas;
const BAS = GRAPHE.haut + H;

/** Gross and net sums of a month over the journal and the simulated entries. */
export interface SommesMois {
  brut: number;
  net: number;
  aNet: boolean;
}

export interface DonneesCourbe {
  evaluation: EvaluationGlissante;
  fenetre: Plage;
  courant: number;
  /** Category of each shown month (first shown month first), or empty when the profile has no periods. */
  categories: (string | undefined)[];
  sommes: Map<number, SommesMois>;
  simulation: boolean;
  nomsMois: readonly string[];
  /**
   * The CPAM computes each payment of a salaried-origin pension on the twelve months ending
   * two months before it: the bubble then names the payment that reads the hovered window.
   */
  mensualites: boolean;
}

/** Everything the chart draws that does not depend on the pointer. */
function calculer(d: DonneesCourbe) {
  const { fenetre, evaluation } = d;
  const n = fenetre.fin - fenetre.debut + 1;
  const pas = W / n;
  const x = (idx: number) => GRAPHE.gauche + (idx - fenetre.debut + 0.5) * pas;
  const parIdx = new Map<number, PointCourbe>(evaluation.courbe.map((p) => [p.finIdx, p]));
  const montres: PointCourbe[] = [];
  for (let i = fenetre.debut; i <= fenetre.fin; i++) {
    const p = parIdx.get(i);
    if (p) montres.push(p);
  }
  const plafondDe = (p: PointCourbe | undefined) => (p && p.seuilAn > 0 ? p.seuilAn : evaluation.seuil);
  let haut = Math.max(evaluation.seuil * 1.15, 1);
  for (const p of montres) haut = Math.max(haut, plafondDe(p) * 1.05, p.total);
  const y = (v: number) => BAS - (v / haut) * H;
  return { n, pas, x, y, haut, parIdx, montres, plafondDe };
}

const Fond = memo(function Fond({ d }: { d: DonneesCourbe }) {
  const { n, pas, x, y, haut, parIdx, montres, plafondDe } = calculer(d);
  const { fenetre, courant, categories } = d;
  const elements: ReactNode[] = [];

  // Category backgrounds, change marks and the strip under the axis.
  if (categories.length) {
    let runDebut = 0;
    for (let i = 0; i < n; i++) {
      const cat = categories[i];
      const gx = GRAPHE.gauche + i * pas;
      if (cat === SANS_INVALIDITE) elements.push(<rect key={`b${i}`} x={gx} y={GRAPHE.haut} width={pas} height={H} fill="url(#hachures)" />);
      else if (cat) elements.push(<rect key={`b${i}`} x={gx} y={GRAPHE.haut} width={pas} height={H} fill={COULEURS_CATEGORIES[cat] ?? '#2E5FC4'} opacity="0.07" />);
      if (i > 0 && cat !== categories[i - 1] && cat) {
        elements.push(<line key={`c${i}`} x1={gx} x2={gx} y1={GRAPHE.haut} y2={BAS} stroke={COULEURS_CATEGORIES[cat] ?? '#999'} strokeWidth="1" />);
        elements.push(<circle key={`cd${i}`} cx={gx} cy={GRAPHE.haut + 3} r="3" fill={COULEURS_CATEGORIES[cat] ?? '#999'} />);
      }
      if (i === n - 1 || categories[i + 1] !== cat) {
        if (cat) {
          elements.push(
            <rect key={`s${i}`} x={GRAPHE.gauche + runDebut * pas + 1} y={BAS + 24} width={(i - runDebut + 1) * pas - 2} height="6" rx="3"
              fill={cat === SANS_INVALIDITE ? '#AEB9CC' : COULEURS_CATEGORIES[cat] ?? '#2E5FC4'} />,
          );
        }
        runDebut = i + 1;
      }
    }
  }

  // Grid.
  for (const v of lignesGrille(haut)) {
    elements.push(
      <g key={`g${v}`}>
        <line x1={GRAPHE.gauche} x2={GRAPHE.largeur - GRAPHE.droite} y1={y(v)} y2={y(v)} stroke="#E3E9F2" />
        <text className="axe" x={GRAPHE.gauche + 2} y={y(v) - 2}>{libelleGrille(v)}</text>
      </g>,
    );
  }

  // Ceiling as a step line with the area above it tinted.
  let marches = '';
  let zone = '';
  for (let i = fenetre.debut; i <= fenetre.fin; i++) {
    const c = plafondDe(parIdx.get(i));
    const x0 = x(i) - pas / 2;
    const x1 = x(i) + pas / 2;
    marches += `${i === fenetre.debut ? 'M' : 'L'} ${x0.toFixed(1)} ${y(c).toFixed(1)} L ${x1.toFixed(1)} ${y(c).toFixed(1)} `;
    zone += `M ${x0.toFixed(1)} ${GRAPHE.haut} L ${x1.toFixed(1)} ${GRAPHE.haut} L ${x1.toFixed(1)} ${y(c).toFixed(1)} L ${x0.toFixed(1)} ${y(c).toFixed(1)} Z `;
  }
  const plafondFin = plafondDe(parIdx.get(fenetre.fin));
  if (plafondFin > 0) {
    elements.push(<path key="zp" d={zone} fill="#C84B4B" opacity="0.06" />);
    elements.push(<path key="lp" d={marches} fill="none" stroke="#C84B4B" strokeWidth="1.6" />);
    elements.push(
      <text key="tp" className="axe" x={GRAPHE.largeur - GRAPHE.droite - 2} y={y(plafondFin) - 4} textAnchor="end" fill="#C84B4B" style={{ fill: '#C84B4B' }}>
        {`${t('glis.plafond')} ${formatArgent(plafondFin)}`}
      </text>,
    );
  }

  // Curve: solid up to the current month, dashed after.
  const passes = montres.filter((p) => p.finIdx <= courant);
  const futurs = montres.filter((p) => p.finIdx >= courant);
  const ligne = (pts: PointCourbe[]) => pts.map((p, i) => `${i ? 'L' : 'M'} ${x(p.finIdx).toFixed(1)} ${y(p.total).toFixed(1)}`).join(' ');
  if (passes.length) {
    const aire = `${ligne(passes)} L ${x(passes[passes.length - 1].finIdx).toFixed(1)} ${BAS} L ${x(passes[0].finIdx).toFixed(1)} ${BAS} Z`;
    elements.push(<path key="aire" d={aire} fill="url(#bleuCourbe)" />);
    elements.push(<path key="ligne" d={ligne(passes)} fill="none" stroke="#2E5FC4" strokeWidth="2.2" />);
  }
  if (futurs.length > 1) elements.push(<path key="futur" d={ligne(futurs)} fill="none" stroke="#2E5FC4" strokeWidth="2" strokeDasharray="5 4" />);
  for (const p of montres) {
    const depasse = p.total > plafondDe(p) && plafondDe(p) > 0;
    const actuel = p.finIdx === courant;
    elements.push(
      <circle key={`p${p.finIdx}`} cx={x(p.finIdx)} cy={y(p.total)} r={actuel ? 6 : 2.8}
        fill={depasse ? '#D65A5A' : actuel ? '#2E5FC4' : '#fff'} stroke={depasse ? '#D65A5A' : '#2E5FC4'} strokeWidth={actuel ? 2.5 : 1.4} />,
    );
  }
  if (courant >= fenetre.debut && courant <= fenetre.fin) {
    elements.push(<line key="auj" x1={x(courant)} x2={x(courant)} y1={GRAPHE.haut} y2={BAS} stroke="#42536F" strokeDasharray="3 3" />);
    const aDroite = x(courant) > GRAPHE.largeur - 90;
    elements.push(
      <text key="aujt" className="axe" x={x(courant) + (aDroite ? -3 : 3)} y={BAS - 4} textAnchor={aDroite ? 'end' : 'start'}>{t('communs.aujourdhui')}</text>,
    );
  }

  // Month labels.
  const tous = Math.ceil(n / 9);
  for (let i = fenetre.debut; i <= fenetre.fin; i += tous) {
    elements.push(<text key={`m${i}`} className="axe" x={x(i)} y={BAS + 14} textAnchor="middle">{libelleMoisCourt(i, d.nomsMois)}</text>);
  }
  elements.push(<line key="axe" x1={GRAPHE.gauche} x2={GRAPHE.largeur - GRAPHE.droite} y1={BAS} y2={BAS} stroke="#BFCBDC" />);

  if (d.simulation) {
    elements.push(
      <g key="tampon" transform={`rotate(-11 ${GRAPHE.largeur / 2} ${GRAPHE.hauteur / 2})`} opacity="0.34" pointerEvents="none">
        <text x={GRAPHE.largeur / 2} y={GRAPHE.hauteur / 2 - 8} textAnchor="middle" fontSize="15" fontWeight="800" fill="#b45309">{t('glis.projectionNonEnr')}</text>
        <text x={GRAPHE.largeur / 2} y={GRAPHE.hauteur / 2 + 16} textAnchor="middle" fontSize="24" fontWeight="900" fill="#b45309" letterSpacing="6">{t('glis.simulation')}</text>
      </g>,
    );
  }
  return <g>{elements}</g>;
});

/** The pointer's month: dashed line and bubble. Cheap: everything else is drawn once per data change. */
function Curseur({ d, survol }: { d: DonneesCourbe; survol: number }) {
  const { x, y, parIdx, plafondDe, n } = calculer(d);
  const p = parIdx.get(survol);
  const cx = x(survol);
  const lignes: string[] = [`${libelleMoisCourt(survol, d.nomsMois)} · ${t('glis.cumul12')}`];
  if (p) {
    const plafond = plafondDe(p);
    lignes.push(formatArgent(p.total) + (plafond > 0 ? ` · ${Math.round((p.total / plafond) * 100)}%` : ''));
    if (n <= 25) {
      const s = d.sommes.get(survol) ?? { brut: 0, net: 0, aNet: false };
      lignes.push(`${t('glis.ceMois')} ${formatArgent(s.brut)} ${t('glis.brut')}${s.aNet ? ` · ${formatArgent(s.net)} ${t('glis.net')}` : ''}`);
    }
  } else {
    lignes.push(t('glis.pasEncoreDonnees'));
  }
  if (d.mensualites) {
    const paiement = moisDeIndex(survol + 2);
    lignes.push(t('glis.mensualiteLue', { mois: `${d.nomsMois[paiement.mois]} ${paiement.annee}` }));
  }
  const largeur = Math.max(...lignes.map((l) => l.length)) * 6.2 + 16;
  const bx = Math.min(GRAPHE.largeur - largeur - 2, Math.max(2, cx - largeur / 2));
  return (
    <g className="graphe-bulle">
      <line x1={cx} x2={cx} y1={GRAPHE.haut} y2={BAS} stroke="#101B2D" strokeDasharray="2 3" />
      {p && <circle cx={cx} cy={y(p.total)} r="4" fill="#101B2D" />}
      <rect x={bx} y={2} width={largeur} height={lignes.length * 14 + 8} rx="7" fill="#101B2D" opacity="0.92" />
      {lignes.map((l, i) => (
        <text key={i} x={bx + 8} y={16 + i * 14} fontSize="11" fill="#fff" fontWeight={i === 1 ? 700 : 400}>{l}</text>
      ))}
    </g>
  );
}

/** The rolling twelve-month chart. Dragging pans the window by whole months. */
export function CourbeGlissante(props: {
  donnees: DonneesCourbe;
  survol: number | null;
  onSurvol: (idx: number | null) => void;
  onDecaler: (mois: number) => void;
}) {
  const glisse = useRef<{ x: number; pas: number } | null>(null);
  const { fenetre } = props.donnees;
  const n = fenetre.fin - fenetre.debut + 1;
  const defs = useMemo(
    () => (
      <defs>
        <linearGradient id="bleuCourbe" x1="0" y1="0" x2="0" y2="1">
          <stop offset="0" stopColor="#2E5FC4" stopOpacity="0.28" />
          <stop offset="1" stopColor="#2E5FC4" stopOpacity="0.02" />
        </linearGradient>
        <pattern id="hachures" width="6" height="6" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">
          <rect width="6" height="6" fill="#AEB9CC" opacity="0.12" />
          <line x1="0" y1="0" x2="0" y2="6" stroke="#AEB9CC" strokeWidth="2" opacity="0.5" />
        </pattern>
      </defs>
    ),
    [],
  );
  const moisSous = (e: React.PointerEvent<SVGSVGElement>) => {
    const r = e.currentTarget.getBoundingClientRect();
    const echelle = r.width / GRAPHE.largeur;
    const xg = (e.clientX - r.left) / echelle - GRAPHE.gauche;
    return Math.max(fenetre.debut, Math.min(fenetre.fin, fenetre.debut + Math.floor(xg / (W / n))));
  };
  return (
    <svg
      className="graphe courbe-glissante"
      viewBox={`0 0 ${GRAPHE.largeur} ${GRAPHE.hauteur}`}
      role="img"
      aria-label={t('glis.grapheAria')}
      onPointerDown={(e) => {
        glisse.current = { x: e.clientX, pas: 0 };
        e.currentTarget.setPointerCapture?.(e.pointerId);
      }}
      onPointerMove={(e) => {
        const g = glisse.current;
        if (g) {
          const largeur = e.currentTarget.getBoundingClientRect().width || GRAPHE.largeur;
          const pas = Math.trunc((-(e.clientX - g.x) / largeur) * n);
          if (pas !== g.pas) {
            props.onDecaler(pas - g.pas);
            g.pas = pas;
          }
        }
        const m = moisSous(e);
        if (m !== props.survol) props.onSurvol(m);
      }}
      onPointerUp={() => (glisse.current = null)}
      onPointerLeave={() => {
        glisse.current = null;
        props.onSurvol(null);
      }}
    >
      {defs}
      <Fond d={props.donnees} />
      {props.survol !== null && <Curseur d={props.donnees} survol={props.survol} />}
    </svg>
  );
}
