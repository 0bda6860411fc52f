// Translation runtime: lookup with placeholders and French fallback, the current and working
// languages with their storage, the window's text direction, and the temporary switch to French
// that printing (ui/printing) uses.
import { CLE_LANGUE, estCodeLangue, langueDe, type CodeLangue } from './langues';
import { chargerTable, fr, tableChargee } from './tables';
import type { ClePluriel, CleTraduction, Message, TableTraduite, Texte, Valeurs } from './types';
export { texte, textePluriel } from './texte';
import { marque, nomMarque } from '../brand/marques';

export { CLE_LANGUE };
export const CLE_LANGUE_TRAVAIL = 'ov_langue_travail';

/** The small key-value store the language choice lives in (the page's local storage by default). */
export interface StockageLangue {
  getItem(cle: string): string | null;
  setItem(cle: string, valeur: string): void;
}

type Ecouteur = (code: CodeLangue) => void;

let stockage: StockageLangue | null = null;
let courante: CodeLangue = 'fr';
let forceFrancais = false;
// Counts the language requests, so that a table arriving after a later choice does not switch back.
let demandes = 0;
const ecouteurs = new Set<Ecouteur>();

function stockageParDefaut(): StockageLangue | null {
  try {
    return typeof localStorage === 'undefined' ? null : localStorage;
  } catch {
    return null;
  }
}

function lire(cle: string): string | null {
  try {
    return (stockage ?? stockageParDefaut())?.getItem(cle) ?? null;
  } catch {
    return null;
  }
}

function ecrire(cle: string, valeur: string): void {
  try {
    (stockage ?? stockageParDefaut())?.setItem(cle, valeur);
  } catch {
    // A store that refuses the write only loses the choice for the next start.
  }
}

/** Lets tests (and other media) provide the store; null goes back to the page's local storage. */
export function utiliserStockageLangue(s: StockageLangue | null): void {
  stockage = s;
}

function appliquerDirection(rtl: boolean, code: string): void {
  if (typeof document === 'undefined') return;
  document.documentElement.dir = rtl ? 'rtl' : 'ltr';
  // The lang attribute also drives the CSS upper-casing (Turkish dotted i) and hyphenation.
  document.documentElement.lang = code;
}

/** Reads the stored language (known codes only, else French) and sets the direction. Call before the first render. */
export function initialiserLangue(): CodeLangue {
  const stockee = lire(CLE_LANGUE);
  courante = estCodeLangue(stockee) ? stockee : 'fr';
  forceFrancais = false;
  demandes++;
  appliquerDirection(langueDe(courante)!.rtl, courante);
  return courante;
}

/**
 * The start-up: the stored language, and its table loaded before the first render so that a
 * start in another language shows no French first. Null when nothing is to wait for (French, or
 * a table already there), so that the caller can draw at once.
 */
export function preparerLangue(): Promise<CodeLangue> | null {
  const code = initialiserLangue();
  if (tableChargee(code)) return null;
  return chargerTable(code).then(() => code);
}

export function langueCourante(): CodeLangue {
  return courante;
}

export function langueEffective(): CodeLangue {
  return forceFrancais ? 'fr' : courante;
}

function prevenir(code: CodeLangue): void {
  for (const e of [...ecouteurs]) {
    try {
      e(code);
    } catch {
      // One broken listener must not stop the others from redrawing.
    }
  }
}

/**
 * Sets the language once its table is there: at once when it is loaded, else when it arrives
 * (the screens keep the language they show meanwhile). A later request wins over an earlier one
 * whose table arrives late.
 */
export function definirLangue(code: string): Promise<void> {
  if (!estCodeLangue(code)) return Promise.resolve();
  const demande = ++demandes;
  if (tableChargee(code)) {
    appliquerLangue(code);
    return Promise.resolve();
  }
  return chargerTable(code).then(() => {
    if (demande === demandes) appliquerLangue(code);
  });
}

function appliquerLangue(code: CodeLangue): void {
  if (code === courante) return;
  courante = code;
  ecrire(CLE_LANGUE, code);
  if (!forceFrancais) appliquerDirection(langueDe(code)!.rtl, code);
  prevenir(code);
}

export function abonner(e: Ecouteur): () => void {
  ecouteurs.add(e);
  return () => {
    ecouteurs.delete(e);
  };
}

/** The switcher's other language: stored choice, else the current one, else English; never French. */
export function langueTravail(): CodeLangue {
  const stockee = lire(CLE_LANGUE_TRAVAIL);
  if (estCodeLangue(stockee) && stockee !== 'fr') return stockee;
  if (courante !== 'fr') return courante;
  return 'en';
}

export function definirLangueTravail(code: CodeLangue): void {
  if (code === 'fr' || !estCodeLangue(code)) return;
  ecrire(CLE_LANGUE_TRAVAIL, code);
}

function chercher(table: unknown, cle: string): unknown {
  let noeud: unknown = table;
  for (const part of cle.split('.')) {
    if (noeud === null || typeof noeud !== 'object' || Array.isArray(noeud)) return undefined;
    noeud = (noeud as Record<string, unknown>)[part];
  }
  return noeud;
}

function estValeur(v: unknown): boolean {
  return typeof v === 'string' || Array.isArray(v);
}

const PLACEHOLDER = /\{([A-Za-z0-9_]+)\}/g;

/** Fills {name} placeholders; `marque` and `domaine` are always known; an unknown name stays as written. */
export function remplir(texte: string, valeurs?: Valeurs): string {
  const toutes: Valeurs = { marque: nomMarque(), domaine: marque.domaine, ...valeurs };
  return texte.replace(PLACEHOLDER, (entier, nom: string) => {
    const v = toutes[nom];
    return v === null || v === undefined ? entier : String(v);
  });
}

