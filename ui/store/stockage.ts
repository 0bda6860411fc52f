// The medium of the local store: a small synchronous key-value interface with text
// values and enumerable keys. The application uses the web view's localStorage; tests
// use an in-memory medium (tests/support/stockage-memoire.ts).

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

/** Every key of the medium, in its own order; an empty list when it cannot be enumerated. */
export function toutesLesCles(medium: StockageCleValeur | null): string[] {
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
