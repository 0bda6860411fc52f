import { describe, expect, it } from 'vitest';
import {
  ESPACE_GROUPE, PALETTE_ACTIVITES, adresseSite, ajouterActivite, ajouterLigneHistorique, ajouterPeriode,
  anneePlafondPerimee, appliquerEstimationPlafond, avecPeriodes, cadrageLogo, filtrerDepartement,
  filtrerJour, filtrerTailleFoyer, finPoseeSurDerniere, historiqueRecentDAbord, lienCarte, normaliser,
  pensionAnnuelleAffichee, pensionMensuelleDepuisAnnuelle, periodesDuProfil, rangerAnnee, saisirPlafond,
  tailleFoyerEnCours, tailleFoyerQuittee, texteTailleFoyer, typeQuiVerse, typesOrganismesProposes,
  type LignePlafond, type PeriodeSituation, type Profil,
} from './index';

const MAINTENANT = new Date(2026, 11, 14);
const G = ESPACE_GROUPE;

describe('rangerAnnee', () => {
  const cas: Array<[string, Profil, number | undefined, LignePlafond[], number]> = [
    ['a row of the year already there is replaced, leaving one',
      { annee: 2025, smc: '21 000', smab: '19 500', plafonds: [{ annee: 2024, smc: '20 000', smab: '' }, { annee: 2025, smc: '20 500', smab: '1' }] },
      undefined,
      [{ annee: 2024, smc: '20 000', smab: '' }, { annee: 2025, smc: '21 000', smab: '19 500' }], 2026],
    ['rows end sorted by year, the absent SAMB filed empty',
      { annee: 2024, smc: '20000', plafonds: [{ annee: 2022, smc: '18000' }, { annee: 2019, smc: '15000' }] },
      2026,
      [{ annee: 2019, smc: '15000' }, { annee: 2022, smc: '18000' }, { annee: 2024, smc: '20000', smab: '' }], 2026],
    ['a zero ceiling is not filed and the history row of that year is kept',
      { annee: 2025, smc: '0', plafonds: [{ annee: 2025, smc: '20 500', smab: '' }] },
      2026,
      [{ annee: 2025, smc: '20 500', smab: '' }], 2026],
    ['an empty ceiling is not filed',
      { annee: 2025, smc: '', plafonds: [] },
      2026, [], 2026],
    ['year 0 counts as the current year, so it is filed under it',
      { annee: 0, smc: '22 200', smab: '', plafonds: [] },
      2027,
      [{ annee: 2026, smc: '22 200', smab: '' }], 2027],
  ];
  it.each(cas)('%s', (_, p, vers, lignes, annee) => {
    const r = rangerAnnee(p, vers, MAINTENANT);
    expect(r.plafonds).toEqual(lignes);
    expect(r.annee).toBe(annee);
    expect(r.smc).toBe(p.smc);
    expect(r.smab).toBe(p.smab);
  });

  it('leaves a profile already on that year untouched', () => {
    for (const p of [{ annee: 2026, smc: '21000' }, { annee: 0, smc: '21000' }, { annee: 'x' as unknown as number, smc: '1' }]) {
      expect(rangerAnnee(p, undefined, MAINTENANT)).toBe(p);
    }
  });

  it('never changes its argument', () => {
    const p: Profil = { annee: 2025, smc: '21000', plafonds: [{ annee: 2025, smc: '1' }] };
    const copie = structuredClone(p);
    rangerAnnee(p, 2026, MAINTENANT);
    expect(p).toEqual(copie);
  });
});

describe('anneePlafondPerimee', () => {
  it.each([
    [{ annee: 2025, smc: '21000' }, 2025],
    [{ annee: 2026, smc: '21000' }, null],
    [{ annee: 2025, smc: '  ' }, null],
    [{ annee: 0, smc: '21000' }, null],
  ] as Array<[Profil, number | null]>)('%o → %s', (p, attendu) => {
    expect(anneePlafondPerimee(p, MAINTENANT)).toBe(attendu);
  });
});

describe('ceiling history', () => {
  it('adds the year after the latest row, prefilled with the profile figures', () => {
    const p: Profil = { smc: '22 000', smab: '20 000', plafonds: [{ annee: 2025, smc: '1' }, { annee: 2023, smc: '2' }] };
    expect(ajouterLigneHistorique(p, MAINTENANT).plafonds?.at(-1)).toEqual({ annee: 2026, smc: '22 000', smab: '20 000' });
    expect(ajouterLigneHistorique({ smc: '' }, MAINTENANT).plafonds).toEqual([{ annee: 2026, smc: '', smab: '' }]);
  });

  it('shows the newest year first without reordering the stored rows', () => {
    const plafonds = [{ annee: 2023 }, { annee: 2025 }, { annee: 2024 }];
    expect(historiqueRecentDAbord({ plafonds }).map((l) => l.annee)).toEqual([2025, 2024, 2023]);
    expect(plafonds.map((l) => l.annee)).toEqual([2023, 2025, 2024]);
  });
});

