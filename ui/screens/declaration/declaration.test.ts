import { describe, expect, it } from 'vitest';
import { normaliser, type Ecriture } from '../../model';
import { aUneRente, choisirMois, ecrituresDeclarables, moisDeLaPeriode, periodeParDefaut, sourcesPresentes } from './declaration';

const MAINTENANT = new Date(2026, 4, 15);

describe('declaration period', () => {
  it.each([
    ['no activity: the current year', {}, [{ annee: 2026, mois: 0 }, { annee: 2026, mois: 11 }]],
    ['the letter says quarterly: the current quarter', { rythmeDeclarationCourrier: 'trimestriel' }, [{ annee: 2026, mois: 3 }, { annee: 2026, mois: 5 }]],
    ['monthly, last sent on 3 April: April', { rythmeDeclarationCourrier: 'mensuel', derniereDeclaration: '2026-04-03' },
      [{ annee: 2026, mois: 3 }, { annee: 2026, mois: 3 }]],
    ['recognised in March: March to May', { dateReco: '2026-03-02' }, [{ annee: 2026, mois: 2 }, { annee: 2026, mois: 4 }]],
  ])('defaults to the months of the next declaration: %s', (_cas, profil, attendu) => {
    expect(periodeParDefaut(normaliser({ profil: { dateReco: '2019-05-01', ...profil } }), MAINTENANT)).toEqual(attendu);
  });

  it('lists March to January of the same year as January to March, and at most 24 months', () => {
    expect(moisDeLaPeriode({ annee: 2026, mois: 2 }, { annee: 2026, mois: 0 })).toEqual([
      { annee: 2026, mois: 0 }, { annee: 2026, mois: 1 }, { annee: 2026, mois: 2 },
    ]);
    const trois = moisDeLaPeriode({ annee: 2023, mois: 0 }, { annee: 2025, mois: 11 })!;
    expect(trois).toHaveLength(24);
    expect(trois[23]).toEqual({ annee: 2024, mois: 11 });
    expect(moisDeLaPeriode(null, { annee: 2026, mois: 0 })).toBeNull();
  });

  it.each([
    [null, 'mois', '4', { annee: 2026, mois: 4 }],
    [null, 'annee', '2024', { annee: 2024, mois: 4 }],
    [{ annee: 2025, mois: 1 }, 'mois', '', null],
    [{ annee: 2025, mois: 1 }, 'annee', '', null],
    [{ annee: 2025, mois: 1 }, 'annee', '2023', { annee: 2023, mois: 1 }],
  ] as const)('month picker from %j: %s = %j', (avant, champ, texte, attendu) => {
    expect(choisirMois(avant, champ, texte, MAINTENANT)).toEqual(attendu);
  });
});

describe('declaration lines', () => {
  const journal: Ecriture[] = [
    { sourceKey: 'salaire', montantBrut: 700, mois: 3, annee: 2026 },
    { sourceKey: 'pension', montantBrut: 525, mois: 3, annee: 2026 },
    { sourceKey: 'rente_prev', montantBrut: 300, mois: 4, annee: 2026 },
    { sourceKey: 'activite', montantBrut: 900, mois: 4 },
    { sourceKey: 'salaire', montantBrut: 700, mois: 3, annee: 2025 },
  ];
  const periode = moisDeLaPeriode({ annee: 2026, mois: 3 }, { annee: 2026, mois: 5 })!;

  it('keeps the declarable sources only, month by month (no year means this year)', () => {
    const parMois = ecrituresDeclarables(journal, periode, 2026);
    expect(parMois.map((l) => l.map((e) => e.sourceKey))).toEqual([['salaire'], ['activite'], []]);
    expect(sourcesPresentes(parMois)).toEqual(['salaire', 'activite']);
  });

  it('a period with only a provident annuity has no line but opens the special case', () => {
    const seul = [journal[2]];
    expect(ecrituresDeclarables(seul, periode, 2026).flat()).toEqual([]);
    expect(aUneRente(seul, periode, 2026)).toBe(true);
    expect(aUneRente(journal, moisDeLaPeriode({ annee: 2026, mois: 0 }, { annee: 2026, mois: 2 })!, 2026)).toBe(false);
  });
});
