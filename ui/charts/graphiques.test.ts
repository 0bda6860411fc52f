import { describe, expect, it } from 'vitest';
import { libelleGrille, lignesGrille, melanger, pasGrille } from './echelle';
import { JAUGE, geometrieJauge } from './jauge';
import { descriptionJauge, textePctJauge, valeurJauge } from './Jauge';

describe('gauge', () => {
  it('at 130 % fills the main arc, stops the inner overflow at 125 % and turns the marker red', () => {
    const g = geometrieJauge(130);
    expect(g.principal).toBe(1);
    expect(g.debord).toBeCloseTo(0.25);
    expect(g.depasse).toBe(true);
    // The marker sits at a quarter of the inner half circle.
    expect(g.bille.x).toBeCloseTo(JAUGE.cx - JAUGE.rayonDebord * Math.cos(Math.PI / 4));
  });

  it.each([[0, 0, 0], [50, 0.5, 0], [100, 1, 0], [110, 1, 0.1], [400, 1, 0.25]])('at %s %% draws %s of the arc and %s of overflow', (pct, p, d) => {
    expect(geometrieJauge(pct).principal).toBeCloseTo(p);
    expect(geometrieJauge(pct).debord).toBeCloseTo(d);
  });

  it('has a value from a given percentage or a ceiling above 0, and describes itself', () => {
    expect(valeurJauge({ pct: 42, couleur: '#000000' })).toBe(42);
    expect(valeurJauge({ utilise: 500, plafond: 0, couleur: '#000000' })).toBeNull();
    expect(descriptionJauge({ utilise: 27000, plafond: 24000, couleur: '#ef4444', label: 'Dépassement', depassement: 3000 }))
      .toBe('Cadran du plafond : 113 % utilisé (27\u202f000 € sur 24\u202f000 €). Statut : Dépassement. Dépassement de 3\u202f000 €.');
    expect(descriptionJauge({ pct: 50, couleur: '#000000' })).toBe('Cadran du plafond : 50 % utilisé. Statut : —.');
    expect(descriptionJauge({ utilise: 1, plafond: 0, couleur: '#000000' })).toBe('Cadran du plafond : plafond non saisi.');
  });

  it('mixes colours towards white and towards slate', () => {
    expect(melanger('#000000', '#ffffff', 0.5)).toBe('#808080');
    expect(melanger('#ef4444', '#ef4444', 0.42)).toBe('#ef4444');
  });
});

describe('gauge percentage text', () => {
  it.each([
    [0, '0 %'],
    [87.4, '87 %'],
    [999.4, '999 %'],
    [999.5, '> 999 %'],
    [5e9, '> 999 %'],
  ])('%d %% is written %j, never wider than the arc', (v, attendu) => {
    expect(textePctJauge(v)).toBe(attendu);
  });
});

describe('chart scales', () => {
  it.each([[1, 100], [600, 100], [601, 200], [1300, 250], [24000 * 1.15, 5000], [1e6, 50000]])('top %s has a grid step of %s', (haut, pas) => {
    expect(pasGrille(haut)).toBe(pas);
  });

  it('draws lines below 98 % of the top and labels them in € or k€', () => {
    expect(lignesGrille(1000)).toEqual([200, 400, 600, 800]);
    expect(lignesGrille(1050)).toEqual([200, 400, 600, 800, 1000]);
    expect([libelleGrille(500), libelleGrille(2500), libelleGrille(10000)]).toEqual(['500 €', '2,5 k€', '10 k€']);
  });
});
