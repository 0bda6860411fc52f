// Holds a translation table against the French one, so that a translator's slip (a key forgotten,
// a placeholder renamed, an emoji dropped, a plural form the language needs left out) is caught
// before anyone sees French, a raw key or "{n}" in the middle of a sentence.
import type { CodeLangue } from './langues';
import { ESPACES_FRANCAIS } from './tables';

/**
 * Languages whose table is still being written: for them only `langue` is required, and what
 * they already hold must be valid. A language leaves this list when its table lands complete.
 */
export const LANGUES_EN_ATTENTE: readonly CodeLangue[] = [];

/** The five regime names, French data stored in case files, which every table translates. */
// texte-donnee: the French regime names are the keys of every table's `regimes`
export const NOMS_REGIMES = ['Vente (BIC)', 'Services (BIC)', 'BNC (libéral)', 'CIPAV', 'Réel / autre'] as const;

const CATEGORIES = ['zero', 'one', 'two', 'few', 'many', 'other'];

type Noeud = Record<string, unknown>;

function estNoeud(v: unknown): v is Noeud {
  return v !== null && typeof v === 'object' && !Array.isArray(v);
}

/** A plural group: an object of plural categories, "other" among them. */
function estPluriel(v: unknown): v is Record<string, string> {
  return estNoeud(v) && 'other' in v && Object.keys(v).every((k) => CATEGORIES.includes(k));
}

/** The placeholders of a text, sorted, as one comparable string. */
function marques(s: string): string {
  return [...s.matchAll(/\{([A-Za-z0-9_]+)\}/g)].map((m) => m[1]).sort().join(',');
}

/**
 * The symbols and emoji a text starts with (before its first letter, digit, placeholder, quote or
 * bracket), spaces aside. Direction marks and isolates, which right-to-left texts put around
 * placeholders and Latin names, are not symbols, nor are Spanish's opening question and
 * exclamation marks, which belong to the sentence.
 */
function tete(s: string): string {
  return (s.replace(/[\u200e\u200f\u2066-\u2069¿¡]/g, '').match(/^[^\p{L}\p{N}{"«'“„‚‘»([]*/u)?.[0] ?? '').replace(/\s+/g, '');
}

/**
 * The plural forms a language must give: "other" and every category its rules choose for a
 * count shown in the interface (whole numbers up to 200).
 */
export function formesRequises(code: string): { requises: Set<string>; existantes: Set<string> } {
  const regle = new Intl.PluralRules(code);
  return {
    requises: new Set(['other', ...Array.from({ length: 201 }, (_, n) => regle.select(n))]),
    existantes: new Set(regle.resolvedOptions().pluralCategories),
  };
}

/**
 * The faults of one table, each "key: what is wrong". `complete` asks for every French key; a
 * table still being written (`complete` false) needs only `langue`, and its other keys are held
 * to the same rules. The French-only namespaces belong to French alone.
 */
export function fautesTable(code: string, table: unknown, fr: Noeud, complete: boolean): string[] {
  const fautes: string[] = [];
  if (!estNoeud(table)) return ['(whole table): expected an object of namespaces'];
  const { requises, existantes } = formesRequises(code);
  const francaisSeul = new Set<string>(ESPACES_FRANCAIS);

  const texte = (k: string, f: string, t: unknown) => {
    if (t === undefined && !complete) return;
    if (typeof t !== 'string') return void fautes.push(`${k}: expected a text`);
    if (!t.trim()) return void fautes.push(`${k}: empty`);
    if (marques(f) !== marques(t)) fautes.push(`${k}: placeholders {${marques(f)}} in French, {${marques(t)}} here`);
    if (tete(f) !== tete(t)) fautes.push(`${k}: leading symbols "${tete(f)}" in French, "${tete(t)}" here`);
  };

  const pluriel = (k: string, f: Record<string, string>, t: Noeud) => {
    for (const c of requises) if (!(c in t)) fautes.push(`${k}: plural form "${c}" missing (the language needs ${[...requises].join(', ')})`);
    for (const c of Object.keys(t)) if (!existantes.has(c)) fautes.push(`${k}: plural form "${c}" does not exist in this language`);
    const permises = new Set(Object.values(f).flatMap((x) => marques(x).split(',').filter(Boolean)));
    for (const [c, v] of Object.entries(t)) {
      if (typeof v !== 'string' || !v.trim()) {
        fautes.push(`${k}.${c}: empty`);
        continue;
      }
      for (const p of marques(v).split(',').filter(Boolean)) if (!permises.has(p)) fautes.push(`${k}.${c}: placeholder {${p}} not in French`);
      if (tete(f.other) !== tete(v)) fautes.push(`${k}.${c}: leading symbols "${tete(f.other)}" in French, "${tete(v)}" here`);
    }
    if (typeof t.other === 'string' && marques(t.other) !== marques(f.other)) {
      fautes.push(`${k}.other: placeholders {${marques(f.other)}} in French, {${marques(t.other)}} here`);
    }
  };

  const parcourir = (k: string, f: unknown, t: unknown) => {
    if (typeof f === 'string') return texte(k, f, t);
    if (t === undefined && !complete) return;
    if (Array.isArray(f)) {
      if (!Array.isArray(t) || t.length !== f.length) return void fautes.push(`${k}: expected a list of ${f.length}`);
      return f.forEach((x, i) => texte(`${k}[${i}]`, String(x), t[i]));
    }
    if (!estNoeud(t)) return void fautes.push(`${k}: missing group`);
    if (estPluriel(f)) return pluriel(k, f, t);
    const g = f as Noeud;
    for (const c of Object.keys(g)) parcourir(k ? `${k}.${c}` : c, g[c], t[c]);
    for (const c of Object.keys(t)) if (!(c in g)) fautes.push(`${k ? `${k}.` : ''}${c}: not in French`);
  };

  // The regime names are checked on their own below. French is held to itself (no empty text,
  // its own plural forms); another language is held to French without the French-only namespaces.
  const { regimes, ...reste } = table;
  const reference: Noeud = {};
  for (const [ns, v] of Object.entries(fr)) if (ns !== 'regimes' && (code === 'fr' || !francaisSeul.has(ns))) reference[ns] = v;
  if (code !== 'fr') {
    for (const ns of Object.keys(reste)) if (francaisSeul.has(ns)) fautes.push(`${ns}: kept in French, it belongs to the French table only`);
  }
  parcourir('', reference, Object.fromEntries(Object.entries(reste).filter(([ns]) => code === 'fr' || !francaisSeul.has(ns))));
  for (const r of NOMS_REGIMES) {
    const v = estNoeud(regimes) ? regimes[r] : undefined;
    if (v === undefined && !complete) continue;
    if (typeof v !== 'string' || !v.trim()) fautes.push(`regimes["${r}"]: missing`);
  }
  const langue = (table as Noeud).langue;
  if (!estNoeud(langue) || langue.code !== code) fautes.push(`langue.code: must be "${code}"`);
  if (!estNoeud(langue) || typeof langue.nom !== 'string' || !langue.nom.trim()) fautes.push('langue.nom: missing');
  return fautes;
}
