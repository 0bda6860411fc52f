import type { Dossier } from '../model';
import { BaseFactice } from '../../tests/support/base-factice';
import { dossierRealiste } from '../../tests/support/fixtures';
import { creerShellFactice } from '../../tests/support/shell-factice';
import { stockageMemoire } from '../../tests/support/stockage-memoire';
import { CLE_SONDE } from './cles';
import { contenuEspaceDurable, ecrireEspaceDurable, restaurerEspaceDurable } from './espaceDurable';
import { tenterInstantane } from './instantanes';
import { Magasin } from './magasin';
import { entreesAMigrer } from './migrationBase';
import { CLE_BASE_LOCALE, ouvrirBaseLocale } from './ouvertureBase';
import { toutesLesCles } from './stockage';
import { ErreurBase, ErreurTexteMalForme, StockageBase, estBienForme } from './stockageBase';

const d = (id: string, libelle: string, entrees = 200) => ({ ...dossierRealiste(entrees, 7), id, libelle }) as Dossier;
const rien = () => [] as [string, string][];
const tour = () => new Promise((r) => setTimeout(r, 0));

describe('the medium over the database', () => {
  it('reads from its copy at once and sends what one task writes as one batch, in order', async () => {
    const base = new BaseFactice();
    base.migre = true;
    base.entrees.set('orvane:bac', '{"ids":["a"]}');
    base.entrees.set('orvane:snap:a:1', 's1');
    const s = await StockageBase.ouvrir(base.appeler, rien);

    s.setItem('orvane:dossier:b', 'B');
    s.setItem('orvane:bac', '{"ids":["a","b"]}');
    s.removeItem('orvane:snap:a:1');
    s.setItem('orvane:dossier:b', 'B2');
    s.removeItem('absente');
    expect(s.getItem('orvane:dossier:b')).toBe('B2');
    expect(toutesLesCles(s)).toEqual(['orvane:bac', 'orvane:dossier:b']);
    expect(base.lots()).toEqual([]); // nothing leaves before the task ends

    expect(await s.commis()).toBe(true);
    expect(base.lots()).toEqual([
      { ecritures: [['orvane:dossier:b', 'B2'], ['orvane:bac', '{"ids":["a","b"]}']], retraits: ['orvane:snap:a:1'] },
    ]);
    expect([...base.entrees]).toEqual([...new Map([['orvane:bac', '{"ids":["a","b"]}'], ['orvane:dossier:b', 'B2']])]);

    // A key written again with the text it holds is not sent again.
    s.setItem('orvane:bac', '{"ids":["a","b"]}');
    s.setItem('orvane:dossier:b', 'B3');
    expect(await s.commis()).toBe(true);
    expect(base.lots().at(-1)).toEqual({ ecritures: [['orvane:dossier:b', 'B3']], retraits: [] });
  });

  it('keeps one batch in flight; what is written meanwhile leaves next, and commis waits for it', async () => {
    const base = new BaseFactice();
    base.migre = true;
    const s = await StockageBase.ouvrir(base.appeler, rien);
    base.retenir = true;
    s.setItem('k', '1');
    await tour();
    s.setItem('k', '2');
    s.setItem('j', 'x');
    let fini = false;
    const attente = s.commis().then((ok) => {
      fini = true;
      return ok;
    });
    await tour();
    expect(base.lots()).toHaveLength(1);
    expect(fini).toBe(false);
    base.liberer();
    expect(await attente).toBe(true);
    expect(base.lots()).toEqual([
      { ecritures: [['k', '1']], retraits: [] },
      { ecritures: [['k', '2'], ['j', 'x']], retraits: [] },
    ]);
    expect(base.entrees.get('k')).toBe('2');
  });

  it('a refused batch says so, keeps its writes and sends them, under newer ones, with the next', async () => {
    const base = new BaseFactice();
    base.migre = true;
    const s = await StockageBase.ouvrir(base.appeler, rien);
    const commits: (string | null)[] = [];
    s.surCommit(() => commits.push(s.erreur));

    base.panne = 'database or disk is full';
    s.setItem('orvane:dossier:a', 'A1');
    s.setItem('orvane:bac', 'I1');
    expect(await s.commis()).toBe(false);
    expect(s.erreur).toBe('database or disk is full');
    expect(base.entrees.size).toBe(0);
    expect(s.getItem('orvane:dossier:a')).toBe('A1'); // the page keeps working on its copy

    base.panne = null;
    s.setItem('orvane:bac', 'I2');
    expect(await s.commis()).toBe(true);
    expect(s.erreur).toBeNull();
    expect(base.lots().at(-1)).toEqual({ ecritures: [['orvane:dossier:a', 'A1'], ['orvane:bac', 'I2']], retraits: [] });
    expect(commits).toEqual(['database or disk is full', null]);
  });

  it('a wait alone tries a refused batch again', async () => {
    const base = new BaseFactice();
    base.migre = true;
    const s = await StockageBase.ouvrir(base.appeler, rien);
    base.panne = 'disk I/O error';
    s.setItem('a', '1');
    expect(await s.commis()).toBe(false);
    base.panne = null;
    expect(await s.commis()).toBe(true);
    expect(base.entrees.get('a')).toBe('1');
  });

  it('refuses at once a text the shell could not carry, and the rest still goes', async () => {
    const base = new BaseFactice();
    base.migre = true;
    const s = await StockageBase.ouvrir(base.appeler, rien);
    expect(() => s.setItem('a', 'x\ud800y')).toThrow(ErreurTexteMalForme);
    expect(() => s.setItem('\udc00', 'x')).toThrow(ErreurTexteMalForme);
    s.setItem('b', 'ok 😀');
    expect(await s.commis()).toBe(true);
    expect([...base.entrees]).toEqual([['b', 'ok 😀']]);
    expect(s.getItem('a')).toBeNull();
  });

  it('an unusable database is an error of the opening, with the shell text', async () => {
    const base = new BaseFactice();
    base.indisponible = 'le magasin local est déjà ouvert par un autre processus (/x)';
    await expect(StockageBase.ouvrir(base.appeler, rien)).rejects.toEqual(
      new ErreurBase('le magasin local est déjà ouvert par un autre processus (/x)'),
    );
  });
});

