import type { Dossier } from '../model';
import { CLE_SONDE } from './cles';
import { contenuEspaceDurable } from './espaceDurable';
import { dossierRealiste } from './fixtures';
import { tenterInstantane } from './instantanes';
import { chargerTout, definirRacineCoffre, ecrireAvantImage, enregistrer, supprimerDossier } from './magasin';
import { entreesAMigrer } from './migrationBase';
import { stockageMemoire, toutesLesCles, utiliserStockage } from './stockage';
import { ECRIRE_LOT, ErreurTexteMalForme, LIRE_TOUT, MIGRER, StockageBase, estBienForme } from './stockageBase';

// The shell's three store commands over a Map, with the database's rules: a batch is applied
// whole or refused whole, a known key keeps its place, the migration happens once.
class BaseFactice {
  entrees = new Map<string, string>();
  migre = false;
  appels: { commande: string; args: Record<string, unknown> }[] = [];
  /** The next batches are refused with this text. */
  panne: string | null = null;
  /** Holds every batch until `liberer()`. */
  retenir = false;
  private retenus: (() => void)[] = [];

  invoquer = async (commande: string, args: Record<string, unknown>): Promise<unknown> => {
    this.appels.push({ commande, args });
    if (commande === LIRE_TOUT) return { entrees: [...this.entrees], migre: this.migre };
    if (commande === MIGRER) {
      if (this.migre) throw 'le magasin local a déjà reçu sa migration';
      for (const [c, v] of args.entrees as [string, string][]) if (!this.entrees.has(c)) this.entrees.set(c, v);
      this.migre = true;
      return null;
    }
    if (commande === ECRIRE_LOT) {
      if (this.retenir) await new Promise<void>((r) => this.retenus.push(r));
      if (this.panne) throw this.panne;
      for (const [c, v] of args.ecritures as [string, string][]) this.entrees.set(c, v);
      for (const c of (args.retraits as string[]) ?? []) this.entrees.delete(c);
      return null;
    }
    throw `unknown command '${commande}'`;
  };

  liberer() {
    this.retenir = false;
    for (const r of this.retenus.splice(0)) r();
  }

  lots() {
    return this.appels.filter((a) => a.commande === ECRIRE_LOT).map((a) => a.args);
  }
}

const rien = () => [] as [string, string][];
const tour = () => new Promise((r) => setTimeout(r, 0));

describe('the medium over the database', () => {
  it('reads from its copy at once and sends what one task writes as one batch, in order', async () => {
    const base = new BaseFactice();
    base.migre = true;
    base.entrees.set('orvane:bac', '{"ids":["a"]}');
    base.entrees.set('orvane:snap:a:1', 's1');
    const s = await StockageBase.ouvrir(base.invoquer, rien);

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
  });

  it('keeps one batch in flight; what is written meanwhile leaves next, and commis waits for it', async () => {
    const base = new BaseFactice();
    base.migre = true;
    const s = await StockageBase.ouvrir(base.invoquer, rien);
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
    const s = await StockageBase.ouvrir(base.invoquer, rien);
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
    const s = await StockageBase.ouvrir(base.invoquer, rien);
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
    const s = await StockageBase.ouvrir(base.invoquer, rien);
    expect(() => s.setItem('a', 'x\ud800y')).toThrow(ErreurTexteMalForme);
    expect(() => s.setItem('\udc00', 'x')).toThrow(ErreurTexteMalForme);
    s.setItem('b', 'ok 😀');
    expect(await s.commis()).toBe(true);
    expect([...base.entrees]).toEqual([['b', 'ok 😀']]);
    expect(s.getItem('a')).toBeNull();
  });

  it('an unusable database is an error of the opening, with the shell text', async () => {
    const enUsage = async () => {
      throw 'le magasin local est déjà ouvert par un autre processus (/x)';
    };
    await expect(StockageBase.ouvrir(enUsage, rien)).rejects.toBe(
      'le magasin local est déjà ouvert par un autre processus (/x)',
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

const d = (id: string, libelle: string, entrees = 200) => ({ ...dossierRealiste(entrees, 7), id, libelle }) as Dossier;

describe('the first start with the database', () => {
  it('copies a store filled by the current version whole, and it loads the same', async () => {
    // Filled by the store layer itself, as the web view's store is today.
    const vue = stockageMemoire();
    utiliserStockage(vue);
    const dossiers = [d('d_1', 'Zoé'), d('d_2', 'Marc'), d('d_3', 'Inès')];
    for (let i = 0; i < dossiers.length; i++) {
      enregistrer(dossiers, i);
      tenterInstantane(dossiers[i]);
    }
    ecrireAvantImage('d_2', dossiers[1]);
    definirRacineCoffre('/home/zoe/Coffre');
    vue.setItem('orvane:langue', 'fr');
    const durable = contenuEspaceDurable();
    const avant = chargerTout();
    const cles = toutesLesCles(vue);
    expect(cles.some((k) => k.startsWith('orvane:snap:'))).toBe(true);

    const base = new BaseFactice();
    const s = await StockageBase.ouvrir(base.invoquer, () => entreesAMigrer(vue, durable));
    expect(base.migre).toBe(true);
    expect(Object.fromEntries(base.entrees)).toEqual(vue.contenu());
    expect(toutesLesCles(s)).toEqual(cles);

    utiliserStockage(s);
    expect(chargerTout()).toEqual(avant);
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
    expect(entreesAMigrer(null, durable).map(([c]) => c)).toEqual([
      'orvane:bac',
      'orvane:dossier:d_9',
      'orvane:racine-coffre',
    ]);
    // A durable copy that is not a JSON object brings nothing.
    for (const t of ['', 'pas du json', '[1]', 'null']) expect(entreesAMigrer(null, t)).toEqual([]);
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

  it('after the copy, deleting a case file sticks: the durable copy is not read again', async () => {
    const base = new BaseFactice();
    const vue = stockageMemoire();
    utiliserStockage(vue);
    const deux = [d('d_1', 'A', 3), d('d_2', 'B', 3)];
    enregistrer(deux, 1);
    enregistrer(deux, 0);
    const durable = contenuEspaceDurable();
    const aMigrer = vi.fn(() => entreesAMigrer(vue, durable));
    const s = await StockageBase.ouvrir(base.invoquer, aMigrer);
    utiliserStockage(s);
    supprimerDossier('d_1');
    expect(await s.commis()).toBe(true);

    const apres = await StockageBase.ouvrir(base.invoquer, aMigrer);
    expect(aMigrer).toHaveBeenCalledTimes(1);
    utiliserStockage(apres);
    expect(chargerTout().dossiers.map((x) => x.id)).toEqual(['d_2']);
  });
});