describe('pension yearly and monthly', () => {
  it.each([
    ['6300', '525'],
    ['6 301', '525.08'],
    [`6${G}300,00`, '525'],
    ['6300.06', '525.01'],
    ['0', ''],
    ['0,05', ''],
    ['-120', ''],
    ['', ''],
    ['beaucoup', ''],
  ])('typing %s a year stores %s a month', (annuelle, mensuelle) => {
    expect(pensionMensuelleDepuisAnnuelle(annuelle)).toBe(mensuelle);
  });

  it.each([
    ['525', `6${G}300`],
    ['525.08', `6${G}300,96`],
    ['525,5', `6${G}306`],
    ['', ''],
    ['n/a', ''],
  ])('a monthly %s shows %s a year', (mensuelle, annuelle) => {
    expect(pensionAnnuelleAffichee(mensuelle)).toBe(annuelle);
  });
});

describe('household size', () => {
  it.each([
    ['2', 2, 2],
    ['1,25', 1.25, 1.25],
    ['0', 1, 1],
    ['', null, 1],
    ['.', null, 1],
  ] as Array<[string, number | null, number]>)('%s: %s while typing, %s when left', (saisie, enCours, quittee) => {
    expect(tailleFoyerEnCours(saisie)).toBe(enCours);
    expect(tailleFoyerQuittee(saisie)).toBe(quittee);
  });

  it('keeps only digits and decimal marks, and shows a decimal comma', () => {
    expect(filtrerTailleFoyer('a2,5 pers.')).toBe('2,5.');
    expect(texteTailleFoyer(1.25)).toBe('1,25');
    expect(texteTailleFoyer(undefined)).toBe('1');
  });
});

describe('invalidity periods', () => {
  it('seeds one running period from the profile when none is stored', () => {
    const p: Profil = { dateReco: '2019-04-12', cat: 'CAT 2', smc: '21000', smab: '19000', situationPeriodes: [] };
    expect(periodesDuProfil(p)).toEqual([{ id: 'seed', debut: '2019-04', fin: null, cat: 'CAT 2', smc: '21000', smab: '19000' }]);
    const stockees = [{ id: 'p1', debut: '2020-01', fin: null, cat: 'CAT 1' }];
    expect(periodesDuProfil({ situationPeriodes: stockees })).toEqual(stockees);
  });

  it('adding a period closes every running one at the previous month', () => {
    const periodes: PeriodeSituation[] = [
      { id: 'a', debut: '2018-01', fin: null, cat: 'CAT 1' },
      { id: 'b', debut: '2019-01', fin: '2020-06', cat: 'Sans invalidité' },
      { id: 'c', debut: '2021-03', fin: '', cat: 'CAT 2' },
    ];
    const r = ajouterPeriode(periodes, MAINTENANT);
    expect(r.map((p) => p.fin)).toEqual(['2026-11', '2020-06', '2026-11', null]);
    expect(r[3]).toEqual({ id: `p${MAINTENANT.getTime()}`, debut: '2026-12', fin: null, cat: 'CAT 2' });
    expect(periodes[0].fin).toBeNull();
  });

  it('a first period added in January closes the others in December; an empty list starts in CAT 1', () => {
    const janvier = new Date(2027, 0, 3);
    const r = ajouterPeriode([{ id: 'a', debut: '2020-01', fin: null }], janvier);
    expect(r[0].fin).toBe('2026-12');
    expect(ajouterPeriode([], janvier)[0]).toMatchObject({ debut: '2027-01', fin: null, cat: 'CAT 1' });
  });

  it('the profile category follows the period in force', () => {
    const p = normaliser({ profil: { cat: 'CAT 1' } }).profil;
    const periodes = [
      { id: 'a', debut: '2018-01', fin: '2026-05', cat: 'CAT 2' },
      { id: 'b', debut: '2026-06', fin: null, cat: 'Sans invalidité' },
    ];
    const r = avecPeriodes(p, periodes, MAINTENANT);
    expect(r.cat).toBe('Sans invalidité');
    expect(r.situationPeriodes).toBe(periodes);
  });

  it.each([
    ['end set on the last running period', 1, '2026-03', true],
    ['end set on an earlier period', 0, '2026-03', false],
    ['end cleared', 1, null, false],
  ] as Array<[string, number, string | null, boolean]>)('%s', (_, i, fin, attendu) => {
    const avant = [{ debut: '2018-01', fin: null }, { debut: '2020-01', fin: null }];
    expect(finPoseeSurDerniere(avant, i, fin)).toBe(attendu);
  });

  it('an end changed on a last period that already had one asks nothing', () => {
    expect(finPoseeSurDerniere([{ debut: '2020-01', fin: '2025-01' }], 0, '2025-06')).toBe(false);
  });
});

