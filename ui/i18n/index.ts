export * from './runtime';
export * from './langues';
export type { CleTraduction, TableTraduite, Valeurs } from './types';
export { useLangue } from './react';
