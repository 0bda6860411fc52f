/**
 * The tab a key leads to from tab `i` of `n`: the arrows move to the neighbour (wrapping round,
 * mirrored in a right-to-left language), Home and End to the ends; null for any other key.
 */
export function ongletSelonTouche(touche: string, i: number, n: number, droiteAGauche = false): number | null {
  if (n <= 0) return null;
  const pas = touche === 'ArrowRight' ? 1 : touche === 'ArrowLeft' ? -1 : 0;
  if (pas !== 0) return (Math.max(0, i) + (droiteAGauche ? -pas : pas) + n) % n;
  if (touche === 'Home') return 0;
  if (touche === 'End') return n - 1;
  return null;
}