describe('ceiling typed or estimated', () => {
  it('a typed ceiling is no longer an estimate', () => {
    const r = saisirPlafond({ smc: '20000', smcEstime: true, annee: 2026 }, '21 000');
    expect(r).toEqual({ smc: '21 000', annee: 2026 });
  });

  it.each([
    [0, 2026],
    [2024, 2024],
    [undefined, 2026],
  ])('an estimate on a profile of year %s keeps or gets year %s', (annee, attendu) => {
    const r = appliquerEstimationPlafond({ annee, smc: '' } as Profil, 21345.6, MAINTENANT);
    expect(r).toMatchObject({ smc: '21345.6', smcEstime: true, annee: attendu });
  });
});

describe('activities and organisations', () => {
  it('a new activity takes the palette colour of its rank, round the seven colours', () => {
    let p: Profil = { activites: [] };
    for (let i = 0; i < 8; i++) p = ajouterActivite(p);
    expect(p.activites?.map((a) => a.couleur)).toEqual([...PALETTE_ACTIVITES, PALETTE_ACTIVITES[0]]);
    expect(p.activites?.[0]).toEqual({ alias: '', regime: 'Services (BIC)', couleur: PALETTE_ACTIVITES[0] });
  });

  it('offers URSSAF only to the self-employed or to a card already of that type', () => {
    expect(typesOrganismesProposes({ srcIndep: false })).not.toContain('URSSAF');
    expect(typesOrganismesProposes({ srcIndep: true })).toContain('URSSAF');
    expect(typesOrganismesProposes({}, 'URSSAF')).toContain('URSSAF');
    expect(typesOrganismesProposes({}).at(-1)).toBe('Autre');
  });

  it.each([['CPAM / CRAMIF', true], ['Autre', true], ['URSSAF', false], ['Assistante sociale', false], ['Auxiliaire de vie', false]])(
    '%s can pay: %s', (type, attendu) => expect(typeQuiVerse(type)).toBe(attendu),
  );

  it.each([['75', '75'], ['2a', '2A'], ['9745', '974'], ['x1b-', '1B'], ['C', '']])('département %s → %s', (s, r) => {
    expect(filtrerDepartement(s)).toBe(r);
  });

  it.each([['5', '5'], ['05', '5'], ['0', ''], ['45', '31'], ['123', '12'], ['1x', '1'], ['', '']])('day %s → %s', (s, r) => {
    expect(filtrerJour(s)).toBe(r);
  });

  it.each([
    ['ameli.fr', 'https://ameli.fr'],
    ['  www.ameli.fr/assure ', 'https://www.ameli.fr/assure'],
    ['http://exemple.fr', 'http://exemple.fr'],
    ['HTTPS://EXEMPLE.FR', 'HTTPS://EXEMPLE.FR'],
    ['localhost:8080', 'https://localhost:8080'],
    ['javascript:alert(1)', null],
    ['file:///etc/passwd', null],
    ['', null],
  ])('site %s opens %s', (s, r) => {
    expect(adresseSite(s)).toBe(r);
  });

  it('searches an address on a map, encoded', () => {
    expect(lienCarte(' 12 rue de la Paix,\n75002 Paris ')).toBe(
      'https://www.openstreetmap.org/search?query=12%20rue%20de%20la%20Paix%2C%2075002%20Paris',
    );
    expect(lienCarte('  ')).toBeNull();
  });
});

describe('cadrageLogo', () => {
  it.each([
    [128, 64, { x: 0, y: 16, largeur: 64, hauteur: 32 }],
    [10, 40, { x: 24, y: 0, largeur: 16, hauteur: 64 }],
    [32, 32, { x: 0, y: 0, largeur: 64, hauteur: 64 }],
    [0, 40, null],
    [NaN, 40, null],
  ])('%s × %s', (l, h, attendu) => {
    expect(cadrageLogo(l, h)).toEqual(attendu);
  });
});
