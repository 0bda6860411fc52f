import { describe, expect, it } from 'vitest';
import {
  chercherHomonyme, compterRichesse, memeDossier, normaliser, plusPauvreQue, resume, trouverParId, verdictRecence,
  type Dossier, type Profil,
} from './index';
import { MOIS_FR } from './catalogue';

const TEXTES = { mois: MOIS_FR, aucuneSaisie: 'aucune saisie' };

const dossier = (champs: Record<string, unknown>, profil: Profil = {}): Dossier => ({ ...normaliser({ profil }), ...champs });

describe('resume', () => {
  it('spans the journal from its earliest to its latest month', () => {
    const d = dossier({
      journal: [
        { mois: 0, annee: 2026 }, { mois: 2, annee: 2025 }, { mois: 5, annee: 2025 }, { mois: 0, annee: 2026 },
      ],
      coffre: [{ id: 'doc_1' }],
      dateModif: '2026-01-01T00:00:00.000Z',
    });
    expect(resume(d, TEXTES)).toEqual({ nb: 4, periode: 'Mars 2025 – Janvier 2026', nbDocs: 1, dateModif: '2026-01-01T00:00:00.000Z' });
  });

  it('reads an empty journal and entries without a year', () => {
    expect(resume(dossier({}), TEXTES).periode).toBe('aucune saisie');
    expect(resume(dossier({ journal: [{ mois: 3 }, { mois: 1, annee: 2024 }] }), TEXTES).periode).toBe('Avril – Février 2024');
  });
});

describe('verdictRecence', () => {
  const a = (dateModif?: string, revision?: number) => dossier({ dateModif, revision });
  it.each([
    [a('2026-03-02T00:00:00.000Z'), a('2026-03-01T00:00:00.000Z'), 'fichier-plus-recent'],
    [a('2026-03-01T00:00:00.000Z'), a('2026-03-02T00:00:00.000Z'), 'cible-plus-recente'],
    [a('2026-03-01T00:00:00.000Z', 4), a('2026-03-01T00:00:00.000Z', 3), 'fichier-plus-recent'],
    [a('2026-03-01T00:00:00.000Z'), a('2026-03-01T00:00:00.000Z', 1), 'cible-plus-recente'],
    [a('2026-03-01T00:00:00.000Z', 2), a('2026-03-01T00:00:00.000Z', 2), 'egal'],
    [a(undefined), a('2026-03-01T00:00:00.000Z'), 'inconnu'],
    [a('pas une date'), a('2026-03-01T00:00:00.000Z'), 'inconnu'],
  ])('%#', (x, y, attendu) => {
    expect(verdictRecence(x, y)).toBe(attendu);
  });
});

describe('richness', () => {
  it('counts lists and key fields, absent lists as 0', () => {
    const d = dossier(
      { journal: [{}, {}], coffre: [{}], depenses: { modele: [{}], snapshots: { '2026-01': [], '2026-02': [] } } },
      { smc: '22000', nss: '  ', email: 'a@b.c', suiviSocial: [{}], plafonds: [{}, {}], contacts: [{}] },
    );
    expect(compterRichesse(d)).toEqual({
      saisies: 2, documents: 1, notes: 1, organismes: 2, activites: 0, periodes: 0, tropPercus: 0,
      plafonds: 2, contacts: 1, depenses: 1, budgetsMensuels: 2, champsCles: 2,
    });
  });

  it('is poorer when any count is smaller, even if others are larger', () => {
    const riche = dossier({ journal: [{}, {}] }, { tel: '01' });
    const plusDeSaisies = dossier({ journal: [{}, {}, {}] });
    expect(plusPauvreQue(plusDeSaisies, riche)).toBe(true);
    expect(plusPauvreQue(riche, riche)).toBe(false);
  });
});

describe('chercherHomonyme', () => {
  const personne = (id: string, p: Profil, extra: Record<string, unknown> = {}) =>
    dossier({ id, ...extra }, { nom: 'Dupont', prenom: 'Jean-Pierre', ...p });

  it.each([
    ['case, accents, hyphens, apostrophes and spaces', { nom: "  d'UPONT ", prenom: 'jéan  pierre' }, { nom: 'D’upont', prenom: 'Jean-Pierre' }, true],
    ['one birth date missing', { naissance: '1970-01-01' }, {}, true],
    ['different birth dates', { naissance: '1970-01-01' }, { naissance: '1971-01-01' }, false],
    ['different social-security numbers', { nss: '1 70 01' }, { nss: '2 70 01' }, false],
    ['same social-security digits written differently', { nss: '1 70 01' }, { nss: '17001' }, true],
    ['other first name', {}, { prenom: 'Paul' }, false],
  ])('%s', (_cas, a, b, homonyme) => {
    const e = personne('d_e', a);
    const liste = [personne('d_l', b)];
    expect(chercherHomonyme(e, liste)).toBe(homonyme ? liste[0] : undefined);
  });

  it('skips demonstrations, the case file itself, and needs both names', () => {
    const e = personne('d_e', {});
    expect(chercherHomonyme(e, [personne('d_x', {}, { demo: true }), personne('d_e', {})])).toBeUndefined();
    expect(chercherHomonyme(personne('d_e', { prenom: '' }), [personne('d_l', { prenom: '' })])).toBeUndefined();
    const sansId = dossier({}, { nom: 'Dupont', prenom: 'Jean-Pierre' });
    expect(chercherHomonyme(sansId, [e])).toBe(e);
  });
});

describe('same case file and find by id', () => {
  it('needs an id on both sides', () => {
    expect(memeDossier(dossier({ id: 'd_1' }), dossier({ id: 'd_1' }))).toBe(true);
    expect(memeDossier(dossier({}), dossier({}))).toBe(false);
    expect(memeDossier(dossier({ id: 'd_1' }), dossier({ id: 'd_2' }))).toBe(false);
  });

  it('finds the first real case file with the same id', () => {
    const demo = dossier({ id: 'd_1', demo: true });
    const reel = dossier({ id: 'd_1', libelle: 'vrai' });
    expect(trouverParId(dossier({ id: 'd_1' }), [demo, reel])).toBe(reel);
    expect(trouverParId(dossier({}), [dossier({})])).toBeUndefined();
  });
});
