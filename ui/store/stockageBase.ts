// The medium of the local store inside the desktop shell: the shell's database, read whole
// into memory in one call at start, so every read stays synchronous; every write changes the
// copy at once and goes to the database in order. The writes of one task (a save cycle writes
// a record, the index and a snapshot in one go) leave as one batch, which the shell commits as
// one transaction: they are on disk together or not at all. `commis()` tells when what has
// been written is on disk — the only moment the save pill may say it is saved.

import type { ArgsDe, ContenuMagasin, MAGASIN, ReponseDe, Resultat } from '../bridge';
import type { StockageCleValeur } from './stockage';

/** The database's commands, as the contract types them (the shell's `appeler` is one). */
export type AppelerMagasin = <N extends keyof typeof MAGASIN>(nom: N, args: ArgsDe<N>) => Promise<Resultat<ReponseDe<N>>>;

/** A refusal of the database, with the shell's text. */
export class ErreurBase extends Error {
  constructor(readonly raison: string) {
    super(raison);
    this.name = 'ErreurBase';
  }
}

/** A text JSON can carry to the shell: no lone half of a surrogate pair. */
export function estBienForme(texte: string): boolean {
  const natif = (texte as { isWellFormed?: () => boolean }).isWellFormed;
  if (natif) return natif.call(texte);
  for (let i = 0; i < texte.length; i++) {
    const c = texte.charCodeAt(i);
    if (c < 0xd800 || c > 0xdfff) continue;
    if (c > 0xdbff) return false;
    const suivant = texte.charCodeAt(i + 1);
    if (!(suivant >= 0xdc00 && suivant <= 0xdfff)) return false;
    i++;
  }
  return true;
}

/** A write the shell could never store, refused at once like a write the store refuses. */
export class ErreurTexteMalForme extends Error {
  constructor() {
    super('text with a lone surrogate cannot be stored');
    this.name = 'ErreurTexteMalForme';
  }
}

async function lireContenu(appeler: AppelerMagasin): Promise<ContenuMagasin> {
  const lu = await appeler('magasin:lire_tout', {});
  if (!lu.ok) throw new ErreurBase(lu.erreur);
  const o = lu.valeur as Partial<ContenuMagasin> | null;
  if (!o || !Array.isArray(o.entrees) || typeof o.migre !== 'boolean') throw new ErreurBase('unexpected store answer');
  return { entrees: o.entrees, migre: o.migre };
}

interface Attente {
  jusqua: number;
  resoudre: (ok: boolean) => void;
}

export class StockageBase implements StockageCleValeur {
  private readonly valeurs: Map<string, string>;
  // Enumeration by index would be quadratic over a Map: the key order is cached between
  // insertions and removals.
  private ordre: string[] | null = null;
  // Writes not yet sent, by key (null: removed), in the order of their first write.
  private lot = new Map<string, string | null>();
  private numero = 0; // of the last write
  private envoye = 0; // writes up to this number have left
  private enVol = false;
  private envoiPrevu = false;
  private attentes: Attente[] = [];
  private derniereErreur: string | null = null;
  private readonly ecouteurs = new Set<() => void>();

  private constructor(
    private readonly appeler: AppelerMagasin,
    entrees: [string, string][],
  ) {
    this.valeurs = new Map(entrees);
  }

  /**
   * Reads the whole database. At the first start with it, `aMigrer` gives what the older
   * media hold; it is copied in once (keys the database already has are kept) before the
   * read. Rejects with an `ErreurBase` holding the shell's text when the database cannot be used.
   */
  static async ouvrir(
    appeler: AppelerMagasin,
    aMigrer: () => [string, string][] | Promise<[string, string][]>,
  ): Promise<StockageBase> {
    let contenu = await lireContenu(appeler);
    if (!contenu.migre) {
      const entrees = (await aMigrer()).filter(([c, v]) => estBienForme(c) && estBienForme(v));
      const migre = await appeler('magasin:migrer', { entrees });
      if (!migre.ok) throw new ErreurBase(migre.erreur);
      contenu = await lireContenu(appeler);
    }
    return new StockageBase(appeler, contenu.entrees);
  }

