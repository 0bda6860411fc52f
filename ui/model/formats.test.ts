import { describe, expect, it } from 'vitest';
import {
  dateValide, emailValide, formatArgent, formeNom, formeNomPropre, formeNss, formePrenoms, formeTelephone,
  nomAffiche, parseNombre, recuEcriture, brutEcriture, rsaDeAnnee, telephoneValide, texteNombreFr,
  defautMontant, filtreMontantPositif, MONTANT_MENSUEL_MAX, PLAFOND_ANNUEL_MAX,
} from './index';

const NNBSP = '\u202f';

describe('parseNombre', () => {
  it.each([
    ['1 234,56', 1234.56],
    [`1${NNBSP}234,5`, 1234.5],
    ['1\u00a0234', 1234],
    // With both marks the last one is the decimal mark, the other groups thousands.
    ['1.234,50', 1234.5],
    ['1,234.50', 1234.5],
    ['1.234.567,8', 1234567.8],
    ['12,5,3', 12.5],
    ['1.5', 1.5],
    ['99999999999999999999', 1e20],
    ['12 €', 12],
    ['-3,5', -3.5],
    ['2e3', 2000],
    [0, 0],
    [525.5, 525.5],
    ['0', 0],
  ] as const)('%j gives %d', (entree, attendu) => {
    expect(parseNombre(entree)).toBe(attendu);
  });

  it.each([['   '], [''], ['n/a'], [null], [undefined], ['€12'], [{}], [true]])('%j is not a number', (entree) => {
    expect(parseNombre(entree)).toBeNaN();
  });
});

describe('formatArgent', () => {
  it.each([
    [1234.5, false, `1${NNBSP}235 €`],
    [0.5, false, '1 €'],
    [NaN, false, '0 €'],
    [undefined, false, '0 €'],
    [1234, true, `1${NNBSP}234,00 €`],
    [1234.5, true, `1${NNBSP}234,50 €`],
    [1234567.891, true, `1${NNBSP}234${NNBSP}567,89 €`],
    [-1500, false, `-1${NNBSP}500 €`],
    [999, false, '999 €'],
  ])('%d (cents %s) gives %j', (montant, centimes, attendu) => {
    expect(formatArgent(montant, centimes)).toBe(attendu);
  });
});

describe('typed amounts', () => {
  it.each([
    ['', MONTANT_MENSUEL_MAX, null],
    ['0', MONTANT_MENSUEL_MAX, null],
    ['1 234,50', MONTANT_MENSUEL_MAX, null],
    ['10000000', MONTANT_MENSUEL_MAX, null],
    ['10000000,01', MONTANT_MENSUEL_MAX, 'tropGrand'],
    ['99999999999999999999', MONTANT_MENSUEL_MAX, 'tropGrand'],
    ['1e12', MONTANT_MENSUEL_MAX, 'tropGrand'],
    ['1000000', PLAFOND_ANNUEL_MAX, null],
    ['1000001', PLAFOND_ANNUEL_MAX, 'tropGrand'],
    ['-300', MONTANT_MENSUEL_MAX, 'negatif'],
    ['abc', MONTANT_MENSUEL_MAX, 'illisible'],
    ['€12', MONTANT_MENSUEL_MAX, 'illisible'],
    ['-', MONTANT_MENSUEL_MAX, 'illisible'],
  ] as const)('%j (at most %d) is %j', (texte, max, attendu) => {
    expect(defautMontant(texte, max)).toBe(attendu);
  });

  it.each([
    ['-300', '300'],
    ['1 234,5', '1 234,5'],
    ['12a€', '12'],
  ])('typing %j in a field that cannot be negative keeps %j', (texte, attendu) => {
    expect(filtreMontantPositif(texte)).toBe(attendu);
  });
});

describe('texteNombreFr', () => {
  it.each([
    ['22200', `22${NNBSP}200`],
    ['21876,456', `21${NNBSP}876,46`],
    ['525.5', '525,5'],
    ['1,005', '1,01'],
    [' n/a ', 'n/a'],
    ['', ''],
    ['1.234,50', `1${NNBSP}234,5`],
    ['1000000000000', `1${NNBSP}000${NNBSP}000${NNBSP}000${NNBSP}000`],
    // Too large to hold exactly: kept as typed, never turned into 0.
    ['99999999999999999999', '99999999999999999999'],
    ['1e19', '1e19'],
  ])('%j becomes %j', (entree, attendu) => {
    expect(texteNombreFr(entree)).toBe(attendu);
  });

  it('is stable once formatted', () => {
    const une = texteNombreFr('1234567,891');
    expect(texteNombreFr(une)).toBe(une);
  });
});

