// The bouncing ball of the orvane opening: four parabolic hops, as positions over time.
// Coordinates are those of the 260 × 200 drawing.

export interface Bond {
  de: [number, number];
  vers: [number, number];
  hauteur: number;
  duree: number;
}

export const DEPART: [number, number] = [6, 96];
export const POINTE: [number, number] = [149.5, 47.5];
/** Centres of the three dotless letters of the word mark (measured on Apple systems). */
export const ATTERRISSAGES: ReadonlyArray<[number, number]> = [[62.5, 153.5], [115.5, 153.5], [197.25, 153.5]];

export function bonds(atterrissages: ReadonlyArray<[number, number]> = ATTERRISSAGES): Bond[] {
  const [a, b, c] = atterrissages;
  return [
    { de: DEPART, vers: a, hauteur: 34, duree: 400 },
    { de: a, vers: b, hauteur: 24, duree: 330 },
    { de: b, vers: c, hauteur: 18, duree: 300 },
    { de: c, vers: POINTE, hauteur: 58, duree: 870 },
  ];
}

/** Where the ball is `t` ms after its first hop started; `fini` once it rests on the needle tip. */
export function positionBille(t: number, liste: Bond[] = bonds()): { x: number; y: number; bond: number; fini: boolean } {
  let reste = Math.max(0, t);
  for (let i = 0; i < liste.length; i++) {
    const b = liste[i];
    if (reste <= b.duree) {
      const p = reste / b.duree;
      const x = b.de[0] + (b.vers[0] - b.de[0]) * p;
      // A straight line between the two points, lifted by a parabola that peaks at `hauteur`.
      const y = b.de[1] + (b.vers[1] - b.de[1]) * p - 4 * b.hauteur * p * (1 - p);
      return { x, y, bond: i, fini: false };
    }
    reste -= b.duree;
  }
  return { x: POINTE[0], y: POINTE[1], bond: liste.length, fini: true };
}

export function dureeTotale(liste: Bond[] = bonds()): number {
  return liste.reduce((s, b) => s + b.duree, 0);
}
