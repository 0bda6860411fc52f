import { describe, expect, it } from 'vitest';
import { evaluerAnnee, evaluerGlissant, etatCourant, normaliser, type Ecriture, type Profil } from '../../model';
import {
  anneesProposees, bornerFenetre, decalerFenetre, ecrituresHypothetiques, fenetreParDefaut, libelleMoisCourt, periodesFrise, pic,
  plageGraphe,
} from '../../charts/fenetre';
import { candidats, enCours, recordDeCandidat, statutSuivant, statutTp } from './tropPercus';

const MAINTENANT = new Date(2026, 4, 15);
const C = 2026 * 12 + 4;
const MOIS = ['Janvier', 'Février', 'Mars', 'Avril', 'Mai', 'Juin', 'Juillet', 'Août', 'Septembre', 'Octobre', 'Novembre', 'Décembre'];

describe('chart window', () => {
  const plage = { debut: C - 48, fin: C + 60 };

  it('defaults to the thirteen months ending now and stays in range, 12 months wide at least', () => {
    expect(fenetreParDefaut(MAINTENANT)).toEqual({ debut: C - 12, fin: C });
    expect(decalerFenetre({ debut: C - 12, fin: C }, -100, plage)).toEqual({ debut: C - 48, fin: C - 36 });
    expect(decalerFenetre({ debut: C - 12, fin: C }, 100, plage)).toEqual({ debut: C + 48, fin: C + 60 });
    expect(bornerFenetre({ debut: C, fin: C + 3 }, plage)).toEqual({ debut: C, fin: C + 12 });
  });

  it('pans within (earliest start − 36, now − 12) to (now + 60, latest end)', () => {
    const p: Profil = { situationPeriodes: [{ debut: '2024-01', fin: '2033-12', cat: 'CAT 1' }] };
    expect(plageGraphe(p, periodesFrise(p, MAINTENANT), MAINTENANT)).toEqual({ debut: 2024 * 12 - 36, fin: 2033 * 12 + 11 });
    const enCours: Profil = { situationPeriodes: [{ debut: '2026-01', fin: null, cat: 'CAT 1' }] };
    expect(plageGraphe(enCours, periodesFrise(enCours, MAINTENANT), MAINTENANT)).toEqual({ debut: 2026 * 12 - 36, fin: C + 60 });
    expect(plageGraphe({}, [], MAINTENANT)).toEqual({ debut: C - 36, fin: C + 60 });
  });

  it('without periods draws one running period of the category from the recognition month, only with a ceiling or a category', () => {
    expect(periodesFrise({ cat: 'CAT 2', dateReco: '2022-09-01' }, MAINTENANT)).toEqual([{ debutIdx: 2022 * 12 + 8, finIdx: Infinity, cat: 'CAT 2' }]);
    expect(periodesFrise({}, MAINTENANT)).toEqual([]);
  });

  it.each<[string, Profil, Ecriture[], number]>([
    ['no recognition date: from the first counted month', { cat: 'CAT 1' }, [
      { sourceKey: 'salaire', montantBrut: 900, annee: 2025, mois: 10 },
      { sourceKey: 'salaire', montantBrut: 900, annee: 2025, mois: 2 },
    ], 2025 * 12 + 2],
    ['an uncounted income earlier does not move it', { cat: 'CAT 1' }, [
      { sourceKey: 'aah', montantBrut: 900, annee: 2023, mois: 0 },
      { sourceKey: 'salaire', montantBrut: 900, annee: 2025, mois: 6 },
    ], 2025 * 12 + 6],
    ['nor does a zero amount', { cat: 'CAT 1' }, [{ sourceKey: 'salaire', montantBrut: 0, annee: 2024, mois: 0 }], C],
    ['an entry without a year belongs to this year', { smc: '20000' }, [{ sourceKey: 'interim', montantBrut: 50, mois: 1 }], 2026 * 12 + 1],
    ['only income to come: from today', { cat: 'CAT 1' }, [{ sourceKey: 'salaire', montantBrut: 900, annee: 2027, mois: 3 }], C],
    ['the recognition date still wins', { cat: 'CAT 1', dateReco: '2025-09-15' }, [
      { sourceKey: 'salaire', montantBrut: 900, annee: 2024, mois: 0 },
    ], 2025 * 12 + 8],
  ])('the category without periods starts %s', (_cas, profil, journal, debut) => {
    const periodes = periodesFrise(profil, MAINTENANT, journal);
    expect(periodes.map((p) => p.debutIdx)).toEqual([debut]);
    expect(plageGraphe(profil, periodes, MAINTENANT).debut).toBe(Math.min(debut - 36, C - 12));
  });

  it('labels months with three letters and two digits; offers the journal years, this year and the selected one', () => {
    expect(libelleMoisCourt(C, MOIS)).toBe('Mai 26');
    expect(anneesProposees([{ annee: 2023 }, {}], 2021, 2026)).toEqual([2021, 2023, 2026]);
  });
});

