// Holds every translation table (ui/i18n/tables/<code>.json) against French and names the
// language and key of each fault. Languages still waiting for their translation only need
// `langue`; they are named in the output, so that a pass is not read as "all translated".
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { LANGUES } from '../ui/i18n/langues';
import { fr } from '../ui/i18n/tables';
import { LANGUES_EN_ATTENTE, fautesTable } from '../ui/i18n/verification';

const TABLES = join(import.meta.dirname, '..', 'ui', 'i18n', 'tables');

function lire(code: string): { table?: unknown; erreur?: string } {
  const chemin = join(TABLES, `${code}.json`);
  // French may still be assembled from modules: then the imported table is the one to hold.
  if (code === 'fr' && !existsSync(chemin)) return { table: fr };
  try {
    return { table: JSON.parse(readFileSync(chemin, 'utf8')) };
  } catch (e) {
    return { erreur: e instanceof Error ? e.message : String(e) };
  }
}

let nbFautes = 0;
const completes: string[] = [];
const pretes: string[] = [];
for (const { code } of LANGUES) {
  const attente = LANGUES_EN_ATTENTE.includes(code);
  const { table, erreur } = lire(code);
  const fautes = erreur ? [`(file): unreadable JSON: ${erreur}`] : fautesTable(code, table, fr, !attente);
  for (const f of fautes) console.log(`${code}: ${f}`);
  nbFautes += fautes.length;
  if (fautes.length) continue;
  if (!attente) completes.push(code);
  else if (fautesTable(code, table, fr, true).length === 0) pretes.push(code);
}

console.log(`translation tables complete and checked against French: ${completes.join(', ')}`);
if (LANGUES_EN_ATTENTE.length) {
  console.log(
    `still waiting for their translation (only "langue" required, French shown for the rest): ${LANGUES_EN_ATTENTE.join(', ')}`,
  );
}
if (pretes.length) console.log(`complete although listed as waiting (take them off LANGUES_EN_ATTENTE): ${pretes.join(', ')}`);
if (nbFautes) {
  console.log(`${nbFautes} fault(s) in the translation tables`);
  process.exit(1);
}
