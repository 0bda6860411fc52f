import { describe, expect, it } from 'vitest';
import { lignesReperes } from './reperes';
import { CLE_AVERTISSEMENT, accepterAvertissement, avertissementAccepte } from './avertissement';

describe('reference table', () => {
  it('lists years newest first, with 1.5 × PASS rounded to the euro and SMIC with two decimals', () => {
    const l = lignesReperes();
    expect(l.map((r) => r.annee)).toEqual([...l.map((r) => r.annee)].sort((a, b) => b - a));
    const r2025 = l.find((r) => r.annee === 2025)!;
    expect(r2025).toEqual({ annee: 2025, pass: '47\u202f100 €', pass15: '70\u202f650 €', smicMois: '1\u202f801,80 €', smicHeure: '11,88 €' });
    const r2024 = l.find((r) => r.annee === 2024)!;
    expect(r2024.pass15).toBe('69\u202f552 €');
  });
});

describe('start-up warning flag', () => {
  const memoire = () => {
    const m = new Map<string, string>();
    return { getItem: (c: string) => m.get(c) ?? null, setItem: (c: string, v: string) => void m.set(c, v), m };
  };
  it('is shown until accepted, then stored as "1"', () => {
    const s = memoire();
    expect(avertissementAccepte(() => s)).toBe(false);
    accepterAvertissement(() => s);
    expect(s.m.get(CLE_AVERTISSEMENT)).toBe('1');
    expect(avertissementAccepte(() => s)).toBe(true);
  });
  it('counts as accepted when the store cannot be read, and a failing write is ignored', () => {
    const casse = () => {
      throw new Error('SecurityError');
    };
    expect(avertissementAccepte(casse)).toBe(true);
    expect(() => accepterAvertissement(casse)).not.toThrow();
  });
});
