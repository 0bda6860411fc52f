import { useRef } from 'react';
import { formatArgent } from '../model';
import { lignesGrille, libelleGrille } from './echelle';
import { hauteurBarre } from './barres';
import './graphiques.css';

export interface Barre {
  idx: number;
  valeur: number;
  decale: boolean;
}

const L = 680;
const H = 170;
const HAUT = 28;
const ZONE = 120;
const GAUCHE = 44;

/**
 * Twelve net bars. Clicking a bar selects its month; dragging sideways moves the window by one
 * month per twelfth of the width (a drag of more than 5 pixels selects nothing).
 */
export function BarresNet(props: {
  barres: readonly Barre[];
  selection: number;
  nomsMois: readonly string[];
  /** The locale's short month names, under the bars. */
  nomsCourts: readonly string[];
  onChoisir: (idx: number) => void;
  onDecaler: (mois: number) => void;
}) {
  const glisse = useRef<{ x: number; pas: number; deplace: boolean } | null>(null);
  const max = Math.max(0, ...props.barres.map((b) => b.valeur));
  const haut = max * 1.08 || 1;
  const largeurBarre = (L - GAUCHE - 8) / 12;
  const y = (v: number) => HAUT + ZONE - (v / haut) * ZONE;
  const annees = new Map<number, number>();
  props.barres.forEach((b, i) => {
    const a = Math.floor(b.idx / 12);
    if (!annees.has(a)) annees.set(a, i);
  });
  return (
    <svg
      className="graphe barres-net"
      viewBox={`0 0 ${L} ${H}`}
      onPointerDown={(e) => {
        glisse.current = { x: e.clientX, pas: 0, deplace: false };
      }}
      onPointerMove={(e) => {
        const g = glisse.current;
        if (!g) return;
        const largeur = (e.currentTarget as SVGSVGElement).getBoundingClientRect().width || L;
        const dx = e.clientX - g.x;
        if (Math.abs(dx) > 5 && !g.deplace) {
          // Captured only once it is a drag: a capture from the press would steal the click from the bar.
          g.deplace = true;
          e.currentTarget.setPointerCapture?.(e.pointerId);
        }
        const pas = Math.trunc(-dx / (largeur / 12));
        if (pas !== g.pas) {
          props.onDecaler(pas - g.pas);
          g.pas = pas;
        }
      }}
      onPointerUp={() => {
        setTimeout(() => (glisse.current = null), 0);
      }}
    >
      {lignesGrille(haut).map((v) => (
        <g key={v}>
          <line x1={GAUCHE} x2={L - 4} y1={y(v)} y2={y(v)} stroke="#E3E9F2" />
          <text className="axe" x={GAUCHE - 4} y={y(v) + 3} textAnchor="end">{libelleGrille(v)}</text>
        </g>
      ))}
      {[...annees].map(([a, i]) => (
        <text key={a} className="axe" x={GAUCHE + i * largeurBarre + 2} y={12} fontWeight="700">{a}</text>
      ))}
      {props.barres.map((b, i) => {
        const h = hauteurBarre(b.valeur, max);
        const x = GAUCHE + i * largeurBarre + 4;
        const choisie = b.idx === props.selection;
        const m = ((b.idx % 12) + 12) % 12;
        return (
          <g key={b.idx} className="barre" onClick={() => { if (!glisse.current?.deplace) props.onChoisir(b.idx); }} style={{ cursor: 'pointer' }}>
            <title>{`${props.nomsMois[m]} ${Math.floor(b.idx / 12)} : ${formatArgent(b.valeur)}`}</title>
            <rect x={x} y={HAUT + ZONE - h} width={largeurBarre - 8} height={h} rx="5" fill={choisie ? '#1E3F8A' : b.valeur > 0 ? '#6F95DD' : '#D5DEEC'} />
            {b.decale && <rect x={x + largeurBarre - 16} y={HAUT + ZONE - h - 10} width="7" height="7" fill="#f59e0b" />}
            <text className="axe" x={x + (largeurBarre - 8) / 2} y={H - 8} textAnchor="middle" fontWeight={choisie ? 700 : 400}>
              {props.nomsCourts[m]}
            </text>
          </g>
        );
      })}
    </svg>
  );
}
