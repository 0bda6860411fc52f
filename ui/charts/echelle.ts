// Scales shared by the charts: the grid step, its labels and short month labels.
import { formatNombreFr } from '../model';

const PAS = [100, 200, 250, 500, 1000, 2000, 2500, 5000, 10000, 20000, 25000, 50000];

/** The first step that cuts the scale into at most six bands. */
export function pasGrille(haut: number): number {
  return PAS.find((p) => haut / p <= 6) ?? 50000;
}

/** Values of the grid lines: every multiple of the step below 98 % of the top. */
export function lignesGrille(haut: number): number[] {
  const pas = pasGrille(haut);
  const lignes: number[] = [];
  for (let v = pas; v < haut * 0.98; v += pas) lignes.push(v);
  return lignes;
}

/** "500 €" below a thousand, else the thousands in French form: "2,5 k€". */
export function libelleGrille(v: number): string {
  return v >= 1000 ? `${formatNombreFr(v / 1000, 0, 2)} k€` : `${formatNombreFr(v, 0, 0)} €`;
}

/** Mixes a "#rrggbb" colour towards another by a share between 0 and 1. */
export function melanger(couleur: string, vers: string, part: number): string {
  const lire = (c: string) => [1, 3, 5].map((i) => parseInt(c.slice(i, i + 2), 16));
  const a = lire(couleur);
  const b = lire(vers);
  if (a.some(Number.isNaN) || b.some(Number.isNaN)) return couleur;
  return '#' + a.map((v, i) => Math.round(v + (b[i] - v) * part).toString(16).padStart(2, '0')).join('');
}

/** Whether motion should be skipped: the system asks for it, or the page carries the no-animation marker. */
export function sansAnimation(): boolean {
  if (typeof window === 'undefined') return true;
  if (document.documentElement.classList.contains('noanim') || document.body?.classList.contains('noanim')) return true;
  return typeof window.matchMedia === 'function' && window.matchMedia('(prefers-reduced-motion: reduce)').matches;
}
