// The small half-circle gauge of the presets card: radius 26 in a 64 × 40 box, filled from the
// left over the angle of the shared fields, with a dot where the fill ends.
import { angleJauge } from '../../model';

export const JAUGE_CARTE = { largeur: 64, hauteur: 40, cx: 32, cy: 34, rayon: 26 } as const;

function point(degres: number): { x: number; y: number } {
  const a = (degres * Math.PI) / 180;
  return { x: JAUGE_CARTE.cx - JAUGE_CARTE.rayon * Math.cos(a), y: JAUGE_CARTE.cy - JAUGE_CARTE.rayon * Math.sin(a) };
}

const f = (v: number) => v.toFixed(2);

/** The track, the fill and the end dot for a number of shared fields. */
export function geometrieJaugeCarte(partages: number): { piste: string; remplissage: string; bille: { x: number; y: number }; angle: number } {
  const angle = angleJauge(partages);
  const { rayon: r } = JAUGE_CARTE;
  const debut = point(0);
  const bout = point(180);
  const bille = point(angle);
  return {
    piste: `M ${f(debut.x)} ${f(debut.y)} A ${r} ${r} 0 0 1 ${f(bout.x)} ${f(bout.y)}`,
    remplissage: `M ${f(debut.x)} ${f(debut.y)} A ${r} ${r} 0 0 1 ${f(bille.x)} ${f(bille.y)}`,
    bille,
    angle,
  };
}