describe('simulation', () => {
  const profil: Profil = { smc: '24000', annee: 2026, pensionOrigine: 'salarie' };
  const journal: Ecriture[] = [0, 1, 2, 3, 4].map((m) => ({ id: `s${m}`, sourceKey: 'salaire', montantBrut: 1500, mois: m, annee: 2026 }));

  it('a simulated 2 000 € salary three months ahead moves the rolling curve from then on, and nothing else', () => {
    const h0 = { offset: 3, montant: 2000, type: 'salaire' };
    const h = ecrituresHypothetiques([h0], MAINTENANT);
    expect(h).toEqual([{ id: 'h1', sourceKey: 'salaire', montantBrut: 2000, mois: 7, annee: 2026, _hypo: true }]);
    // Same span with and without the amount: a zero line sixteen months ahead stretches both curves.
    const repere = { offset: 16, montant: 0, type: 'salaire' };
    const sans = evaluerGlissant([...journal, ...ecrituresHypothetiques([{ ...h0, montant: 0 }, repere], MAINTENANT)], profil, MAINTENANT);
    const avec = evaluerGlissant([...journal, ...ecrituresHypothetiques([h0, repere], MAINTENANT)], profil, MAINTENANT);
    const total = (r: typeof avec, idx: number) => r.courbe.find((p) => p.finIdx === idx)!.total;
    expect(total(avec, C + 2)).toBe(total(sans, C + 2));
    for (let i = C + 3; i < C + 15; i++) expect(total(avec, i) - total(sans, i)).toBe(2000);
    expect(total(avec, C + 15)).toBe(total(sans, C + 15));
    // The year view and the current state are given the journal alone by the screens.
    expect(etatCourant(journal, profil, MAINTENANT).totalCompte).toBe(7500);
    expect(journal).toHaveLength(5);
  });

  it('carries the regime of an activity and the name and flag of an other income', () => {
    const [a, o] = ecrituresHypothetiques([
      { offset: 0, montant: 100, type: 'activite', regime: 'CIPAV', alias: 'Cours' },
      { offset: 12, montant: 50, type: 'autre', autreCompte: true, autreLabel: 'Bourse' },
    ], MAINTENANT);
    expect(a).toMatchObject({ regime: 'CIPAV', activite: 'Cours', mois: 4, annee: 2026 });
    expect(o).toMatchObject({ autreCompte: true, autreLabel: 'Bourse', mois: 4, annee: 2027 });
  });

  it('finds the peak from the current month onwards, the first one winning a tie', () => {
    const pts = [
      { finIdx: C - 1, total: 0, seuilAn: 1, pct: 300 },
      { finIdx: C, total: 0, seuilAn: 1, pct: 80 },
      { finIdx: C + 1, total: 0, seuilAn: 1, pct: 95 },
      { finIdx: C + 2, total: 0, seuilAn: 1, pct: 95 },
    ];
    expect(pic(pts, C)?.finIdx).toBe(C + 1);
    expect(pic(pts.slice(0, 1), C)?.finIdx).toBe(C - 1);
    expect(pic([], C)).toBeNull();
  });
});

describe('overpayments', () => {
  const profil: Profil = {
    smc: '22000', annee: 2026,
    situationPeriodes: [{ debut: '2020-01', fin: null, cat: 'CAT 1' }, { debut: '2026-03', fin: '2026-05', cat: 'Sans invalidité' }],
  };
  const journal: Ecriture[] = [
    { sourceKey: 'salaire', montantBrut: 800, mois: 3, annee: 2026 },
    { sourceKey: 'salaire', montantBrut: 900, montantNet: 700, mois: 3, annee: 2026 },
    { sourceKey: 'pension', montantBrut: 500, mois: 1, annee: 2026 },
  ];

  it('lists payments received during a pause; two of one source in one month share a reference, and following one hides both', () => {
    const c = candidats(journal, profil, 2026);
    expect(c.map((x) => [x.ref, x.montant])).toEqual([['2026-3-salaire', 800], ['2026-3-salaire', 700]]);
    const suivi = { ...profil, tropPercus: [recordDeCandidat(c[0], 'Salaire', MAINTENANT)] };
    expect(suivi.tropPercus[0]).toMatchObject({ id: `tp${MAINTENANT.getTime()}`, ref: '2026-3-salaire', an: 2026, mo: 3, montant: 800, statut: 'a_traiter' });
    expect(candidats(journal, suivi, 2026)).toEqual([]);
  });

  it('cycles the status, reads an unknown one as "a_traiter" and counts those still open', () => {
    expect(['a_traiter', 'signale', 'recupere', 'classe', 'bizarre'].map(statutSuivant)).toEqual(['signale', 'recupere', 'classe', 'a_traiter', 'signale']);
    expect(statutTp(undefined)).toBe('a_traiter');
    expect(enCours([{ statut: 'a_traiter' }, { statut: 'signale' }, { statut: 'recupere' }, { statut: 'classe' }, {}])).toBe(3);
  });
});

describe('pause in the month table', () => {
  it('a pause from March to May counts nothing in those months', () => {
    const d = normaliser({
      profil: { smc: '22000', annee: 2026, situationPeriodes: [{ debut: '2020-01', fin: null, cat: 'CAT 1' }, { debut: '2026-03', fin: '2026-05', cat: 'Sans invalidité' }] },
      journal: [{ sourceKey: 'salaire', montantBrut: 800, mois: 3, annee: 2026 }],
    }, MAINTENANT);
    const Y = evaluerAnnee(d.journal, d.profil, 2026, MAINTENANT);
    expect(Y.rows[3]).toMatchObject({ compte: 0, poche: 800, cumul: 0 });
  });
});
