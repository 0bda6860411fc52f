// An idle window must not keep a core busy: no style of the page animates for ever. A loop that
// is really needed (a spinner while something runs) must stop with what it shows, from code.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { describe, expect, it } from 'vitest';

const UI = join(import.meta.dirname, '..');

function feuilles(dossier: string): string[] {
  return readdirSync(dossier).flatMap((nom) => {
    const chemin = join(dossier, nom);
    if (statSync(chemin).isDirectory()) return feuilles(chemin);
    return nom.endsWith('.css') ? [chemin] : [];
  });
}

describe('animations in the styles', () => {
  it('none plays for ever', () => {
    const sansFin = feuilles(UI).flatMap((f) =>
      readFileSync(f, 'utf8')
        .split('\n')
        .map((l, i) => [l, i + 1] as const)
        .filter(([l]) => /\binfinite\b/.test(l))
        .map(([, n]) => `${relative(UI, f)}:${n}`),
    );
    expect(sansFin).toEqual([]);
  });
});
