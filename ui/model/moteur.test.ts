import { describe, expect, it } from 'vitest';
import {
  categorieDuMois, couleurStatut, estimerPension, estimerPlafond, etatCourant, evaluerAnnee, evaluerEcriture,
  evaluerGlissant, horsInvalidite, indexMois, moisNet, normaliser, pensionAttendue, periodeEnVigueur,
  mensualitesAVenir, plafondsParPeriode, sourceComptee, statutDe, type Ecriture, type Profil,
} from './index';

const MAINTENANT = new Date(2026, 11, 14);

const profil = (p: Profil = {}): Profil => normaliser({ profil: { smc: '21876', ...p } }, MAINTENANT).profil;

const mensuel = (sourceKey: string, montantBrut: number, annee: number, mois: number[], extra: Ecriture = {}): Ecriture[] =>
  mois.map((m) => ({ sourceKey, montantBrut, annee, mois: m, ...extra }));

const DOUZE = [...Array(12).keys()];

describe('evaluerEcriture', () => {
  const p = profil({ activites: [{ alias: 'Atelier', regime: 'Vente (BIC)' }] });
  it.each([
    ['salary', { sourceKey: 'salaire', montantBrut: 1500 }, p, true, 1500],
    ['services turnover, salaried pension', { sourceKey: 'activite', montantBrut: 2000, regime: 'Services (BIC)' }, p, true, 1250],
    ['services turnover, independent pension', { sourceKey: 'activite', montantBrut: 2000, regime: 'Services (BIC)' }, profil({ pensionOrigine: 'independant' }), true, 1000],
    ['regime taken from the activity', { sourceKey: 'activite', montantBrut: 1000, activite: 'Atelier' }, p, true, 362.5],
    ['provident annuity', { sourceKey: 'rente_prev', montantBrut: 400 }, p, false, 0],
    ['ASI', { sourceKey: 'asi', montantBrut: 220 }, profil({ asi: true }), false, 0],
    ['AAH', { sourceKey: 'aah', montantBrut: 450 }, p, false, 0],
    ['life annuity', { sourceKey: 'rente_viag', montantBrut: 100 }, p, true, 100],
    ['other, counted', { sourceKey: 'autre', montantBrut: 300, autreCompte: true, autreLabel: 'Prime' }, p, true, 300],
    ['other, not counted', { sourceKey: 'autre', montantBrut: 300 }, p, false, 0],
    ['unreadable gross', { sourceKey: 'salaire', montantBrut: 'n/a' }, p, true, 0],
    ['legacy text amount', { sourceKey: 'salaire', montant: '1 234,5' }, p, true, 1234.5],
  ] as const)('%s', (_cas, e, pr, compte, montant) => {
    const r = evaluerEcriture({ mois: 3, annee: 2026, ...e } as Ecriture, pr, MAINTENANT);
    expect(r.compte).toBe(compte);
    expect(r.comptePourCPAM).toBe(montant);
    expect(r.horsInvalidite).toBe(false);
  });

  it('labels and icons entries of the catalogue, other incomes and unknown keys', () => {
    const lbl = (e: Ecriture) => evaluerEcriture({ mois: 0, ...e }, p, MAINTENANT);
    expect(lbl({ sourceKey: 'salaire' })).toMatchObject({ label: 'Salaire', icon: '💼' });
    expect(lbl({ sourceKey: 'autre', autreLabel: 'Prime' }).label).toBe('Prime');
    expect(lbl({ sourceKey: 'autre', autreLabel: ' ' }).label).toBe('Autre');
    expect(lbl({ sourceKey: 'loto' })).toMatchObject({ label: 'loto', compte: false });
  });

  it('counts nothing outside invalidity and says which break the month falls in', () => {
    const pr = profil({
      situationPeriodes: [
        { debut: '2025-01', fin: '2025-03', cat: 'CAT 1' },
        { debut: '2025-04', fin: '2025-08', cat: 'Sans invalidité' },
        { debut: '2025-09', fin: null, cat: 'CAT 2' },
      ],
    });
    const salaire = (annee: number, mois: number) => evaluerEcriture({ sourceKey: 'salaire', montantBrut: 900, annee, mois }, pr, MAINTENANT);
    expect(salaire(2025, 5)).toMatchObject({ compte: false, comptePourCPAM: 0, horsInvalidite: true, horsPeriode: { debut: '2025-04', fin: '2025-08' } });
    expect(salaire(2024, 11)).toMatchObject({ horsInvalidite: true, horsPeriode: { debut: '', fin: null } });
    expect(salaire(2025, 8)).toMatchObject({ compte: true, comptePourCPAM: 900, horsInvalidite: false });
    expect(salaire(2025, 8).horsPeriode).toBeUndefined();
  });

  it('places an entry without a year in the current year', () => {
    const pr = profil({ situationPeriodes: [{ debut: '2026-06', fin: null, cat: 'CAT 1' }] });
    expect(evaluerEcriture({ sourceKey: 'salaire', montantBrut: 1, mois: 0 }, pr, MAINTENANT).horsInvalidite).toBe(true);
    expect(evaluerEcriture({ sourceKey: 'salaire', montantBrut: 1, mois: 0 }, pr, new Date(2027, 0, 1)).horsInvalidite).toBe(false);
  });

  it('finds nothing for source keys named like members of every object', () => {
    for (const sourceKey of ['__proto__', 'constructor', 'toString']) {
      const e: Ecriture = { sourceKey, montantBrut: 100, annee: 2026, mois: 0, regime: 'constructor' };
      expect(evaluerEcriture(e, p, MAINTENANT)).toMatchObject({ compte: false, comptePourCPAM: 0, label: sourceKey, icon: '📌' });
      expect(sourceComptee(sourceKey, p)).toBe(false);
      const ev = evaluerAnnee([e, { ...e, sourceKey: 'activite' }], p, 2026, MAINTENANT);
      expect(ev.parSource[sourceKey]).toEqual({ label: sourceKey, compte: 0, poche: 100 });
      expect(ev.totalCompte).toBe(125);
    }
    expect(({} as Record<string, unknown>).compte).toBeUndefined();
    expect(couleurStatut('constructor')).toBe('#10b981');
    expect(pensionAttendue(profil({ cat: 'constructor', smab: '20000' }), 2026, MAINTENANT).annuel).toBe(0);
  });

  it('tells whether a source counts', () => {
    expect(['salaire', 'activite', 'rente_viag'].every((k) => sourceComptee(k, p))).toBe(true);
    expect(['rente_prev', 'asi', 'aah', 'autre', 'inconnu'].some((k) => sourceComptee(k, p))).toBe(false);
  });
});

