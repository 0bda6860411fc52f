import type { Dossier } from '../model';
import { dossierRealiste } from '../../tests/support/fixtures';
import { Magasin, cleCoffre } from './magasin';
import { stockageMemoire, type StockageMemoire } from '../../tests/support/stockage-memoire';

let s: StockageMemoire;
let m: Magasin;
beforeEach(() => {
  s = stockageMemoire();
  m = new Magasin(s);
});

const d = (id: string, extra: Partial<Dossier> = {}) =>
  ({ ...dossierRealiste(2, 7), id, libelle: `L ${id}`, ...extra }) as Dossier;

describe('probe and write status', () => {
  it('the probe writes and removes its key', () => {
    expect(m.sonder()).toBe(true);
    expect(s.contenu()).toEqual({});
    s.echouer = true;
    expect(m.sonder()).toBe(false);
  });

  it('a refused write sets the status false, a later success sets it back', () => {
    s.echouer = true;
    expect(m.ecrireIndex(['a'], 'a')).toBe(false);
    expect(m.statutEcriture()).toBe(false);
    s.echouer = false;
    expect(m.ecrireDossier('a', d('a'))).toBe(true);
    expect(m.statutEcriture()).toBe(true);
  });

  it('a skipped record write (demo, no id) leaves the status unchanged', () => {
    s.echouer = true;
    m.ecrireIndex([], null);
    s.echouer = false;
    expect(m.ecrireDossier('x', d('x', { demo: true }))).toBe(false);
    expect(m.ecrireDossier('', d('y'))).toBe(false);
    expect(s.contenu()).toEqual({});
  });

  it('a full store refuses like any failed write', () => {
    s.quotaOctets = 100;
    expect(m.ecrireDossier('a', d('a'))).toBe(false);
    expect(m.statutEcriture()).toBe(false);
  });
});

describe('records and index', () => {
  it('index round trip, with defaults', () => {
    expect(m.lireIndex()).toBeNull();
    m.ecrireIndex(['a', 'b'], 'b');
    expect(JSON.parse(s.getItem('orvane:bac')!)).toEqual({ schemaBac: 1, ids: ['a', 'b'], actifId: 'b' });
    m.ecrireIndex();
    expect(m.lireIndex()).toEqual({ schemaBac: 1, ids: [], actifId: null });
  });

  it.each([
    ['not JSON', '{oops'],
    ['ids not an array', '{"ids":"a"}'],
    ['null', 'null'],
  ])('an index that is %s counts as absent', (_c, texte) => {
    s.setItem('orvane:bac', texte);
    expect(m.lireIndex()).toBeNull();
  });

  it('reading a record: ok, absent, erreur', () => {
    m.ecrireDossier('a', d('a'));
    s.setItem('orvane:dossier:b', 'not json');
    expect(m.lireDossier('a')).toMatchObject({ etat: 'ok', dossier: { id: 'a' } });
    expect(m.lireDossier('zz')).toEqual({ etat: 'absent' });
    expect(m.lireDossier('b')).toEqual({ etat: 'erreur' });
    s.echouer = true;
    expect(m.lireDossier('a')).toEqual({ etat: 'erreur' });
    expect(m.listerIdsStockes()).toEqual([]);
  });

  it('deleting the active case file makes the first remaining one active', () => {
    ['a', 'b', 'c'].forEach((id) => m.ecrireDossier(id, d(id)));
    m.ecrireIndex(['a', 'b', 'c'], 'a');
    expect(m.supprimerDossier('a')).toBe(true);
    expect(m.lireIndex()).toEqual({ schemaBac: 1, ids: ['b', 'c'], actifId: 'b' });
    m.supprimerDossier('c');
    m.supprimerDossier('b');
    expect(m.lireIndex()).toEqual({ schemaBac: 1, ids: [], actifId: null });
    expect(m.listerIdsStockes()).toEqual([]);
  });

  it('deleting with a failing store reports failure', () => {
    s.echouer = true;
    expect(m.supprimerDossier('a')).toBe(false);
    expect(m.statutEcriture()).toBe(false);
  });
});

describe('load all', () => {
  it('a fresh store: nothing, and nothing written', () => {
    expect(m.chargerTout()).toEqual({ dossiers: [], actif: null, illisibles: [] });
    expect(s.contenu()).toEqual({});
  });

  it('skips absent ids, keeps unreadable ones aside, opens the first when actifId is missing', () => {
    m.ecrireDossier('a', d('a'));
    m.ecrireDossier('c', d('c'));
    s.setItem('orvane:dossier:b', '{broken');
    m.ecrireIndex(['a', 'b', 'gone', 'c'], 'nope');
    const r = m.chargerTout();
    expect(r.dossiers.map((x) => x.id)).toEqual(['a', 'c']);
    expect(r.illisibles).toEqual(['b']);
    expect(r.actif).toBe(0);
  });

  it('normalises and completes identity of what it reads', () => {
    s.setItem('orvane:dossier:a', JSON.stringify({ id: 'a', profil: { prenom: 'Léa', nom: 'G.' }, journal: [{ montant: 5 }] }));
    m.ecrireIndex(['a'], 'a');
    const r = m.chargerTout();
    expect(r.dossiers[0]).toMatchObject({ id: 'a', libelle: 'Léa G.', schema: 5, journal: [{ montantBrut: 5 }] });
    expect(r.actif).toBe(0);
  });

  it('migrates the legacy single-file layout once', () => {
    s.setItem('orvane:dossier-courant', JSON.stringify({ profil: { prenom: 'Ana', nom: 'B' } }));
    const r = m.chargerTout();
    expect(r.dossiers).toHaveLength(1);
    const id = r.dossiers[0].id!;
    expect(m.lireIndex()).toEqual({ schemaBac: 1, ids: [id], actifId: id });
    expect(s.getItem('orvane:dossier-courant')).toBeNull();
  });

  it('keeps the legacy key when a migration write fails', () => {
    s.setItem('orvane:dossier-courant', JSON.stringify({ profil: { prenom: 'Ana' } }));
    s.quotaOctets = s.octetsUtilises() + 10;
    m.chargerTout();
    expect(s.getItem('orvane:dossier-courant')).not.toBeNull();
  });

  it('ignores the legacy key when a tray index exists', () => {
    m.ecrireIndex([], null);
    s.setItem('orvane:dossier-courant', JSON.stringify({ profil: {} }));
    expect(m.chargerTout().dossiers).toEqual([]);
    expect(s.getItem('orvane:dossier-courant')).not.toBeNull();
  });
});

