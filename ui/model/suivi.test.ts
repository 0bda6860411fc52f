import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { ajouterNote, elementsCalendrier, modifierNote, normaliser, supprimerNote, texteDateLocale, type Profil } from './index';

// A zone ahead of UTC, where the local day starts before the UTC one. Each test file runs in
// its own process, so the zone set here stays in this file.
const zoneAvant = process.env.TZ;
beforeAll(() => {
  process.env.TZ = 'Europe/Paris';
});
afterAll(() => {
  if (zoneAvant === undefined) delete process.env.TZ;
  else process.env.TZ = zoneAvant;
});

describe('follow-up notes', () => {
  it('a note created at 00:30 in Paris carries the local day, not the UTC one still running', () => {
    const minuitTrente = new Date(Date.UTC(2026, 2, 14, 23, 30));
    expect(minuitTrente.toISOString().slice(0, 10)).toBe('2026-03-14');
    const p = ajouterNote({ suiviSocial: [{ id: 'sn1', date: '2026-01-10', auteur: 'A', texte: 'T' }] }, minuitTrente);
    expect(p.suiviSocial).toEqual([
      { id: `sn${minuitTrente.getTime()}`, date: '2026-03-15', auteur: '', texte: '' },
      { id: 'sn1', date: '2026-01-10', auteur: 'A', texte: 'T' },
    ]);
  });

  it('edits one note by id and deletes it, keeping unknown fields and the others', () => {
    const p: Profil = { suiviSocial: [{ id: 'sn1', texte: 'a', futur: 1 }, { id: 'sn2', texte: 'b' }] };
    const p1 = modifierNote(p, 'sn1', { texte: 'a2', auteur: 'Mme Martin' });
    expect(p1.suiviSocial).toEqual([{ id: 'sn1', texte: 'a2', auteur: 'Mme Martin', futur: 1 }, { id: 'sn2', texte: 'b' }]);
    expect(supprimerNote(p1, 'sn1').suiviSocial).toEqual([{ id: 'sn2', texte: 'b' }]);
    expect(p.suiviSocial![0]).toEqual({ id: 'sn1', texte: 'a', futur: 1 });
  });

  it('starts a list on a profile that has none', () => {
    expect(ajouterNote({}, new Date(2026, 5, 1, 10)).suiviSocial).toHaveLength(1);
  });
});

describe('calendar days across a clock change', () => {
  it('counts whole days to an item beyond the spring change, and keys it by its local day', () => {
    // 29 March 2026 has 23 hours in Paris.
    const d = normaliser({ profil: { organismes: [], rdvPerso: [{ id: 'r', titre: 'X', date: '2026-04-02' }] } });
    const [e] = elementsCalendrier(d, false, new Date(2026, 2, 27, 23, 50)).filter((x) => x.id === 'r');
    expect([e.jours, e.cle, texteDateLocale(e.date)]).toEqual([6, 'r@2026-04-02', '2026-04-02']);
  });
});
