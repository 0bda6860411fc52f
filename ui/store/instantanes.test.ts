import type { Dossier } from '../model';
import { creerDossier, majJournal, profilParDefaut } from '../model';
import { dossierRealiste } from '../../tests/support/fixtures';
import { Magasin } from './magasin';
import {
  derniereInstantane,
  estDossierVide,
  lireInstantane,
  lireInstantanes,
  supprimerInstantanes,
  tenterInstantane,
} from './instantanes';
import { stockageMemoire, type StockageMemoire } from '../../tests/support/stockage-memoire';

let s: StockageMemoire;
let m: Magasin;
beforeEach(() => {
  s = stockageMemoire();
  m = new Magasin(s);
});

const T0 = 1_770_000_000_000;
const MIN = 60_000;
const base = () => dossierRealiste(3, 5);
const change = (d: Dossier, i: number) => ({ ...d, revision: i }) as Dossier;

describe('taking snapshots', () => {
  it('two changes within five minutes give one snapshot; after five minutes, another', () => {
    const d = base();
    expect(tenterInstantane(m, d, T0)).toBe(true);
    expect(tenterInstantane(m, change(d, 1), T0 + 4 * MIN)).toBe(false);
    expect(tenterInstantane(m, change(d, 2), T0 + 5 * MIN)).toBe(true);
    expect(lireInstantanes(m, d.id!).map((e) => e.temps)).toEqual([T0 + 5 * MIN, T0]);
  });

  it('a content equal to the latest snapshot is not taken again', () => {
    const d = base();
    tenterInstantane(m, d, T0);
    expect(tenterInstantane(m, { ...d }, T0 + 10 * MIN)).toBe(false);
    expect(lireInstantanes(m, d.id!)).toHaveLength(1);
  });

  it('keeps the 12 newest', () => {
    const d = base();
    for (let i = 0; i < 13; i++) expect(tenterInstantane(m, change(d, i), T0 + i * 6 * MIN)).toBe(true);
    const liste = lireInstantanes(m, d.id!);
    expect(liste).toHaveLength(12);
    expect(liste[11].temps).toBe(T0 + 6 * MIN);
    expect(derniereInstantane(m, d.id!)).toBe(T0 + 12 * 6 * MIN);
  });

  it.each<[string, () => Dossier | null]>([
    ['a demo', () => ({ ...base(), demo: true }) as Dossier],
    ['no id', () => ({ ...base(), id: undefined }) as Dossier],
    ['nothing', () => null],
    ['a new empty case file', () => creerDossier(profilParDefaut())],
  ])('none of %s', (_c, fabrique) => {
    expect(tenterInstantane(m, fabrique(), T0)).toBe(false);
    expect(s.contenu()).toEqual({});
  });

  it('a full store gives false and nothing else', () => {
    const d = base();
    s.quotaOctets = 10;
    expect(tenterInstantane(m, d, T0)).toBe(false);
    expect(s.contenu()).toEqual({});
  });
});

describe('empty case file', () => {
  const vide = creerDossier(profilParDefaut());
  it.each<[string, Dossier, boolean]>([
    ['fresh', vide, true],
    ['spaces only in a name', { ...vide, profil: { ...vide.profil, nom: '   ' } }, true],
    ['a first name', { ...vide, profil: { ...vide.profil, prenom: 'A' } }, false],
    ['a ceiling in the history', { ...vide, profil: { ...vide.profil, plafonds: [{ annee: 2025, smc: '1', smab: '' }] } }, false],
    ['one entry', majJournal(vide, () => [{ id: 1, sourceKey: 'salaire', montantBrut: 1, mois: 0 }]), false],
    ['an old category history', { ...vide, categorie_historique: [{}] }, false],
  ])('%s → %s', (_c, d, attendu) => {
    expect(estDossierVide(d)).toBe(attendu);
  });
});

describe('listing, reading, deleting', () => {
  it('ignores keys whose time is not a number and other case files', () => {
    const d = base();
    tenterInstantane(m, d, T0);
    s.setItem(`orvane:snap:${d.id}:abc`, '{}');
    s.setItem(`orvane:snap:${d.id}x:5`, '{}');
    expect(lireInstantanes(m, d.id!).map((e) => e.cle)).toEqual([`orvane:snap:${d.id}:${T0}`]);
    expect(lireInstantanes(m, d.id!)[0].iso).toBe(new Date(T0).toISOString());
    expect(lireInstantanes(m, '')).toEqual([]);
  });

  it('a snapshot that is not JSON reads as nothing', () => {
    s.setItem('orvane:snap:a:1', '{nope');
    expect(lireInstantane(m, 'orvane:snap:a:1')).toBeNull();
    expect(lireInstantane(m, 'orvane:snap:a:2')).toBeNull();
  });

  it('deletes every snapshot of one case file only', () => {
    const a = base();
    const b = { ...dossierRealiste(3, 9), id: 'other' } as Dossier;
    tenterInstantane(m, a, T0);
    tenterInstantane(m, b, T0);
    supprimerInstantanes(m, a.id!);
    expect(lireInstantanes(m, a.id!)).toEqual([]);
    expect(lireInstantanes(m, 'other')).toHaveLength(1);
  });

  it('a failing store lists nothing', () => {
    tenterInstantane(m, base(), T0);
    s.echouer = true;
    expect(lireInstantanes(m, base().id!)).toEqual([]);
  });
});