function tableDe(code: CodeLangue): TableTraduite {
  return tableChargee(code) ?? fr;
}

/**
 * The tables keep the arrows of the French texts ("← Mes dossiers", "Continuer →"), which point
 * back and forward in a left-to-right window. In a right-to-left window back and forward are the
 * other way round, so the arrows of a right-to-left language's texts are turned over.
 */
function orienter(texte: string, code: CodeLangue): string {
  if (!langueDe(code)?.rtl) return texte;
  return texte.replace(/[←→]/g, (f) => (f === '←' ? '→' : '←'));
}

/** Looks a key up in the effective language, then in French, else gives the key itself. */
export function traduireBrut(cle: string, valeurs?: Valeurs): unknown {
  const code = langueEffective();
  const v = chercher(tableDe(code), cle);
  if (typeof v === 'string') return remplir(orienter(v, code), valeurs);
  if (estValeur(v)) return v;
  const f = chercher(fr, cle);
  if (!estValeur(f)) return cle;
  return typeof f === 'string' ? remplir(f, valeurs) : f;
}

export function t(cle: CleTraduction, valeurs?: Valeurs): string {
  const v = traduireBrut(cle, valeurs);
  return typeof v === 'string' ? v : cle;
}

/** A text that is always French whatever the interface language (a letter written to a French fund). */
export function enFrancais(cle: CleTraduction, valeurs?: Valeurs): string {
  const v = chercher(fr, cle);
  return typeof v === 'string' ? remplir(v, valeurs) : cle;
}

// One set of plural rules per locale: building one costs far more than using it, and a list of
// case files asks for a plural on every card.
const reglesPluriel = new Map<string, Intl.PluralRules | null>();

/** The plural category of a count in the language shown ("one", "few", "other", …). */
function categoriePluriel(n: number): string {
  const locale = localeFormat();
  let regles = reglesPluriel.get(locale);
  if (regles === undefined) {
    try {
      regles = new Intl.PluralRules(locale);
    } catch {
      regles = null;
    }
    reglesPluriel.set(locale, regles);
  }
  return regles ? regles.select(n) : n === 1 ? 'one' : 'other';
}

/** A count's text: the form of its plural category in the language shown, else "other"; {n} is the count. */
export function tn(cle: ClePluriel, n: number, valeurs?: Valeurs): string {
  const avecN = { n, ...valeurs };
  const code = langueEffective();
  for (const forme of [categoriePluriel(n), 'other']) {
    const v = chercher(tableDe(code), `${cle}.${forme}`);
    if (typeof v === 'string') return remplir(orienter(v, code), avecN);
    const f = chercher(fr, `${cle}.${forme}`);
    if (typeof f === 'string') return remplir(f, avecN);
  }
  return cle;
}

/** A text given by key: a plain text, or the form of a plural group chosen by its count. */
export function traduireTexte(x: Texte): string {
  if ('compte' in x) return tn(x.cle, x.compte, x.valeurs);
  const imbriques = x.textes ? Object.fromEntries(Object.entries(x.textes).map(([k, v]) => [k, traduireTexte(v)])) : {};
  return t(x.cle, { ...x.valeurs, ...imbriques });
}

/** The one lookup of messages handed up by the store and the session. */
export function traduireMessage(m: Message): string {
  if (!Array.isArray(m)) return traduireTexte(m as Texte);
  return (m as readonly (Texte | string)[]).map((x) => (typeof x === 'string' ? x : traduireTexte(x))).join('');
}

export function nomsDesMois(): readonly string[] {
  const m = chercher(tableDe(langueEffective()), 'mois');
  return Array.isArray(m) && m.length === 12 ? m : fr.mois;
}

const nomsCourtsParLocale = new Map<string, readonly string[]>();

/** Short month names of the language shown, as its locale writes them ("janv.", "juin", "juil."): never cut by hand. */
export function nomsCourtsDesMois(): readonly string[] {
  const locale = localeFormat();
  const connus = nomsCourtsParLocale.get(locale);
  if (connus) return connus;
  try {
    const f = new Intl.DateTimeFormat(locale, { month: 'short', timeZone: 'UTC' });
    const noms = Array.from({ length: 12 }, (_, m) => f.format(new Date(Date.UTC(2026, m, 15))));
    nomsCourtsParLocale.set(locale, noms);
    return noms;
  } catch {
    return nomsDesMois();
  }
}

export function nomRegime(regimeFr: string): string {
  if (langueEffective() === 'fr') return regimeFr;
  const r = tableDe(courante).regimes?.[regimeFr];
  return typeof r === 'string' && r ? r : regimeFr;
}

export function localeFormat(): string {
  if (forceFrancais) return 'fr-FR';
  return langueDe(courante)?.locale ?? 'fr-FR';
}

/**
 * Switches the whole interface to French (printouts and exports are always French), left to
 * right; gives the way back to the current language (and, when asked, the page title as it was).
 */
export function passerEnFrancais(): (restaurerTitre: boolean) => void {
  const avant = {
    dir: typeof document === 'undefined' ? 'ltr' : document.documentElement.dir,
    lang: typeof document === 'undefined' ? 'fr' : document.documentElement.lang,
    titre: typeof document === 'undefined' ? '' : document.title,
  };
  forceFrancais = true;
  prevenir('fr');
  if (typeof document !== 'undefined') appliquerDirection(false, 'fr');
  return (restaurerTitre) => {
    forceFrancais = false;
    if (typeof document !== 'undefined') {
      document.documentElement.dir = avant.dir;
      document.documentElement.lang = avant.lang;
      if (restaurerTitre) document.title = avant.titre;
    }
    prevenir(courante);
  };
}
