import { describe, expect, it } from 'vitest';
import { SOURCES_DOCUMENT, TYPES_DOCUMENT } from '../../model';
import { fr } from '../../i18n/tables';
import { libellePeriode, libelleSource, libelleType } from './libelles';

describe('document labels in French', () => {
  it('every stored type and standard source reads as itself', () => {
    expect(TYPES_DOCUMENT.map(libelleType)).toEqual(TYPES_DOCUMENT);
    expect(SOURCES_DOCUMENT.map(libelleSource)).toEqual(SOURCES_DOCUMENT);
  });

  it('values outside the lists are shown as stored', () => {
    expect(libelleType('Facture')).toBe('Facture');
    expect(libelleSource('Malakoff Humanis')).toBe('Malakoff Humanis');
  });

  it('a period reads as month and year, "année" and the year, or nothing', () => {
    const noms = fr.mois;
    expect(libellePeriode({ periode: { annee: '2025', mois: 'février' } }, noms)).toBe('février 2025');
    expect(libellePeriode({ periode: { annee: '2025', mois: '' } }, noms)).toBe('année 2025');
    expect(libellePeriode({ periode: { annee: '', mois: '' } }, noms)).toBe('');
    expect(libellePeriode({}, noms)).toBe('');
  });
});
