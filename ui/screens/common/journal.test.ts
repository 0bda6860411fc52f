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

describe('long year cards', () => {
  it('draw every row up to the threshold, else the rows near the viewport with a margin', async () => {
    const { trancheVisible, SEUIL_FENETRAGE, HAUTEUR_LIGNE } = await import('../saisie/fenetreLignes');
    expect(trancheVisible(SEUIL_FENETRAGE, -5000, 800)).toEqual({ debut: 0, fin: SEUIL_FENETRAGE });
    // Body 300 px below the top of an 800 px viewport: rows 0 to 13 are visible, plus 20 after.
    expect(trancheVisible(2000, 300, 800)).toEqual({ debut: 0, fin: Math.ceil(500 / HAUTEUR_LIGNE) + 20 });
    // Scrolled 40 000 px into the body: row 1 000 is at the top.
    expect(trancheVisible(2000, -40000, 800)).toEqual({ debut: 980, fin: 1040 });
    expect(trancheVisible(2000, -100000, 800)).toEqual({ debut: 2000, fin: 2000 });
  });

  it('never ask for rows a list no longer has, between a removal and the next measure', async () => {
    const { bornerTranche, SEUIL_FENETRAGE } = await import('./fenetreLignes');
    expect(bornerTranche({ debut: 0, fin: 4 }, 2)).toEqual({ debut: 0, fin: 2 });
    expect(bornerTranche({ debut: 0, fin: 2 }, 4)).toEqual({ debut: 0, fin: 4 });
    expect(bornerTranche({ debut: 980, fin: 1040 }, 1000)).toEqual({ debut: 980, fin: 1000 });
    expect(bornerTranche({ debut: 980, fin: 1040 }, 500)).toEqual({ debut: 500, fin: 500 });
    expect(bornerTranche({ debut: 40, fin: 100 }, SEUIL_FENETRAGE)).toEqual({ debut: 0, fin: SEUIL_FENETRAGE });
  });
});
