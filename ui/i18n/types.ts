import type { fr } from './tables';

type Feuille = string | readonly string[];

/** Every dotted key of the French table, so that a key French lacks is a compile error. */
type Chemins<T, P extends string = ''> = {
  [K in keyof T & string]: T[K] extends Feuille ? `${P}${K}` : Chemins<T[K], `${P}${K}.`>;
}[keyof T & string];

export type CleTraduction = Chemins<typeof fr>;

/** A text with one form per plural category of the language ("one", "other", …): the key of the group. */
export type ClePluriel = CleTraduction extends infer K ? (K extends `${infer P}.other` ? P : never) : never;

type Partiel<T> = {
  [K in keyof T]?: T[K] extends string ? string : T[K] extends readonly string[] ? readonly string[] : Partiel<T[K]>;
};

/** A translated table: any subset of the French keys, plus the regime names French does not need. */
export type TableTraduite = Partiel<typeof fr> & { regimes?: Record<string, string> };

export type Valeurs = Record<string, string | number | null | undefined>;

/** A text to show, by key: what the layers below the screens hand up instead of a sentence. */
export type Texte =
  | {
      cle: CleTraduction;
      valeurs?: Valeurs;
      /** Placeholders filled with other texts (translated too). */
      textes?: Record<string, Texte>;
    }
  | {
      /** A plural group, whose form is chosen by the count in the language shown. */
      cle: ClePluriel;
      compte: number;
      valeurs?: Valeurs;
    };

/**
 * A message: one text, or a sequence of texts and untranslated details (a file name, the
 * shell's error text) put end to end.
 */
export type Message = Texte | readonly (Texte | string)[];
