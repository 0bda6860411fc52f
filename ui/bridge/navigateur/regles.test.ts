// The browser host's naming rules against the table of cases the desktop runs too
// (tests/native/vault_rules_table_test.cpp): a vault or a backup folder written by one must read
// the same in the other.
import table from '../../../tests/fixtures/regles-coffre.json';
import { assainirSegment, echapperJson, estNomTemporaire, generationsASupprimer, nomCandidat, separerExtension } from './regles';

describe('the vault rules shared with the desktop', () => {
  it.each(table.segments)('safe segment of %j is %j', (texte, attendu) => {
    expect(assainirSegment(texte)).toBe(attendu);
  });

  it.each(table.extensions)('%j splits into %j and %j', (nom, radical, extension) => {
    expect(separerExtension(nom)).toEqual({ radical, extension });
  });

  it.each(table.candidats)('candidate of %j number %i is %j', (voulu, n, attendu) => {
    expect(nomCandidat(voulu as string, n as number)).toBe(attendu);
  });

  it.each(table.temporaires)('%j is an unfinished write: %s', (nom, attendu) => {
    expect(estNomTemporaire(nom as string)).toBe(attendu);
  });

  it.each(table.json)('marker text of %j is %j', (texte, attendu) => {
    expect(echapperJson(texte)).toBe(attendu);
  });

  it.each(table.generations.map((g) => [g.cas, g] as const))('pruning: %s', (_cas, g) => {
    expect(generationsASupprimer(g.noms, g.prefixe, g.recentes, g.jours)).toEqual(g.supprimes);
  });
});
