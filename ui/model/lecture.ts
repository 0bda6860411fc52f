// Defensive readers for stored content, where any field may be of any kind.
import type { Enregistrement } from './types';

export function estObjet(x: unknown): x is Enregistrement {
  return typeof x === 'object' && x !== null && !Array.isArray(x);
}

/** The array, or an empty one for anything else. */
export function tableau<T = unknown>(x: unknown): T[] {
  return Array.isArray(x) ? (x as T[]) : [];
}

/** The text, or an empty one for anything but text and numbers. */
export function texte(x: unknown): string {
  if (typeof x === 'string') return x;
  if (typeof x === 'number' && Number.isFinite(x)) return String(x);
  return '';
}

export function estVide(x: unknown): boolean {
  return texte(x).trim() === '';
}

/**
 * A lookup table without prototype: keys read from stored data ("constructor",
 * "__proto__") find nothing instead of Object's own members.
 */
export function tableFigee<T>(entrees: Record<string, T>): Readonly<Record<string, T>> {
  return Object.freeze(Object.assign(Object.create(null) as Record<string, T>, entrees));
}