describe('name forms', () => {
  it.each([
    [formeNom, '  dupont   de la  rue ', 'DUPONT DE LA RUE'],
    [formePrenoms, 'jean-PIERRE   marie', 'Jean-Pierre Marie'],
    [formePrenoms, 'élodie', 'Élodie'],
    [formeNomPropre, 'cpam de SEINE-saint-denis', 'Cpam De Seine-Saint-Denis'],
    [formeNomPropre, 'CPAM de paris', 'CPAM De Paris'],
    [formeNomPropre, "caisse d'allocations l’ain A", "Caisse D'Allocations L’Ain A"],
    [formeNomPropre, 'URSSAF 93', 'URSSAF 93'],
  ])('%o(%j) = %j', (forme, entree, attendu) => {
    expect(forme(entree)).toBe(attendu);
  });
});

describe('social-security form', () => {
  it.each([
    ['168027511633254', '1 68 02 75 116 332 54'],
    ['1680275116332549999', '1 68 02 75 116 332 54'],
    ['1a68b02', '1 68 02'],
    ['1 68 0', '1 68 0'],
    ['', ''],
  ])('%j gives %j', (entree, attendu) => {
    expect(formeNss(entree)).toBe(attendu);
  });
});

describe('telephone', () => {
  it.each([
    ['+44 20 7946 0958', '+44 20 79 46 09 58'],
    ['36 46', '36 46'],
    ['0612457890', '06 12 45 78 90'],
    ['061245789', '06 12 45 78 9'],
    ['+33612457890', '+33 6 12 45 78 90'],
    ['+33 1.23.45.67.89', '+33 1 23 45 67 89'],
    ['   ', ''],
  ])('form of %j is %j', (entree, attendu) => {
    expect(formeTelephone(entree)).toBe(attendu);
  });

  it.each([
    ['36 46', true],
    ['123', false],
    ['+33 6 12 45 78 90', true],
    ['1234567890123456', false],
  ])('check of %j is %s', (entree, attendu) => {
    expect(telephoneValide(entree)).toBe(attendu);
  });
});

describe('e-mail and date checks', () => {
  it.each([
    ['  marie.dupont@example.org ', true],
    ['a@b.c', true],
    ['a@b', false],
    ['a b@c.d', false],
    ['a@@b.c', false],
    ['@b.c', false],
  ])('e-mail %j is %s', (entree, attendu) => {
    expect(emailValide(entree)).toBe(attendu);
  });

  const maintenant = new Date(2026, 5, 1);
  it.each([
    ['2020-02-29', true],
    ['2021-02-29', false],
    ['2020-13-01', false],
    ['1949-12-31', false],
    ['1950-01-01', true],
    ['2031-12-31', true],
    ['2032-01-01', false],
    ['2020-1-01', false],
    ['2020-01-01T00', false],
  ])('date %j is %s', (entree, attendu) => {
    expect(dateValide(entree, maintenant)).toBe(attendu);
  });
});

describe('entries and profile helpers', () => {
  it('reads the received amount: net above 0, else gross; legacy fields as fallback', () => {
    expect(recuEcriture({ montantBrut: 700, montantNet: 550 })).toBe(550);
    expect(recuEcriture({ montantBrut: 700, montantNet: 0 })).toBe(700);
    expect(recuEcriture({ montant: '1 200', net: '950,5' })).toBe(950.5);
    expect(recuEcriture({ montantBrut: 'abc' })).toBe(0);
    expect(brutEcriture({ montant: '12,5' })).toBe(12.5);
  });

  it('shows a display name or "Sans nom"', () => {
    expect(nomAffiche({ prenom: 'Léa', nom: 'G.' }, 'Sans nom')).toBe('Léa G.');
    expect(nomAffiche({ prenom: '', nom: 'DURAND' }, 'Sans nom')).toBe('DURAND');
    expect(nomAffiche({}, 'Sans nom')).toBe('Sans nom');
  });

  it('gives the RSA of the year, or of the latest year known', () => {
    expect(rsaDeAnnee(2026)).toBe(651.69);
    expect(rsaDeAnnee(2030)).toBe(651.69);
  });
});
