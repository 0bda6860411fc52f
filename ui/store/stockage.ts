// The medium of the local store: a small synchronous key-value interface with text
// values and enumerable keys. The application uses the web view's localStorage; tests
// use the in-memory medium, which can also be told to fail or to run out of room.

export interface StockageCleValeur {
  getItem(cle: string): string | null;
  setItem(cle: string, valeur: string): void;
  removeItem(cle: string): void;
  key(index: number): string | null;
  readonly length: number;
}

/** The web view's own persistent store, or null when the page has none (or it is disabled). */
export function stockageLocalNavigateur(): StockageCleValeur | null {
  try {
    const ls = (globalThis as { localStorage?: StockageCleValeur }).localStorage;
    return ls ?? null;
  } catch {
    // Some browsers throw on the mere access when storage is disabled.
    return null;
  }
}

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

// The medium in use. The application installs the web view's store at start-up;
// until then (and in a page without one) the store layer works on nothing and
// every operation reports failure, as with a disabled store.
let courant: StockageCleValeur | null = null;

export function utiliserStockage(medium: StockageCleValeur | null): void {
  courant = medium;
}

export function stockageCourant(): StockageCleValeur | null {
  if (courant === null) courant = stockageLocalNavigateur();
  return courant;
}

/** Every key of the medium, in its own order; an empty list when it cannot be enumerated. */
export function toutesLesCles(medium: StockageCleValeur | null = stockageCourant()): string[] {
  if (!medium) return [];
  try {
    const n = medium.length;
    const cles: string[] = [];
    for (let i = 0; i < n; i++) {
      const k = medium.key(i);
      if (k !== null) cles.push(k);
    }
    return cles;
  } catch {
    return [];
  }
}
