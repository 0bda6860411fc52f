// The interface languages, in the order the switcher lists them.
// French is the reference text; every other table falls back to it key by key.

export type CodeLangue =
  | 'fr' | 'en' | 'es' | 'it' | 'pt' | 'de' | 'nl' | 'uk' | 'ro' | 'tr' | 'pl'
  | 'el' | 'ru' | 'cs' | 'hu' | 'hr' | 'bg' | 'sq' | 'zh' | 'hi' | 'ta' | 'ar';

/** Where the current language is stored. */
export const CLE_LANGUE = 'ov_langue';

export interface Langue {
  code: CodeLangue;
  nom: string; // its own name
  nomFr: string; // its French name
  drapeau: string | null; // country code of the flag picture; null draws the globe
  locale: string;
  rtl: boolean;
}

// texte-donnee: each language's own name (shown as is in every language) and its French name.
export const LANGUES: readonly Langue[] = [
  { code: 'fr', nom: 'Français', nomFr: 'Français', drapeau: 'fr', locale: 'fr-FR', rtl: false },
  { code: 'en', nom: 'English', nomFr: 'Anglais', drapeau: 'gb', locale: 'en-GB', rtl: false },
  { code: 'es', nom: 'Español', nomFr: 'Espagnol', drapeau: 'es', locale: 'es-ES', rtl: false },
  { code: 'it', nom: 'Italiano', nomFr: 'Italien', drapeau: 'it', locale: 'it-IT', rtl: false },
  { code: 'pt', nom: 'Português', nomFr: 'Portugais', drapeau: 'pt', locale: 'pt-PT', rtl: false },
  { code: 'de', nom: 'Deutsch', nomFr: 'Allemand', drapeau: 'de', locale: 'de-DE', rtl: false },
  { code: 'nl', nom: 'Nederlands', nomFr: 'Néerlandais', drapeau: 'nl', locale: 'nl-NL', rtl: false },
  { code: 'uk', nom: 'Українська', nomFr: 'Ukrainien', drapeau: 'ua', locale: 'uk-UA', rtl: false },
  { code: 'ro', nom: 'Română', nomFr: 'Roumain', drapeau: 'ro', locale: 'ro-RO', rtl: false },
  { code: 'tr', nom: 'Türkçe', nomFr: 'Turc', drapeau: 'tr', locale: 'tr-TR', rtl: false },
  { code: 'pl', nom: 'Polski', nomFr: 'Polonais', drapeau: 'pl', locale: 'pl-PL', rtl: false },
  { code: 'el', nom: 'Ελληνικά', nomFr: 'Grec', drapeau: 'gr', locale: 'el-GR', rtl: false },
  { code: 'ru', nom: 'Русский', nomFr: 'Russe', drapeau: 'ru', locale: 'ru-RU', rtl: false },
  { code: 'cs', nom: 'Čeština', nomFr: 'Tchèque', drapeau: 'cz', locale: 'cs-CZ', rtl: false },
  { code: 'hu', nom: 'Magyar', nomFr: 'Hongrois', drapeau: 'hu', locale: 'hu-HU', rtl: false },
  { code: 'hr', nom: 'Hrvatski', nomFr: 'Croate', drapeau: 'hr', locale: 'hr-HR', rtl: false },
  { code: 'bg', nom: 'Български', nomFr: 'Bulgare', drapeau: 'bg', locale: 'bg-BG', rtl: false },
  { code: 'sq', nom: 'Shqip', nomFr: 'Albanais', drapeau: 'al', locale: 'sq-AL', rtl: false },
  { code: 'zh', nom: '中文', nomFr: 'Chinois', drapeau: 'cn', locale: 'zh-CN', rtl: false },
  { code: 'hi', nom: 'हिन्दी', nomFr: 'Hindi', drapeau: 'in', locale: 'hi-IN', rtl: false },
  { code: 'ta', nom: 'தமிழ்', nomFr: 'Tamoul', drapeau: 'in', locale: 'ta-IN', rtl: false },
  { code: 'ar', nom: 'العربية', nomFr: 'Arabe', drapeau: null, locale: 'ar-MA', rtl: true },
];

export function langueDe(code: string | null | undefined): Langue | undefined {
  return LANGUES.find((l) => l.code === code);
}

export function estCodeLangue(code: unknown): code is CodeLangue {
  return typeof code === 'string' && LANGUES.some((l) => l.code === code);
}
