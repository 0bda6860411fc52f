// One dynamic import per language file, written out so that the bundler makes one chunk per
// language.
import type { CodeLangue } from '../langues';

export type ModuleTable = { default: unknown };

export const CHARGEURS: Record<Exclude<CodeLangue, 'fr'>, () => Promise<ModuleTable>> = {
  en: () => import('./en.json'),
  es: () => import('./es.json'),
  it: () => import('./it.json'),
  pt: () => import('./pt.json'),
  de: () => import('./de.json'),
  nl: () => import('./nl.json'),
  uk: () => import('./uk.json'),
  ro: () => import('./ro.json'),
  tr: () => import('./tr.json'),
  pl: () => import('./pl.json'),
  el: () => import('./el.json'),
  ru: () => import('./ru.json'),
  cs: () => import('./cs.json'),
  hu: () => import('./hu.json'),
  hr: () => import('./hr.json'),
  bg: () => import('./bg.json'),
  sq: () => import('./sq.json'),
  zh: () => import('./zh.json'),
  hi: () => import('./hi.json'),
  ta: () => import('./ta.json'),
  ar: () => import('./ar.json'),
};