describe('well-formed texts', () => {
  it.each([
    ['', true],
    ['plain é', true],
    ['pair 😀 end', true],
    ['lone high \ud83d', false],
    ['lone low \ude00 x', false],
    ['reversed \ude00\ud83d', false],
  ])('%j → %s', (t, attendu) => expect(estBienForme(t)).toBe(attendu));
});

describe('the first start with the database', () => {
  // Filled by the store layer itself, as the web view's store is today.
  function storeActuel() {
    const vue = stockageMemoire();
    const m = new Magasin(vue);
    const dossiers = [d('d_1', 'Zoé'), d('d_2', 'Marc'), d('d_3', 'Inès')];
    for (let i = 0; i < dossiers.length; i++) {
      m.enregistrer(dossiers, i);
      tenterInstantane(m, dossiers[i], 1.7e12 + i);
    }
    m.ecrireAvantImage('d_2', dossiers[1]);
    m.definirRacineCoffre('/home/zoe/Coffre');
    m.definirDossierSauvegarde('/home/zoe/Sauvegardes');
    vue.setItem('orvane:langue', 'fr');
    return { vue, m };
  }

  it('copies a store filled by the current version whole, and it loads the same', async () => {
    const { vue, m } = storeActuel();
    const durable = contenuEspaceDurable(m);
    const avant = m.chargerTout();
    const cles = toutesLesCles(vue);
    expect(cles.some((k) => k.startsWith('orvane:snap:'))).toBe(true);

    const base = new BaseFactice();
    const s = await StockageBase.ouvrir(base.appeler, () => entreesAMigrer(vue, durable));
    expect(base.migre).toBe(true);
    expect(Object.fromEntries(base.entrees)).toEqual(vue.contenu());
    expect(toutesLesCles(s)).toEqual(cles);
    expect(new Magasin(s).chargerTout()).toEqual(avant);
  });

  it('fills from the durable copy only what the web view store lacks, never snapshots or foreign keys', () => {
    const vue = stockageMemoire();
    vue.setItem('orvane:bac', 'local');
    vue.setItem(CLE_SONDE, '1');
    const durable = JSON.stringify({
      'orvane:bac': 'durable',
      'orvane:dossier:d_9': 'neuf',
      'orvane:racine-coffre': '/r',
      'orvane:snap:d_9:1': 'jamais',
      autre: 'x',
      'orvane:avant:d_9': 5,
    });
    expect(entreesAMigrer(vue, durable)).toEqual([
      ['orvane:bac', 'local'],
      ['orvane:dossier:d_9', 'neuf'],
      ['orvane:racine-coffre', '/r'],
    ]);
    // A reinstall: nothing in the web view, everything from the durable copy.
    expect(entreesAMigrer(null, durable).map(([c]) => c)).toEqual(['orvane:bac', 'orvane:dossier:d_9', 'orvane:racine-coffre']);
    // A durable copy that is not a JSON object brings nothing.
    for (const t of ['', 'pas du json', '[1]', 'null']) expect(entreesAMigrer(null, t)).toEqual([]);
  });

  // After a reinstall the web view's store may hold the index of a start that found nothing.
  const index = (ids: string[], actifId: string | null = null) => JSON.stringify({ schemaBac: 1, ids, actifId });
  it.each<[string, string | null, string, string]>([
    ['an empty local index takes the durable ids and active case file', index([]), index(['a', 'b'], 'b'), index(['a', 'b'], 'b')],
    ['a local index keeps its order and active case file, the durable ids it lacks follow',
      index(['c', 'a'], 'c'), index(['a', 'b'], 'b'), index(['c', 'a', 'b'], 'c')],
    ['a local index that lacks nothing stays as written', '{"ids":["a","b"]}', index(['b'], 'b'), '{"ids":["a","b"]}'],
    ['a local text that is no index gives way to the durable one', '{"ids":"a"}', index(['a'], 'a'), index(['a'], 'a')],
    ['a durable text that is no index leaves the local one', index([], null), 'pas du json', index([], null)],
    ['no local index: the durable one as it is', null, index(['a'], 'a'), index(['a'], 'a')],
  ])('tray index: %s', (_cas, local, durable, attendu) => {
    const vue = stockageMemoire();
    if (local !== null) vue.setItem('orvane:bac', local);
    const entrees = new Map(entreesAMigrer(vue, JSON.stringify({ 'orvane:bac': durable })));
    expect(entrees.get('orvane:bac')).toBe(attendu);
  });

  it('a key the web view store cannot read is not replaced by the durable copy', () => {
    const vue = stockageMemoire();
    vue.setItem('orvane:dossier:d_1', 'x');
    const lecture = vue.getItem.bind(vue);
    vue.getItem = (k) => {
      if (k === 'orvane:dossier:d_1') throw new Error('unreadable');
      return lecture(k);
    };
    expect(entreesAMigrer(vue, JSON.stringify({ 'orvane:dossier:d_1': 'vieux' }))).toEqual([]);
  });
});

