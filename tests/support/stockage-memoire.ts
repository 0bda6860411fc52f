// The in-memory medium of the local store, for tests and benchmarks: it can be told to fail
// (as a disabled store does) or to run out of room (as the web view's quota does).
import type { StockageCleValeur } from '../../ui/store/stockage';

export interface OptionsStockageMemoire {
  /** Every operation throws, as a disabled store does. */
  echouer?: boolean;
  /**
   * Room in bytes, two per UTF-16 unit of every key and value. A write beyond it throws
   * a QuotaExceededError. (WebKitGTK, measured, refuses at about 5.2 million units in
   * all: its 5 MiB are counted per unit, so pass 2 × 5 MiB to imitate it.)
   */
  quotaOctets?: number;
}

export interface StockageMemoire extends StockageCleValeur {
  /** Switch failure on or off after creation. */
  echouer: boolean;
  quotaOctets: number | undefined;
  /** Bytes in use under the quota rule. */
  octetsUtilises(): number;
  /** A plain copy of the content, for assertions. */
  contenu(): Record<string, string>;
}

class ErreurQuota extends Error {
  constructor() {
    super('The quota has been exceeded.');
    this.name = 'QuotaExceededError';
  }
}

export function stockageMemoire(options: OptionsStockageMemoire = {}): StockageMemoire {
  const valeurs = new Map<string, string>();
  // Enumeration by index would be quadratic over a Map; keep the key order cached
  // between insertions and removals.
  let ordre: string[] | null = null;
  let utilises = 0;
  const verifier = (s: StockageMemoire) => {
    if (s.echouer) throw new Error('store unavailable');
  };
  const s: StockageMemoire = {
    echouer: options.echouer ?? false,
    quotaOctets: options.quotaOctets,
    getItem(cle) {
      verifier(s);
      const v = valeurs.get(String(cle));
      return v === undefined ? null : v;
    },
    setItem(cle, valeur) {
      verifier(s);
      const k = String(cle);
      const v = String(valeur);
      const ancien = valeurs.get(k);
      const avant = ancien === undefined ? 0 : 2 * (k.length + ancien.length);
      const apres = utilises - avant + 2 * (k.length + v.length);
      if (s.quotaOctets !== undefined && apres > s.quotaOctets) throw new ErreurQuota();
      if (ancien === undefined) ordre = null;
      valeurs.set(k, v);
      utilises = apres;
    },
    removeItem(cle) {
      verifier(s);
      const k = String(cle);
      const ancien = valeurs.get(k);
      if (ancien === undefined) return;
      valeurs.delete(k);
      ordre = null;
      utilises -= 2 * (k.length + ancien.length);
    },
    key(index) {
      verifier(s);
      if (!Number.isInteger(index) || index < 0 || index >= valeurs.size) return null;
      ordre ??= [...valeurs.keys()];
      return ordre[index] ?? null;
    },
    get length() {
      verifier(s);
      return valeurs.size;
    },
    octetsUtilises: () => utilises,
    contenu: () => Object.fromEntries(valeurs),
  };
  return s;
}
