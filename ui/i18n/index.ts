export * from './runtime';
export * from './langues';
export type { CleTraduction, ClePluriel, Message, TableTraduite, Texte, Valeurs } from './types';
export { useLangue } from './react';
export { dateLongue, dateCourte, dateLongueFrancaise } from './dates';
