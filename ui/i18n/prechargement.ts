// Runs before the page's main script has even arrived: a start in a language other than French
// fetches that language's table at the same time as the main script, instead of after it (the
// main script's own request for the same chunk then finds it already there).
import { CHARGEURS } from './tables/chargeurs';
import { CLE_LANGUE, estCodeLangue } from './langues';

export function prechargerLangueStockee(): void {
  try {
    const stockee = localStorage.getItem(CLE_LANGUE);
    // A failed fetch is reported by the main script's own request, which falls back to French.
    if (estCodeLangue(stockee) && stockee !== 'fr') CHARGEURS[stockee]().catch(() => {});
  } catch {
    // No store: the start is in French.
  }
}
