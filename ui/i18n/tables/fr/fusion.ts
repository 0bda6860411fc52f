// The French table is written in one module per screen family; two families may fill the same
// namespace (for example `dash` or `communs`), so the modules are merged namespace by namespace.

type Intersection<T extends unknown[]> = T extends [infer Tete, ...infer Reste] ? Tete & Intersection<Reste> : unknown;

function estNoeud(v: unknown): v is Record<string, unknown> {
  return v !== null && typeof v === 'object' && !Array.isArray(v);
}

function fusionnerDeux(a: Record<string, unknown>, b: Record<string, unknown>): Record<string, unknown> {
  const r: Record<string, unknown> = { ...a };
  for (const [k, v] of Object.entries(b)) {
    r[k] = estNoeud(r[k]) && estNoeud(v) ? fusionnerDeux(r[k] as Record<string, unknown>, v) : v;
  }
  return r;
}

export function fusionnerTables<T extends object[]>(...tables: T): Intersection<T> {
  return tables.reduce<Record<string, unknown>>((acc, t) => fusionnerDeux(acc, t as Record<string, unknown>), {}) as Intersection<T>;
}
