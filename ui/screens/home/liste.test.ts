import { describe, expect, it } from 'vitest';
import { creerDossier, profilParDefaut, type Dossier, type Profil } from '../../model';
import { construireDemo } from '../../model/demo';
import { avatar, compter, correspond, filtrer, ligneNom, ligneSituation, situationDossier } from './liste';

const avec = (p: Partial<Profil>, demo = false): Dossier => ({ ...creerDossier({ ...profilParDefaut(), ...p }), demo });

describe('search', () => {
  const d = avec({ prenom: 'Amel', nom: 'DAHMANI', naissance: '1972-07-03', refDossier: 'matricule 04587', cat: 'CAT 2', caisse: 'CRAMIF' });
  it.each([
    ['04587', true],
    ['1972-07', true],
    ['amel dah', true],
    ['cramif', true],
    ['cat 2', true],
    ['03/07/1972', false],
    ['Karim', false],
    ['   ', true],
  ])('%j matches: %s', (q, attendu) => {
    expect(correspond(d, q)).toBe(attendu);
  });

  it.each([
    ['lefevre', true], ['LEFEVRE', true], ['Lefèvre', true], ['helene', true], ['HÉLÈNE', true], ['coeur', true], ['lefebvre', false],
  ])('ignores accents and case: %j matches LEFÈVRE Hélène Cœur: %s', (q, attendu) => {
    expect(correspond(avec({ prenom: 'Hélène', nom: 'LEFÈVRE', caisse: 'Cœur' }), q)).toBe(attendu);
  });

  it('keeps list order and includes demos', () => {
    const liste = [avec({ nom: 'B' }), avec({ nom: 'AB' }, true), avec({ nom: 'C' })];
    expect(filtrer(liste, 'b')).toEqual([0, 1]);
  });
});

describe('counters', () => {
  it('count real case files only, by status and missing ceiling', () => {
    const liste = [avec({ nom: 'A' }), avec({ nom: 'B' }), avec({ nom: 'C' }), avec({ nom: 'D' }), avec({ nom: 'E' }, true)];
    const statuts = [
      { pct: 80, statut: 'vigilance', aPlafond: true },
      { pct: 95, statut: 'alerte', aPlafond: true },
      { pct: 120, statut: 'depassement', aPlafond: true },
      { pct: 0, statut: 'ok', aPlafond: false },
      { pct: 150, statut: 'depassement', aPlafond: true },
    ] as const;
    expect(compter(liste, (d) => statuts[liste.indexOf(d)])).toEqual({ suivis: 4, proches: 2, depassement: 1, sansPlafond: 1 });
  });

  it('reads the status from the engine: a demo near the ceiling is in vigilance, an empty profile has no ceiling', () => {
    const maintenant = new Date(2026, 5, 15);
    const s = situationDossier(construireDemo(0, maintenant), maintenant);
    expect(s.aPlafond).toBe(true);
    expect(s.statut).toBe('vigilance');
    expect(situationDossier(avec({ nom: 'X' }), maintenant)).toMatchObject({ aPlafond: false });
  });
});

describe('card lines', () => {
  it.each([
    [{ prenom: 'Amel', nom: 'D.', naissance: '1972-07-03' }, { nom: 'Amel D.', naissance: '03/07/1972' }],
    [{ prenom: 'Amel', nom: 'D.', naissance: '1972-07' }, { nom: 'Amel D.', naissance: '' }],
    [{ prenom: '', nom: '' }, { nom: 'Sans nom', naissance: '' }],
  ])('name line of %j', (p, attendu) => {
    expect(ligneNom(avec(p))).toEqual(attendu);
  });

  it('adds the reference only when set', () => {
    expect(ligneSituation(avec({ cat: 'CAT 1', caisse: 'CPAM', refDossier: '' }))).toBe('CAT 1 · CPAM');
    expect(ligneSituation(avec({ cat: 'CAT 3', caisse: 'CRAMIF', refDossier: 'A12' }))).toBe('CAT 3 · CRAMIF · réf. A12');
  });

  it('picks the avatar colours by the letter code modulo 6', () => {
    // "A" is 65: 65 % 6 = 5 → the cyan pair; "B" 66 → 0 → the blue pair.
    expect(avatar(avec({ prenom: 'amel' }))).toEqual({ lettre: 'A', fond: '#ecfeff', texte: '#0891b2' });
    expect(avatar(avec({ prenom: '', nom: 'bernard' }))).toEqual({ lettre: 'B', fond: '#e8f0fe', texte: '#0071e3' });
    expect(avatar(avec({ prenom: '', nom: '' })).lettre).toBe('?');
  });
});
