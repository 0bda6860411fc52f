import { describe, expect, it } from 'vitest';
import { geometrieJaugeCarte } from './jaugeCarte';

describe('card gauge geometry', () => {
  it.each([
    // shared fields, angle, dot x, dot y: the half circle of radius 26 centred at (32, 34)
    [0, 6, 32 - 26 * Math.cos(Math.PI / 30), 34 - 26 * Math.sin(Math.PI / 30)],
    [10, 90, 32, 8],
    [20, 180, 58, 34],
  ])('%i fields: %i°, dot at (%f, %f)', (n, angle, x, y) => {
    const g = geometrieJaugeCarte(n);
    expect(g.angle).toBeCloseTo(angle);
    expect(g.bille.x).toBeCloseTo(x, 5);
    expect(g.bille.y).toBeCloseTo(y, 5);
    expect(g.remplissage).toMatch(new RegExp(`A 26 26 0 0 1 ${x.toFixed(2)} ${y.toFixed(2)}$`));
  });

  it('the track always runs from the left end to the right end', () => {
    expect(geometrieJaugeCarte(7).piste).toBe('M 6.00 34.00 A 26 26 0 0 1 58.00 34.00');
  });
});
