import { useRef } from 'react';
import { COULEURS_CATEGORIES, SANS_INVALIDITE } from '../model';
import { t } from '../i18n';
import { bornerFenetre, type PeriodeFrise, type Plage } from './fenetre';
import './graphiques.css';

const L = 680;
const H = 78;
const Y_BARRE = 14;
const H_BARRE = 22;

/** "Janv 2026": month name cut to four letters and the year. */
export function moisLoupe(idx: number, nomsMois: readonly string[]): string {
  return `${nomsMois[((idx % 12) + 12) % 12].slice(0, 4)} ${Math.floor(idx / 12)}`;
}

type Prise = { mode: 'corps' | 'gauche' | 'droite'; x: number; depart: Plage };

/**
 * The invalidity periods on a time line. In rolling mode it carries the magnifier: a frame on
 * the chart window that can be moved, stretched by its handles, or centred by a press elsewhere.
 */
export function FrisePeriodes(props: {
  periodes: readonly PeriodeFrise[];
  plage: Plage;
  affichee: Plage;
  courant: number;
  nomsMois: readonly string[];
  anneeSurlignee?: number;
  /** The magnifier as drawn (absent until the chart window has been set). */
  loupe?: Plage;
  /** The chart window the magnifier moves (the default one before it is drawn). */
  fenetre?: Plage;
  survol12?: Plage | null;
  onLoupe?: (f: Plage) => void;
  /** Told when a press on the timeline starts and ends, so the shown range can stay still meanwhile. */
  onPrise?: (enCours: boolean) => void;
}) {
  const { affichee, nomsMois } = props;
  const prise = useRef<Prise | null>(null);
  const n = affichee.fin - affichee.debut + 1;
  const pas = L / n;
  const x = (idx: number) => (idx - affichee.debut) * pas;
  const largeurVisible = (d: number, f: number) => Math.max(0, Math.min(x(f + 1), L) - Math.max(x(d), 0));
  const moisDuPoint = (e: React.PointerEvent<SVGSVGElement>) => {
    const r = e.currentTarget.getBoundingClientRect();
    return affichee.debut + Math.floor(((e.clientX - r.left) / (r.width || L)) * n);
  };
  const elements = [];

  if (props.anneeSurlignee !== undefined) {
    const d = props.anneeSurlignee * 12;
    elements.push(<rect key="an" x={x(d)} y={2} width={12 * pas} height={H - 20} fill="#2E5FC4" opacity="0.1" rx="4" />);
  }
  if (props.survol12) {
    elements.push(<rect key="s12" x={x(props.survol12.debut)} y={2} width={(props.survol12.fin - props.survol12.debut + 1) * pas} height={H - 20} fill="#ef4444" opacity="0.16" />);
  }
  props.periodes.forEach((p, i) => {
    const fin = Number.isFinite(p.finIdx) ? p.finIdx : props.plage.fin;
    const debut = Math.max(p.debutIdx, affichee.debut);
    const finVue = Math.min(fin, affichee.fin);
    if (finVue < debut) return;
    const largeur = largeurVisible(debut, finVue);
    const pause = p.cat === SANS_INVALIDITE;
    elements.push(
      <g key={`p${i}`}>
        <rect x={x(debut)} y={Y_BARRE} width={largeur} height={H_BARRE} rx="7" fill={pause ? '#AEB9CC' : COULEURS_CATEGORIES[p.cat] ?? '#2E5FC4'} opacity={pause ? 0.45 : 0.9} />
        {largeur > 46 && (
          <text x={x(debut) + largeur / 2} y={Y_BARRE + 15} textAnchor="middle" fontSize="11" fontWeight="700" fill={pause ? '#42536F' : '#fff'}>
            {pause ? 'PAUSE' : p.cat}
          </text>
        )}
      </g>,
    );
  });
  for (let i = affichee.debut; i <= affichee.fin; i++) {
    const m = ((i % 12) + 12) % 12;
    if (m === 0) {
      elements.push(<line key={`t${i}`} x1={x(i)} x2={x(i)} y1={Y_BARRE + H_BARRE + 2} y2={Y_BARRE + H_BARRE + 8} stroke="#5C6B84" />);
      elements.push(<text key={`a${i}`} className="axe" x={x(i) + 2} y={Y_BARRE + H_BARRE + 18}>{Math.floor(i / 12)}</text>);
    } else if (n <= 20 && m % 3 === 0) {
      elements.push(<text key={`m${i}`} className="axe" x={x(i) + 2} y={Y_BARRE + H_BARRE + 18}>{nomsMois[m].slice(0, 3)}</text>);
    }
  }
  if (props.courant >= affichee.debut && props.courant <= affichee.fin) {
    const cx = x(props.courant) + pas / 2;
    elements.push(<line key="auj" x1={cx} x2={cx} y1={4} y2={Y_BARRE + H_BARRE + 4} stroke="#101B2D" strokeDasharray="3 2" />);
    elements.push(<circle key="aujp" cx={cx} cy={4} r="3" fill="#101B2D" />);
    elements.push(<text key="aujt" className="axe" x={cx + 4} y={9}>{t('communs.aujourdhui')}</text>);
  }
  if (props.loupe) {
    const lx = x(props.loupe.debut);
    const lw = (props.loupe.fin - props.loupe.debut + 1) * pas;
    elements.push(
      <g key="loupe" className="loupe">
        <rect x={lx} y={Y_BARRE - 6} width={lw} height={H_BARRE + 12} rx="6" fill="#2E5FC4" fillOpacity="0.08" stroke="#2E5FC4" strokeWidth="2" style={{ cursor: 'grab' }} data-prise="corps" />
        <rect x={lx - 4} y={Y_BARRE} width="8" height={H_BARRE} rx="3" fill="#2E5FC4" style={{ cursor: 'ew-resize' }} data-prise="gauche" />
        <rect x={lx + lw - 4} y={Y_BARRE} width="8" height={H_BARRE} rx="3" fill="#2E5FC4" style={{ cursor: 'ew-resize' }} data-prise="droite" />
      </g>,
    );
  }
  return (
    <svg
      className="graphe frise"
      viewBox={`0 0 ${L} ${H}`}
      role="img"
      aria-label={t('communs.periodesInvalidite')}
      onPointerDown={(e) => {
        if (!props.onLoupe || !props.fenetre) return;
        const depart = props.fenetre;
        props.onPrise?.(true);
        const cible = (e.target as Element).getAttribute('data-prise') as Prise['mode'] | null;
        e.currentTarget.setPointerCapture?.(e.pointerId);
        if (cible) {
          prise.current = { mode: cible, x: e.clientX, depart };
          return;
        }
        const m = moisDuPoint(e);
        const largeur = depart.fin - depart.debut;
        const centree = bornerFenetre({ debut: m - Math.floor(largeur / 2), fin: m - Math.floor(largeur / 2) + largeur }, props.plage);
        props.onLoupe(centree);
        prise.current = { mode: 'corps', x: e.clientX, depart: centree };
      }}
      onPointerMove={(e) => {
        const p = prise.current;
        if (!p || !props.onLoupe) return;
        const r = e.currentTarget.getBoundingClientRect();
        const mois = Math.round(((e.clientX - p.x) / (r.width || L)) * n);
        const d = p.depart;
        let f: Plage;
        if (p.mode === 'corps') f = { debut: d.debut + mois, fin: d.fin + mois };
        else if (p.mode === 'gauche') f = { debut: Math.min(d.debut + mois, d.fin - 12), fin: d.fin };
        else f = { debut: d.debut, fin: Math.max(d.fin + mois, d.debut + 12) };
        f = { debut: Math.max(f.debut, props.plage.debut), fin: Math.min(f.fin, props.plage.fin) };
        props.onLoupe(bornerFenetre(f, props.plage));
      }}
      onPointerUp={() => {
        if (prise.current) props.onPrise?.(false);
        prise.current = null;
      }}
    >
      {elements}
    </svg>
  );
}
