import { describe, expect, it } from 'vitest';
import { ATTERRISSAGES, DEPART, POINTE, bonds, dureeTotale, positionBille } from './trajectoire';

describe('bouncing ball', () => {
  it('starts at its departure point, lands on each letter, and ends on the needle tip', () => {
    expect(positionBille(0)).toMatchObject({ x: DEPART[0], y: DEPART[1], bond: 0 });
    expect(positionBille(400)).toMatchObject({ x: ATTERRISSAGES[0][0], y: ATTERRISSAGES[0][1] });
    expect(positionBille(400 + 330)).toMatchObject({ x: ATTERRISSAGES[1][0], y: ATTERRISSAGES[1][1] });
    expect(positionBille(dureeTotale())).toMatchObject({ x: POINTE[0], y: POINTE[1] });
    expect(positionBille(dureeTotale() + 1)).toMatchObject({ x: POINTE[0], y: POINTE[1], fini: true });
    expect(dureeTotale()).toBe(1900);
  });

  it('rises by the hop height at the middle of each hop', () => {
    for (const [i, b] of bonds().entries()) {
      const avant = bonds().slice(0, i).reduce((s, x) => s + x.duree, 0);
      const milieu = positionBille(avant + b.duree / 2);
      expect(milieu.y).toBeCloseTo((b.de[1] + b.vers[1]) / 2 - b.hauteur, 6);
    }
  });
});