describe('opening the database at start-up', () => {
  function banc() {
    const vue = stockageMemoire();
    const m = new Magasin(vue);
    const shell = creerShellFactice();
    shell.base = new BaseFactice();
    return { vue, m, shell, base: shell.base };
  }

  it('copies the web view store and the durable copy once, marks the web view store, and stops both', async () => {
    const { vue, m, shell, base } = banc();
    const deux = [d('d_1', 'A', 3), d('d_2', 'B', 3)];
    m.enregistrer(deux, 1);
    m.enregistrer(deux, 0);
    shell.espaceDurable = JSON.stringify({ 'orvane:dossier:d_3': JSON.stringify(d('d_3', 'C', 3)), 'orvane:bac': 'vieux' });
    const vueAvant = vue.contenu();

    expect(await ouvrirBaseLocale(m, shell.port)).toEqual({ issue: 'base' });
    expect(m.surBase()).toBe(true);
    expect([...base.entrees.keys()]).toEqual(['orvane:dossier:d_2', 'orvane:bac', 'orvane:dossier:d_1', 'orvane:dossier:d_3']);
    expect(vue.getItem(CLE_BASE_LOCALE)).not.toBeNull();

    // From now on the web view store and the durable copy are left as they are.
    m.supprimerDossier('d_1');
    await ecrireEspaceDurable(m, shell.port);
    expect(await restaurerEspaceDurable(m, shell.port)).toBe(0);
    expect(await m.commis()).toBe(true);
    expect(base.entrees.has('orvane:dossier:d_1')).toBe(false);
    const { [CLE_BASE_LOCALE]: _marque, ...vueApres } = vue.contenu();
    expect(vueApres).toEqual(vueAvant);
    expect(JSON.parse(shell.espaceDurable!)['orvane:bac']).toBe('vieux');

    // The next start reads the database only: the deleted case file stays deleted.
    const suivant = new Magasin(vue);
    expect(await ouvrirBaseLocale(suivant, shell.port)).toEqual({ issue: 'base' });
    expect(suivant.chargerTout().dossiers.map((x) => x.id)).toEqual(['d_2']);
    expect(base.appels.filter((a) => a.commande === 'magasin:migrer')).toHaveLength(1);
  });

  it('a reinstall whose web view store holds an empty tray index lists every case file of the durable copy', async () => {
    const { vue, m, shell } = banc();
    m.ecrireIndex([], null); // written by a start that found nothing
    const trois = [d('d_1', 'A', 3), d('d_2', 'B', 3), d('d_3', 'C', 3)];
    const ailleurs = new Magasin(stockageMemoire());
    ailleurs.enregistrer(trois, 0);
    for (const x of trois.slice(1)) ailleurs.ecrireDossier(x.id, x);
    ailleurs.enregistrer(trois, 2);
    shell.espaceDurable = contenuEspaceDurable(ailleurs);
    expect(await ouvrirBaseLocale(m, shell.port)).toEqual({ issue: 'base' });
    const charge = m.chargerTout();
    expect(charge.dossiers.map((x) => x.id)).toEqual(['d_1', 'd_2', 'd_3']);
    expect(charge.actif).toBe(2);
    expect(vue.getItem('orvane:bac')).toBe(JSON.stringify({ schemaBac: 1, ids: [], actifId: null }));
  });

  it('the mark gets into a full web view store: copied snapshots make room', async () => {
    const { vue, m, shell } = banc();
    for (let i = 0; i < 3; i++) vue.setItem(`orvane:snap:d_1:${i}`, 'x'.repeat(100));
    vue.quotaOctets = vue.octetsUtilises();
    expect(await ouvrirBaseLocale(m, shell.port)).toEqual({ issue: 'base' });
    expect(vue.getItem(CLE_BASE_LOCALE)).not.toBeNull();
    expect(toutesLesCles(vue).filter((k) => k.startsWith('orvane:snap:'))).toHaveLength(2);
    expect(shell.base!.entrees.size).toBe(3); // all three are in the database
  });

  it.each([
    ['outside the shell', (f: ReturnType<typeof banc>) => void (f.shell.dansLeShell = false), { issue: 'navigateur' }],
    ['a shell without the database', (f: ReturnType<typeof banc>) => void (f.shell.base = null), { issue: 'navigateur' }],
    [
      'a first start where the database cannot be made',
      (f: ReturnType<typeof banc>) => void (f.base.indisponible = 'unable to open database file'),
      { issue: 'repli', raison: 'unable to open database file' },
    ],
  ])('%s: the web view store stays the medium, untouched', async (_, preparer, attendu) => {
    const f = banc();
    f.vue.setItem('orvane:bac', 'x');
    preparer(f);
    expect(await ouvrirBaseLocale(f.m, f.shell.port)).toEqual(attendu);
    expect(f.m.surBase()).toBe(false);
    expect(f.m.lire('orvane:bac')).toBe('x');
    expect(f.vue.contenu()).toEqual({ 'orvane:bac': 'x' });
  });

  it('once the case files live in the database, an unusable one leaves the page without a store', async () => {
    const f = banc();
    f.vue.setItem('orvane:bac', 'ancien');
    f.vue.setItem(CLE_BASE_LOCALE, '2026-12-01T00:00:00.000Z');
    f.base.indisponible = 'le magasin local est déjà ouvert par un autre processus (/x)';
    expect(await ouvrirBaseLocale(f.m, f.shell.port)).toEqual({
      issue: 'indisponible',
      raison: 'le magasin local est déjà ouvert par un autre processus (/x)',
    });
    // Nothing older is shown in their place, and nothing is written over it.
    expect(f.m.chargerTout().dossiers).toEqual([]);
    expect(f.m.ecrireIndex(['d_1'], 'd_1')).toBe(false);
    expect(f.vue.getItem('orvane:bac')).toBe('ancien');
  });
});
