import type { fr } from './tables/fr';

type Feuille = string | readonly string[];

/** Every dotted key of the French table, so that a key French lacks is a compile error. */
type Chemins<T, P extends string = ''> = {
  [K in keyof T & string]: T[K] extends Feuille ? `${P}${K}` : Chemins<T[K], `${P}${K}.`>;
}[keyof T & string];

export type CleTraduction = Chemins<typeof fr>;

type Partiel<T> = {
  [K in keyof T]?: T[K] extends string ? string : T[K] extends readonly string[] ? readonly string[] : Partiel<T[K]>;
};

/** A translated table: any subset of the French keys, plus the regime names French does not need. */
export type TableTraduite = Partiel<typeof fr> & { regimes?: Record<string, string> };

export type Valeurs = Record<string, string | number | null | undefined>;
