// The translation tables. French is the reference and part of the start-up code; every other
// language is a JSON file of its own, built into its own chunk and fetched the first time that
// language is needed, so a start in French pays for none of them.
import type { CodeLangue } from '../langues';
import type { TableTraduite } from '../types';
import fr from './fr.json';
import { CHARGEURS } from './chargeurs';

export { fr };

/**
 * Namespaces the product keeps in French whatever the language (printouts, the entry's toast,
 * file handling messages, the vault's error boxes, the opening's base line, the switcher's own
 * labels): only the French table holds them, and every language reads them from it.
 */
export const ESPACES_FRANCAIS = ['impr', 'toastSaisie', 'ouv', 'selLangue', 'liste', 'fichiers', 'liens', 'coffre'] as const;

/** The tables loaded so far, French always among them; a language missing here reads French. */
export const TABLES: Partial<Record<CodeLangue, TableTraduite>> = { fr };

const enCours = new Map<CodeLangue, Promise<TableTraduite>>();

function estTable(v: unknown): v is TableTraduite {
  return v !== null && typeof v === 'object' && !Array.isArray(v);
}

/** The table loaded now, or undefined while it has not arrived. */
export function tableChargee(code: CodeLangue): TableTraduite | undefined {
  return TABLES[code];
}

/**
 * Loads a language's table once. A file that cannot be fetched or is not a table gives an empty
 * table: the lookup then reads every text in French, which is what a missing key does anyway.
 */
export function chargerTable(code: CodeLangue): Promise<TableTraduite> {
  const deja = TABLES[code];
  if (deja) return Promise.resolve(deja);
  let p = enCours.get(code);
  if (!p) {
    p = CHARGEURS[code as Exclude<CodeLangue, 'fr'>]()
      .then(
        (m) => (estTable(m.default) ? m.default : {}),
        (e: unknown) => {
          console.warn(`table ${code}:`, e);
          return {};
        },
      )
      .then((table) => {
        TABLES[code] = table;
        enCours.delete(code);
        return table;
      });
    enCours.set(code, p);
  }
  return p;
}

/** Tests and tools set a table by hand (a language's table, or none to load it again). */
export function installerTable(code: CodeLangue, table: TableTraduite | undefined): void {
  if (code === 'fr') return;
  if (table) TABLES[code] = table;
  else delete TABLES[code];
}
