import { describe, expect, it } from 'vitest';
import { anneesChoixMois, choixMoisTexte } from './periodes';

const MAINTENANT = new Date(2026, 11, 14);

describe('choixMoisTexte', () => {
  it.each([
    ['', 'mois', '2', '2026-03'],
    ['', 'annee', '2019', '2019-12'],
    ['2019-04', 'mois', '0', '2019-01'],
    ['2019-04', 'annee', '2021', '2021-04'],
    ['2019-04', 'mois', '', null],
    ['2019-04', 'annee', '', null],
  ] as const)('%s, %s ← %s gives %s', (valeur, champ, choix, attendu) => {
    expect(choixMoisTexte(valeur, champ, choix, MAINTENANT)).toBe(attendu);
  });
});

describe('anneesChoixMois', () => {
  it('goes from next year down to 2015, or further for a year in use', () => {
    expect(anneesChoixMois(null, undefined, MAINTENANT)).toEqual(Array.from({ length: 13 }, (_, i) => 2027 - i));
    expect(anneesChoixMois(2009, undefined, MAINTENANT).at(-1)).toBe(2009);
    expect(anneesChoixMois(null, 2011, MAINTENANT).at(-1)).toBe(2011);
    expect(anneesChoixMois(2030, undefined, MAINTENANT)[0]).toBe(2030);
  });
});
