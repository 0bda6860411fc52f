// Geometry of the dial gauge: a half circle filled from the left, with an inner overflow arc past 100 %.
export const JAUGE = { largeur: 280, hauteur: 170, cx: 140, cy: 136, rayon: 92, rayonDebord: 75, debordMax: 25 } as const;

/** Point of a half circle of radius r at a share f (0 = left end, 1 = right end). */
export function pointArc(f: number, r: number): { x: number; y: number } {
  const a = Math.PI * f;
  return { x: JAUGE.cx - r * Math.cos(a), y: JAUGE.cy - r * Math.sin(a) };
}

/** SVG path of the half circle from its left end up to share f (empty when f ≤ 0). */
export function cheminArc(f: number, r: number): string {
  const part = Math.max(0, Math.min(1, f));
  if (part <= 0) return '';
  const debut = pointArc(0, r);
  const fin = pointArc(part, r);
  return `M ${debut.x.toFixed(2)} ${debut.y.toFixed(2)} A ${r} ${r} 0 0 1 ${fin.x.toFixed(2)} ${fin.y.toFixed(2)}`;
}

/** What the gauge draws for a percentage: main fill share, overflow share (capped at 25 %), and the marker. */
export function geometrieJauge(pct: number): { principal: number; debord: number; bille: { x: number; y: number }; depasse: boolean } {
  const p = Number.isFinite(pct) ? Math.max(0, pct) : 0;
  const principal = Math.min(p, 100) / 100;
  const debord = Math.min(Math.max(0, p - 100), JAUGE.debordMax) / 100;
  const depasse = p > 100;
  const bille = depasse ? pointArc(debord, JAUGE.rayonDebord) : pointArc(principal, JAUGE.rayon);
  return { principal, debord, bille, depasse };
}