describe('status', () => {
  it.each([[0, 'ok'], [70, 'ok'], [70.01, 'vigilance'], [90, 'vigilance'], [90.5, 'alerte'], [100, 'alerte'], [100.01, 'depassement']] as const)(
    '%d %% is %s', (pct, statut) => expect(statutDe(pct)).toBe(statut),
  );

  it('gives each status a # and six hex digits, with a fallback', () => {
    for (const s of ['ok', 'vigilance', 'alerte', 'depassement', 'inconnu']) expect(couleurStatut(s)).toMatch(/^#[0-9a-f]{6}$/i);
    expect(couleurStatut('inconnu')).toBe('#10b981');
  });
});

describe('evaluerAnnee', () => {
  it('computes the excess, reduction, percentage and status of a year', () => {
    const journal = mensuel('salaire', 2000, 2026, DOUZE);
    const ev = evaluerAnnee(journal, profil(), 2026, MAINTENANT);
    expect(ev).toMatchObject({ seuil: 21876, totalCompte: 24000, depassement: 2124, reduction: 88.5, statut: 'depassement', parPeriode: false, periodes: [] });
    expect(ev.pct).toBeCloseTo(109.7, 1);
    expect(ev.rows.map((r) => r.cumul)).toEqual(DOUZE.map((m) => 2000 * (m + 1)));
  });

  it('adds what is received to the pocket totals, counted or not, and totals by source', () => {
    const journal: Ecriture[] = [
      { sourceKey: 'salaire', montantBrut: 700, montantNet: 550, annee: 2026, mois: 1 },
      { sourceKey: 'rente_prev', montantBrut: 400, annee: 2026, mois: 1 },
      { sourceKey: 'rente_prev', montantBrut: 400, annee: 2025, mois: 1 },
    ];
    const ev = evaluerAnnee(journal, profil(), 2026, MAINTENANT);
    expect(ev.totalCompte).toBe(700);
    expect(ev.totalPoche).toBe(950);
    expect(ev.rows[1]).toEqual({ mois: 1, compte: 700, poche: 950, cumul: 700 });
    expect(ev.parSource).toEqual({
      salaire: { label: 'Salaire', compte: 700, poche: 550 },
      rente_prev: { label: 'Rente de prévoyance', compte: 0, poche: 400 },
    });
  });

  it('has no ceiling without smc, periods or history', () => {
    const p = normaliser({ profil: {} }).profil;
    const journal = mensuel('salaire', 1000, 2026, [0, 1]);
    expect(evaluerAnnee(journal, p, 2026, MAINTENANT)).toMatchObject({ seuil: 0, pct: 0, statut: 'ok', depassement: 0 });
    expect(etatCourant(journal, p, MAINTENANT)).toMatchObject({ seuil: 0, pctProj: 0, depProjete: 0 });
    expect(evaluerGlissant(journal, p, MAINTENANT).courbe.every((pt) => pt.seuilAn === 0)).toBe(true);
  });

  it('takes the ceiling of a year from its history row, the profile figure for its own year, then the nearest', () => {
    const p = profil({
      smc: '22000', annee: 2026,
      plafonds: [{ annee: 2023, smc: '19000', smab: '' }, { annee: 2026, smc: '21000', smab: '' }],
    });
    expect(evaluerAnnee([], p, 2023, MAINTENANT).seuil).toBe(19000);
    expect(evaluerAnnee([], p, 2026, MAINTENANT).seuil).toBe(22000);
    expect(evaluerAnnee([], p, 2024, MAINTENANT).seuil).toBe(22000);
    const sansSmc = profil({ smc: '', plafonds: [{ annee: 2022, smc: '18000' }, { annee: 2024, smc: '20000' }] });
    expect(evaluerAnnee([], sansSmc, 2023, MAINTENANT).seuil).toBe(18000);
    expect(evaluerAnnee([], sansSmc, 2020, MAINTENANT).seuil).toBe(18000);
    expect(evaluerAnnee([], sansSmc, 2025, MAINTENANT).seuil).toBe(20000);
  });

  it('splits a year whose ceiling changes into prorated sub-periods judged on their own', () => {
    const p = profil({
      smc: '',
      situationPeriodes: [
        { debut: '2024-01', fin: '2026-03', cat: 'CAT 1', smc: '24000' },
        { debut: '2026-04', fin: null, cat: 'CAT 2', smc: '12000' },
      ],
    });
    expect(plafondsParPeriode(p)).toBe(true);
    // 1 500 a month: January–March 4 500 against 6 000; April–December 13 500 against 9 000.
    const ev = evaluerAnnee(mensuel('salaire', 1500, 2026, DOUZE), p, 2026, MAINTENANT);
    expect(ev.parPeriode).toBe(true);
    expect(ev.seuil).toBe(15000);
    expect(ev.periodes).toEqual([
      { moisDebut: 0, moisFin: 2, plafond: 6000, cumul: 4500, pct: 75, statut: 'vigilance' },
      { moisDebut: 3, moisFin: 11, plafond: 9000, cumul: 13500, pct: 150, statut: 'depassement' },
    ]);
    expect(ev.pct).toBe(120);
    expect(ev.statut).toBe('depassement');
    expect(ev.depassement).toBe(4500);
    expect(ev.reduction).toBe(187.5);
  });

  it('keeps the status of the worst sub-period even when the whole year stays under its ceiling', () => {
    const p = profil({
      smc: '',
      situationPeriodes: [
        { debut: '2024-01', fin: '2026-05', cat: 'CAT 1', smc: '24000' },
        { debut: '2026-06', fin: null, cat: 'CAT 1', smc: '12000' },
      ],
    });
    const journal = mensuel('salaire', 1500, 2026, [6, 7, 8, 9, 10, 11]);
    const ev = evaluerAnnee(journal, p, 2026, MAINTENANT);
    // 24 000 × 5/12 + 12 000 × 7/12 = 17 000; July–December count 9 000 against 7 000.
    expect(ev.seuil).toBe(17000);
    expect(ev.pct).toBeCloseTo(52.94, 2);
    expect(ev.statut).toBe('depassement');
    expect(ev.depassement).toBe(2000);
  });

  it('does not treat equal ceilings on several periods as per-period ceilings', () => {
    const p = profil({
      situationPeriodes: [
        { debut: '2023-01', fin: '2024-06', cat: 'CAT 1', smc: '24000' },
        { debut: '2024-07', fin: null, cat: 'CAT 2', smc: '24000' },
      ],
    });
    expect(plafondsParPeriode(p)).toBe(false);
    expect(evaluerAnnee([], p, 2024, MAINTENANT)).toMatchObject({ parPeriode: false, seuil: 24000 });
  });
});

describe('etatCourant', () => {
  it('projects the counted total to the end of the year at the pace of the filled months', () => {
    const mars = new Date(2026, 2, 20);
    const journal = [...mensuel('salaire', 2000, 2026, [0, 1, 2]), ...mensuel('salaire', 5000, 2025, [0])];
    const et = etatCourant(journal, profil(), mars);
    expect(et).toMatchObject({ totalCompte: 6000, moisRemplis: 3, projete: 24000, statut: 'ok', statutProj: 'depassement', depProjete: 2124, reduction: 88.5 });
    expect(et.pctProj).toBeCloseTo(109.7, 1);
  });

  it('projects only over the months inside invalidity', () => {
    const p = profil({ smc: '24000', situationPeriodes: [{ debut: '2026-07', fin: null, cat: 'CAT 1' }] });
    const journal = [...mensuel('salaire', 3000, 2026, [0, 1]), ...mensuel('salaire', 1000, 2026, [6, 7])];
    const et = etatCourant(journal, p, new Date(2026, 7, 31));
    expect(et).toMatchObject({ seuil: 12000, totalCompte: 2000, moisRemplis: 4, projete: 6000 });
  });

  // Counted 1 000 € a month against 21 876 €; "today" is the 14th of the month given.
  it.each([
    // A start in October, seen in December: only December is still to come.
    ['October start', {}, [9, 10], 11, { moisRythme: 2, premiersMois: false, rythme: 1000, projete: 3000 }],
    ['October start, seen in October', {}, [9], 9, { moisRythme: 1, premiersMois: false, projete: 3000 }],
    // A January start: the months of the year so far set the pace for the rest.
    ['January start', {}, [0, 1, 2], 2, { moisRythme: 3, premiersMois: true, projete: 12000 }],
    ['January start with the current month filled', {}, [0, 1, 2, 3], 3, { moisRythme: 4, premiersMois: true, projete: 12000 }],
    // An empty month in the past is not filled in by the projection.
    ['a gap in the past', {}, [0, 2], 3, { moisRythme: 2, premiersMois: false, projete: 2000 + 9000 }],
    // A pause from September to November adds no month to come; December resumes.
    ['a pause', { situationPeriodes: [
      { debut: '2020-01', fin: '2026-08', cat: 'CAT 2' }, { debut: '2026-12', fin: null, cat: 'CAT 2' },
    ] }, [0, 1, 2, 3, 4, 5, 6, 7], 8, { moisRythme: 8, premiersMois: true, projete: 9000 }],
  ] as const)('%s', (_, p, mois, moisCourant, attendu) => {
    const et = etatCourant(mensuel('salaire', 1000, 2026, [...mois]), profil(p as Profil), new Date(2026, moisCourant, 14));
    expect(et).toMatchObject(attendu);
  });

  it('is empty for an empty journal', () => {
    expect(etatCourant([], profil(), MAINTENANT)).toMatchObject({ totalCompte: 0, moisRemplis: 0, projete: 0, statut: 'ok', statutProj: 'ok' });
  });
});

describe('evaluerGlissant', () => {
  it('sums the twelve months ending at the current month, across years', () => {
    const juin = new Date(2026, 5, 10);
    const journal = [...mensuel('salaire', 1000, 2025, DOUZE), ...mensuel('salaire', 3000, 2026, [0, 1, 2, 3, 4, 5])];
    const g = evaluerGlissant(journal, profil(), juin);
    expect(g.finIdx).toBe(indexMois(2026, 5));
    expect(g.total).toBe(6 * 1000 + 6 * 3000);
    expect(g).toMatchObject({ seuil: 21876, statut: 'depassement', depassement: 2124, reduction: 88.5, parPeriode: false });
    expect(g.courbe[0].finIdx).toBe(indexMois(2025, 0));
    expect(g.courbe[g.courbe.length - 1].finIdx).toBe(g.finIdx);
    const decembre = g.courbe.find((pt) => pt.finIdx === indexMois(2025, 11))!;
    expect(decembre).toMatchObject({ total: 12000, seuilAn: 21876 });
    expect(g.courbe.find((pt) => pt.finIdx === g.finIdx)!.total).toBe(g.total);
  });

  it('takes hypothetical future entries into the curve without touching the year figures', () => {
    const p = profil();
    const journal = mensuel('salaire', 1000, 2026, [0, 1, 2]);
    const hypo: Ecriture[] = [{ id: 'h1', sourceKey: 'activite', regime: 'Réel / autre', montantBrut: 10000, annee: 2026, mois: 8, _hypo: true }];
    const mars = new Date(2026, 2, 1);
    const g = evaluerGlissant([...journal, ...hypo], p, mars);
    const septembre = g.courbe.find((pt) => pt.finIdx === indexMois(2026, 8))!;
    expect(septembre.total).toBe(3000 + 12500);
    // The simulated income stays in the twelve windows that hold it, then leaves.
    expect(g.courbe[g.courbe.length - 1].finIdx).toBe(indexMois(2027, 7));
    expect(g.courbe.find((pt) => pt.finIdx === indexMois(2027, 7))!.total).toBe(12500);
    expect(g.courbe.find((pt) => pt.finIdx === indexMois(2026, 7))!.total).toBe(3000);
    expect(g.total).toBe(3000);
    expect(etatCourant(journal, p, mars).totalCompte).toBe(3000);
  });

  it('splits a window that straddles a change of ceiling', () => {
    const p = profil({ smc: '', annee: 2026, plafonds: [{ annee: 2025, smc: '12000' }, { annee: 2026, smc: '24000' }] });
    const g = evaluerGlissant(mensuel('salaire', 1000, 2026, [0, 1, 2]), p, new Date(2026, 2, 15));
    expect(g.parPeriode).toBe(true);
    expect(g.seuil).toBe(9 * 1000 + 3 * 2000);
    expect(g.periodes).toEqual([
      { debutIdx: indexMois(2025, 3), finIdx: indexMois(2025, 11), plafond: 9000, cumul: 0, pct: 0, statut: 'ok' },
      { debutIdx: indexMois(2026, 0), finIdx: indexMois(2026, 2), plafond: 6000, cumul: 3000, pct: 50, statut: 'ok' },
    ]);
  });

  it('keeps a mistyped year from stretching the curve', () => {
    const journal: Ecriture[] = [{ sourceKey: 'salaire', montantBrut: 100, annee: 1, mois: 0 }, ...mensuel('salaire', 100, 2026, [11])];
    const g = evaluerGlissant(journal, profil(), MAINTENANT);
    expect(g.courbe).toHaveLength(13);
    expect(g.total).toBe(100);
  });

  it('covers at least the thirteen months ending now for an empty journal', () => {
    const g = evaluerGlissant([], profil(), MAINTENANT);
    expect(g.courbe).toHaveLength(13);
    expect(g.courbe[12].finIdx).toBe(g.finIdx);
    expect(g).toMatchObject({ total: 0, pct: 0, statut: 'ok' });
  });
});

describe('moisNet', () => {
  it('adds what was received in the month and in the year, by reference month', () => {
    const journal: Ecriture[] = [
      { sourceKey: 'salaire', montantBrut: 700, montantNet: 550, annee: 2026, mois: 2 },
      { sourceKey: 'rente_prev', montantBrut: 400, annee: 2026, mois: 2 },
      { sourceKey: 'pension', montantBrut: 500, mois: 3 },
      { sourceKey: 'pension', montantBrut: 500, annee: 2025, mois: 2 },
    ];
    expect(moisNet(journal, profil(), 2026, 2, MAINTENANT)).toEqual({ moisNet: 950, annNet: 1450 });
    expect(moisNet(journal, profil(), 2026, 5, MAINTENANT)).toEqual({ moisNet: 0, annNet: 1450 });
  });
});

describe('pensionAttendue', () => {
  it('multiplies the rate of the category by the SAMB of the year', () => {
    expect(pensionAttendue(profil({ cat: 'CAT 1', smab: '20000' }), 2026, MAINTENANT)).toEqual({ annuel: 6000, mensActuel: 500, multiCat: false });
    expect(pensionAttendue(profil({ cat: 'CAT 3', smab: '20000' }), 2026, MAINTENANT).annuel).toBe(10000);
    expect(pensionAttendue(profil({ smab: '' }), 2026, MAINTENANT)).toMatchObject({ annuel: 0, mensActuel: null });
  });

  it('prorates a change of category within the year', () => {
    const p = profil({
      smab: '24000',
      situationPeriodes: [
        { debut: '2023-01', fin: '2026-06', cat: 'CAT 1' },
        { debut: '2026-07', fin: null, cat: 'CAT 2' },
      ],
    });
    // six months at 30 % and six at 50 % of 24 000.
    expect(pensionAttendue(p, 2026, MAINTENANT)).toEqual({ annuel: 9600, mensActuel: 1000, multiCat: true });
    expect(pensionAttendue(p, 2025, MAINTENANT)).toEqual({ annuel: 7200, mensActuel: 600, multiCat: false });
  });
});

describe('estimators', () => {
  it('bounds the ceiling between the annual SMIC and 1.5 × PASS of the ceiling year', () => {
    const p = profil({ annee: 2026 });
    expect(estimerPlafond(p, '15 000')).toEqual({ est: 22404.24, smicAn: 22404.24, plafondHaut: 72090 });
    expect(estimerPlafond(p, '30 000,5').est).toBe(30000.5);
    expect(estimerPlafond(p, '100000').est).toBe(72090);
    expect(estimerPlafond(p, '').est).toBe(0);
    expect(estimerPlafond(profil({ annee: 2024 }), '1').smicAn).toBe(21203.04);
    expect(estimerPlafond(profil({ annee: 2031 }), '1').plafondHaut).toBe(72090);
    expect(estimerPlafond(profil({ annee: 0 }), '1', new Date(2023, 4, 1)).plafondHaut).toBe(65988);
  });

  it('estimates the first-year pension from the SAMB capped at the PASS', () => {
    expect(estimerPension(profil({ cat: 'CAT 1', dateReco: '2024-05-02' }), '24000')).toEqual({ mens: 600, taux: 0.3, pass: 46368 });
    expect(estimerPension(profil({ cat: 'CAT 2', annee: 2026 }), '60000')).toEqual({ mens: 2002.5, taux: 0.5, pass: 48060 });
    expect(estimerPension(profil(), 'rien').mens).toBe(0);
  });
});

describe('periods', () => {
  const periodes = [
    { id: 's1', debut: '2020-01', fin: '2025-03', cat: 'CAT 1', smc: '21000', smab: '20000' },
    { id: 's2', debut: '2025-04', fin: '2025-08', cat: 'Sans invalidité', smc: '', smab: '' },
    { id: 's3', debut: '2025-09', fin: null, cat: 'CAT 2', smc: '', smab: '' },
  ];
  const p = profil({ smc: '22000', smab: '19000', situationPeriodes: periodes });

  it('gives the period containing the current month, else the latest one', () => {
    expect(periodeEnVigueur(periodes, p, new Date(2025, 5, 1))).toEqual({ cat: 'Sans invalidité', smc: '22000', smab: '19000' });
    expect(periodeEnVigueur(periodes, p, new Date(2024, 0, 1))).toEqual({ cat: 'CAT 1', smc: '21000', smab: '20000' });
    expect(periodeEnVigueur(periodes.slice(0, 2), p, new Date(2026, 0, 1)).cat).toBe('Sans invalidité');
    expect(periodeEnVigueur([], profil({ cat: 'CAT 3', smc: '1' }), MAINTENANT)).toEqual({ cat: 'CAT 3', smc: '1', smab: '' });
  });

  it.each([
    [2019, 11, undefined, true],
    [2020, 0, 'CAT 1', false],
    [2025, 3, 'Sans invalidité', true],
    [2025, 8, 'CAT 2', false],
    [2030, 0, 'CAT 2', false],
  ])('%d-%d is %s', (annee, mois, cat, hors) => {
    expect(categorieDuMois(p, annee, mois)).toBe(cat);
    expect(horsInvalidite(p, annee, mois)).toBe(hors);
  });

  it('follows a new profile record after an update', () => {
    const avant = profil({ situationPeriodes: [{ debut: '2026-06', fin: null, cat: 'CAT 1' }] });
    expect(horsInvalidite(avant, 2026, 0)).toBe(true);
    const apres = { ...avant, situationPeriodes: [{ debut: '2025-06', fin: null, cat: 'CAT 3' }] };
    expect(horsInvalidite(apres, 2026, 0)).toBe(false);
    expect(categorieDuMois(apres, 2026, 0)).toBe('CAT 3');
    expect(horsInvalidite(avant, 2026, 0)).toBe(true);
  });

  it('reads a profile without periods as one running period from the recognition month', () => {
    const p2 = profil({ cat: 'CAT 2', dateReco: '2024-03-15' });
    expect(categorieDuMois(p2, 2024, 1)).toBeUndefined();
    expect(horsInvalidite(p2, 2024, 1)).toBe(true);
    expect(categorieDuMois(p2, 2024, 2)).toBe('CAT 2');
    expect(categorieDuMois(profil({ cat: 'CAT 1' }), 1990, 0)).toBe('CAT 1');
  });
});

describe('mensualitesAVenir', () => {
  // Payments of January, February and March 2027, read on December 2025 – November 2026,
  // January – December 2026 and February 2026 – January 2027.
  const base = (p: Profil = {}) => profil({ smc: '22000', annee: 2026, pensionMensuelle: '900', ...p });
  const deuxMille = mensuel('salaire', 2000, 2026, DOUZE);
  const pause = [
    { debut: '2020-01', fin: '2026-05', cat: 'CAT 1' },
    { debut: '2026-06', fin: '2026-08', cat: 'Sans invalidité' },
    { debut: '2026-09', fin: null, cat: 'CAT 1' },
  ];
  type Attendu = [total: number, seuil: number, depassement: number, reduction: number, pension: number];

  it.each<[string, Ecriture[], Profil, Attendu[]]>([
    ['2 000 € a month from January 2026 against 22 000 €', deuxMille, base(), [
      [22000, 22000, 0, 0, 900],
      [24000, 22000, 2000, 83.33, 816.67],
      [22000, 22000, 0, 0, 900],
    ]],
    // June–August count nothing and carry no ceiling; the runs on either side of the pause are
    // judged on their own. January: December–May 10 000 against 11 000, September–November
    // 6 000 against 5 500. February: January–May 10 000 against 9 166.67, September–December
    // 8 000 against 7 333.33. March: February–May 8 000 against 7 333.33, September–January
    // 8 000 against 9 166.67.
    ['a pause inside the window', deuxMille, base({ situationPeriodes: pause }), [
      [16000, 16500, 500, 20.83, 879.17],
      [18000, 16500, 1500, 62.5, 837.5],
      [16000, 16500, 666.67, 27.78, 872.22],
    ]],
    // December 2025 keeps the 2025 ceiling (20 000 ÷ 12); January – November 2026 count
    // 22 000 against 22 000 × 11 ÷ 12 = 20 166.67.
    ['a ceiling change inside the window', deuxMille, base({ plafonds: [{ annee: 2025, smc: '20000' }] }), [
      [22000, 21833.33, 1833.33, 76.39, 823.61],
      [24000, 22000, 2000, 83.33, 816.67],
      [22000, 22000, 0, 0, 900],
    ]],
    ['an empty journal', [], base(), [
      [0, 22000, 0, 0, 900], [0, 22000, 0, 0, 900], [0, 22000, 0, 0, 900],
    ]],
    ['no ceiling entered', deuxMille, base({ smc: '' }), [
      [22000, 0, 0, 0, 900], [24000, 0, 0, 0, 900], [22000, 0, 0, 0, 900],
    ]],
    ['no monthly pension known', deuxMille, base({ pensionMensuelle: '' }), [
      [22000, 22000, 0, 0, 0], [24000, 22000, 2000, 83.33, 0], [22000, 22000, 0, 0, 0],
    ]],
    ['a reduction larger than the pension', mensuel('salaire', 10000, 2026, DOUZE), base({ pensionMensuelle: '1 000,50' }), [
      [110000, 22000, 88000, 3666.67, 0], [120000, 22000, 98000, 4083.33, 0], [110000, 22000, 88000, 3666.67, 0],
    ]],
    ['a simulated income next month', [...deuxMille, { sourceKey: 'salaire', montantBrut: 3000, annee: 2027, mois: 0, _hypo: true }], base(), [
      [22000, 22000, 0, 0, 900], [24000, 22000, 2000, 83.33, 816.67], [25000, 22000, 3000, 125, 775],
    ]],
  ])('%s', (_cas, journal, p, attendus) => {
    const m = mensualitesAVenir(journal, p, MAINTENANT, 3);
    expect(m.map((x) => [x.annee, x.mois])).toEqual([[2027, 0], [2027, 1], [2027, 2]]);
    expect(m.map((x) => [x.total, x.seuil, x.depassement, x.reduction, x.pension])).toEqual(attendus);
  });

  it('reads, for each payment, the twelve months from the 13th to the 2nd month before it', () => {
    const m = mensualitesAVenir([], base(), MAINTENANT, 3);
    expect(m.map((x) => [x.debut, x.fin])).toEqual([
      [{ annee: 2025, mois: 11 }, { annee: 2026, mois: 10 }],
      [{ annee: 2026, mois: 0 }, { annee: 2026, mois: 11 }],
      [{ annee: 2026, mois: 1 }, { annee: 2027, mois: 0 }],
    ]);
    expect(mensualitesAVenir([], base(), new Date(2027, 0, 31), 1)[0]).toMatchObject({
      annee: 2027, mois: 1, debut: { annee: 2026, mois: 0 }, fin: { annee: 2026, mois: 11 },
    });
  });

  it('agrees with the rolling evaluation of the window ending at the 2nd month before each payment', () => {
    const journal = [
      ...mensuel('salaire', 1900, 2025, [3, 4, 5, 6, 7, 8, 9, 10, 11]),
      ...mensuel('activite', 2500, 2026, DOUZE, { regime: 'Services (BIC)' }),
      ...mensuel('rente_prev', 400, 2026, DOUZE),
    ];
    const p = base({ situationPeriodes: pause, plafonds: [{ annee: 2025, smc: '19000' }] });
    const debutMai = new Date(2026, 4, 2);
    for (const m of mensualitesAVenir(journal, p, debutMai, 14)) {
      const g = evaluerGlissant(journal, p, new Date(m.fin.annee, m.fin.mois, 15));
      expect([m.total, m.seuil, m.depassement, m.reduction]).toEqual([g.total, g.seuil, g.depassement, g.reduction]);
    }
  });

  it('pays no pension for a month outside invalidity', () => {
    const m = mensualitesAVenir(deuxMille, base({ situationPeriodes: pause }), new Date(2026, 4, 20), 5);
    expect(m.map((x) => [x.mois, x.pension])).toEqual([[5, 0], [6, 0], [7, 0], [8, 900], [9, 900]]);
  });

  it('gives nothing for a pension of independent origin, whose payments are judged on other figures', () => {
    expect(mensualitesAVenir(deuxMille, base({ pensionOrigine: 'independant' }), MAINTENANT, 3)).toEqual([]);
  });

  it.each([[0, 0], [5, 5], [2.7, 2], [-1, 0], [NaN, 0]])('asked for %d payments gives %d', (n, longueur) => {
    expect(mensualitesAVenir(deuxMille, base(), MAINTENANT, n)).toHaveLength(longueur);
  });
});