describe('save', () => {
  it('writes the active record and the union of ids, never dropping one', () => {
    s.setItem('orvane:dossier:stray', '{}');
    m.ecrireIndex(['old', 'a'], 'old');
    const liste = [d('a'), d('demo', { demo: true }), d('b')];
    expect(m.enregistrer(liste, 2, ['unreadable'])).toBe(true);
    expect(m.lireIndex()).toEqual({ schemaBac: 1, ids: ['a', 'b', 'old', 'stray', 'unreadable'], actifId: 'b' });
    expect(JSON.parse(s.getItem('orvane:dossier:b')!).id).toBe('b');
    expect(s.getItem('orvane:dossier:a')).toBeNull(); // only the active one is written
  });

  it('a demo active case file is not written and keeps the previous active id', () => {
    m.ecrireIndex(['a'], 'a');
    expect(m.enregistrer([d('a'), d('x', { demo: true })], 1)).toBe(true);
    expect(m.lireIndex()?.actifId).toBe('a');
    expect(s.getItem('orvane:dossier:x')).toBeNull();
  });

  it('a refused record is not hidden by the index write that succeeds after it', () => {
    m.ecrireIndex(['a'], 'a');
    s.quotaOctets = s.octetsUtilises() + 200; // room for the index, not for a record
    expect(m.enregistrer([d('a')], 0)).toBe(false);
    expect(m.lireIndex()?.ids).toEqual(['a']);
    expect(m.statutEcriture()).toBe(false);
  });

  it('reports failure when either write fails', () => {
    s.echouer = true;
    expect(m.enregistrer([d('a')], 0)).toBe(false);
    expect(m.statutEcriture()).toBe(false);
  });

  it('an unreadable record stays in the store and in the index after saves', () => {
    s.setItem('orvane:dossier:b', '{broken');
    m.ecrireIndex(['a', 'b'], 'a');
    const r = m.chargerTout();
    m.enregistrer(r.dossiers, r.actif, r.illisibles);
    expect(m.lireIndex()?.ids).toEqual(['a', 'b']); // 'a' has no record: skipped, still listed
    expect(s.getItem('orvane:dossier:b')).toBe('{broken');
  });

  it('when the store is full, old snapshots give way to the live record', () => {
    const gros = dossierRealiste(50, 3);
    const texte = JSON.stringify(gros);
    s.setItem('orvane:snap:other:1000', texte);
    s.setItem('orvane:snap:other:2000', texte);
    s.quotaOctets = s.octetsUtilises() + 2 * texte.length; // room for one more copy only... minus the key
    expect(m.ecrireDossier(gros.id, gros)).toBe(true);
    expect(s.getItem('orvane:snap:other:1000')).toBeNull();
    expect(s.getItem('orvane:snap:other:2000')).not.toBeNull();
    expect(m.statutEcriture()).toBe(true);
  });
});

describe('before-images', () => {
  it('write, read, overwrite, remove', () => {
    expect(m.lireAvantImage('a')).toBeNull();
    m.ecrireAvantImage('a', d('a', { libelle: 'v1' }));
    m.ecrireAvantImage('a', d('a', { libelle: 'v2' }));
    expect(m.lireAvantImage('a')?.libelle).toBe('v2');
    m.retirerAvantImage('a');
    expect(m.lireAvantImage('a')).toBeNull();
  });
  it('nothing when the text is not JSON or the store fails the probe', () => {
    s.setItem('orvane:avant:a', 'nope');
    expect(m.lireAvantImage('a')).toBeNull();
    s.echouer = true;
    expect(m.ecrireAvantImage('a', d('a'))).toBe(false);
  });
});

describe('vault root and vault folder key', () => {
  it('stores the trimmed path and removes it when blank', () => {
    m.definirRacineCoffre('  /home/u/Coffre  ');
    expect(m.lireRacineCoffre()).toBe('/home/u/Coffre');
    m.definirRacineCoffre('   ');
    expect(s.getItem('orvane:racine-coffre')).toBeNull();
    expect(m.lireRacineCoffre()).toBe('');
  });

  it.each([
    [{ libelle: ' Léa G. ', id: 'd_abc_0x1y' }, 'Léa G.__d_abc_0x1y'],
    [{ libelle: '', id: 'd/../é:1' }, 'dossier__d1'],
    [{ libelle: 'Ana', id: '///' }, 'Ana'],
    [{ libelle: undefined, id: undefined }, 'dossier'],
  ])('%j → %s', (dossier, cle) => {
    expect(cleCoffre(dossier as Dossier)).toBe(cle);
  });
});
