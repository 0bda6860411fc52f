import { describe, expect, it } from 'vitest';
import { dateInstantane, dateLocale, ligneDocuments, ligneResume } from './resumes';

const resume = (nb: number, nbDocs: number, dateModif?: string) => ({ nb, nbDocs, periode: 'Mars 2025 – Janvier 2026', dateModif });

describe('summary lines', () => {
  it.each([
    [0, ' saisie · Mars 2025 – Janvier 2026'],
    [1, ' saisie · Mars 2025 – Janvier 2026'],
    [2, ' saisies · Mars 2025 – Janvier 2026'],
  ])('%i entries', (nb, suite) => {
    expect(ligneResume(resume(nb, 0))).toEqual({ nb, suite });
  });

  it('names the documents and the modification date when it is known', () => {
    expect(ligneDocuments(resume(3, 1))).toBe('1 document');
    expect(ligneDocuments(resume(3, 4, '2026-03-05T13:07:09.123Z'))).toBe(`4 documents · modifié le ${dateLocale('2026-03-05T13:07:09.123Z')}`);
  });

  it('dates in French with the month in full, and unreadable dates as given', () => {
    const d = dateInstantane('2026-03-05T13:07:09.123Z');
    expect(d).toMatch(/^05 mars 2026/);
    expect(dateInstantane('pas une date')).toBe('pas une date');
    expect(dateLocale('n/a')).toBe('n/a');
  });
});
