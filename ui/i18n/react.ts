import { useSyncExternalStore } from 'react';
import { abonner, langueEffective } from './runtime';
import type { CodeLangue } from './langues';

/** Redraws the calling component whenever the language changes; returns the effective language. */
export function useLangue(): CodeLangue {
  return useSyncExternalStore(abonner, langueEffective, langueEffective);
}
