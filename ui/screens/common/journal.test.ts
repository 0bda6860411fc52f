import { describe, expect, it } from 'vitest';
import type { Ecriture } from '../../model';
import { grouperParAnnee, infobulleHors, retirerEcriture } from './journal';

const MOIS = ['Janvier', 'Février', 'Mars', 'Avril', 'Mai', 'Juin', 'Juillet', 'Août', 'Septembre', 'Octobre', 'Novembre', 'Décembre'];
const TEXTES = {
  debut: (x: string) => `Vous avez déclaré ne pas être en invalidité de ${x}`,
  fin: (x: string) => ` à ${x}`,
  aujourdhui: " à aujourd'hui",
  sansDebut: "Revenus hors période d'invalidité",
  suite: ' : ces revenus ne sont pas pris en compte par la CPAM.',
};

describe('journal list', () => {
  it('groups by year, newest first, an entry without year in the current one; months sorted, ties in journal order', () => {
    const j: Ecriture[] = [
      { id: 1, mois: 5, annee: 2025 }, { id: 2, mois: 3 }, { id: 3, mois: 1, annee: 2026 }, { id: 4, mois: 3, annee: 2026 }, { id: 5, mois: 0, annee: 2025 },
    ];
    expect(grouperParAnnee(j, 2026).map((g) => [g.annee, g.ecritures.map((e) => e.id)])).toEqual([[2026, [3, 2, 4]], [2025, [5, 1]]]);
  });

  it.each([
    [{ debut: '2026-03', fin: '2026-05' }, "Vous avez déclaré ne pas être en invalidité de Mars 2026 à Mai 2026 : ces revenus ne sont pas pris en compte par la CPAM."],
    [{ debut: '2026-03', fin: null }, "Vous avez déclaré ne pas être en invalidité de Mars 2026 à aujourd'hui : ces revenus ne sont pas pris en compte par la CPAM."],
    [{ debut: '', fin: null }, "Revenus hors période d'invalidité : ces revenus ne sont pas pris en compte par la CPAM."],
  ])('explains a month outside invalidity (%j)', (h, attendu) => {
    expect(infobulleHors(h, MOIS, TEXTES)).toBe(attendu);
  });

  it('deletes the very entry, or the first one with its id, and nothing else', () => {
    const a = { id: 'x', mois: 1 };
    const b = { id: 'x', mois: 2 };
    expect(retirerEcriture([a, b], b)).toEqual([a]);
    expect(retirerEcriture([a, b], { id: 'x' })).toEqual([b]);
    expect(retirerEcriture([a], { id: 'absent' })).toEqual([a]);
  });
});