  get length(): number {
    return this.valeurs.size;
  }

  key(index: number): string | null {
    if (!Number.isInteger(index) || index < 0 || index >= this.valeurs.size) return null;
    this.ordre ??= [...this.valeurs.keys()];
    return this.ordre[index] ?? null;
  }

  getItem(cle: string): string | null {
    return this.valeurs.get(String(cle)) ?? null;
  }

  setItem(cle: string, valeur: string): void {
    const k = String(cle);
    const v = String(valeur);
    if (!estBienForme(k) || !estBienForme(v)) throw new ErreurTexteMalForme();
    // A save cycle rewrites the tray index each time, mostly unchanged: only what changed
    // goes to the disk.
    if (this.valeurs.get(k) === v) return;
    if (!this.valeurs.has(k)) this.ordre = null;
    this.valeurs.set(k, v);
    this.noter(k, v);
  }

  removeItem(cle: string): void {
    const k = String(cle);
    if (!this.valeurs.has(k)) return;
    this.valeurs.delete(k);
    this.ordre = null;
    this.noter(k, null);
  }

  /**
   * Resolves once every write made before the call is committed (true), or as soon as the
   * commit that carried one of them failed (false; the writes stay pending and go with the
   * next batch).
   */
  commis(): Promise<boolean> {
    if (this.envoye === this.numero && !this.enVol && this.lot.size === 0)
      return Promise.resolve(this.derniereErreur === null);
    return new Promise((resoudre) => {
      this.attentes.push({ jusqua: this.numero, resoudre });
      // A failed batch waits for the next write; someone waiting is a reason to try again.
      this.prevoirEnvoi();
    });
  }

  /** The error text of the last failed commit, or null once a commit succeeds. */
  get erreur(): string | null {
    return this.derniereErreur;
  }

  /** Called after each commit, successful or not. */
  surCommit(ecouteur: () => void): () => void {
    this.ecouteurs.add(ecouteur);
    return () => this.ecouteurs.delete(ecouteur);
  }

  private noter(cle: string, valeur: string | null): void {
    this.numero++;
    this.lot.set(cle, valeur);
    this.prevoirEnvoi();
  }

  // At the end of the current task, so that everything the task writes forms one batch.
  private prevoirEnvoi(): void {
    if (this.envoiPrevu || this.enVol) return;
    this.envoiPrevu = true;
    queueMicrotask(() => {
      this.envoiPrevu = false;
      void this.envoyer();
    });
  }

  private async envoyer(): Promise<void> {
    if (this.enVol || this.lot.size === 0) return;
    const lot = this.lot;
    const jusqua = this.numero;
    this.lot = new Map();
    this.enVol = true;
    const ecritures: [string, string][] = [];
    const retraits: string[] = [];
    for (const [c, v] of lot) {
      if (v === null) retraits.push(c);
      else ecritures.push([c, v]);
    }
    const ecrit = await this.appeler('magasin:ecrire_lot', { ecritures, retraits });
    const ok = ecrit.ok;
    if (ecrit.ok) {
      this.derniereErreur = null;
      this.envoye = jusqua;
    } else {
      this.derniereErreur = ecrit.erreur;
      // Back in front of what was written since, which wins key by key.
      const suite = this.lot;
      this.lot = lot;
      for (const [c, v] of suite) this.lot.set(c, v);
    }
    this.enVol = false;
    const restantes: Attente[] = [];
    for (const a of this.attentes) {
      if (a.jusqua <= jusqua || !ok) a.resoudre(ok);
      else restantes.push(a);
    }
    this.attentes = restantes;
    for (const e of [...this.ecouteurs]) {
      try {
        e();
      } catch (err) {
        console.error(err);
      }
    }
    // Written during the commit: the next batch. After a failure, only a new write or a new
    // wait tries again, so a lasting fault does not spin.
    if (ok && this.lot.size > 0) this.prevoirEnvoi();
  }
}
