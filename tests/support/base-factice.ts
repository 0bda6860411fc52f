// The shell's store database for page tests: its three commands over a Map, with the
// database's rules — a batch is applied whole or refused whole, a key keeps its place when
// rewritten, the one-time copy happens once. It can refuse batches or hold them back.

import type { ArgsDe, MAGASIN, ReponseDe } from '../../ui/bridge';
import type { AppelerMagasin } from '../../ui/store/stockageBase';

type NomMagasin = keyof typeof MAGASIN;

export class BaseFactice {
  entrees = new Map<string, string>();
  migre = false;
  appels: { commande: string; args: Record<string, unknown> }[] = [];
  /** The next batches are refused with this text. */
  panne: string | null = null;
  /** Every call fails with this text, as when another process holds the database. */
  indisponible: string | null = null;
  /** Holds every batch until `liberer()`. */
  retenir = false;
  private retenus: (() => void)[] = [];

  /** One command as the shell runs it; a failure is thrown as its text. */
  async executer<N extends NomMagasin>(nom: N, args: ArgsDe<N>): Promise<ReponseDe<N>> {
    this.appels.push({ commande: nom, args: { ...args } });
    if (this.indisponible) throw this.indisponible;
    const a = args as Partial<ArgsDe<'magasin:ecrire_lot'> & ArgsDe<'magasin:migrer'>>;
    switch (nom) {
      case 'magasin:lire_tout':
        return { entrees: [...this.entrees], migre: this.migre } as ReponseDe<N>;
      case 'magasin:migrer': {
        if (this.migre) throw 'le magasin local a déjà reçu sa migration';
        let n = 0;
        for (const [c, v] of a.entrees ?? [])
          if (!this.entrees.has(c)) {
            this.entrees.set(c, v);
            n++;
          }
        this.migre = true;
        return n as ReponseDe<N>;
      }
      case 'magasin:ecrire_lot': {
        if (this.retenir) await new Promise<void>((r) => this.retenus.push(r));
        if (this.panne) throw this.panne;
        for (const [c, v] of a.ecritures ?? []) this.entrees.set(c, v);
        for (const c of a.retraits ?? []) this.entrees.delete(c);
        return null as ReponseDe<N>;
      }
      default:
        throw `unknown command '${String(nom)}'`;
    }
  }

  /** The commands as the store's medium calls them. */
  appeler: AppelerMagasin = async (nom, args) => {
    try {
      return { ok: true, valeur: await this.executer(nom, args) };
    } catch (e) {
      return { ok: false, erreur: String(e) };
    }
  };

  liberer(): void {
    this.retenir = false;
    for (const r of this.retenus.splice(0)) r();
  }

  lots(): Record<string, unknown>[] {
    return this.appels.filter((a) => a.commande === 'magasin:ecrire_lot').map((a) => a.args);
  }
}
