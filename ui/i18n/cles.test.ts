// Every key the code asks for must exist in the French table: French is the reference text,
// and a missing key would show the raw key to the user.
import { readFileSync, readdirSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';
import { fr } from './tables';

const racineUi = join(fileURLToPath(new URL(".", import.meta.url)), '..');

function fichiersSource(dossier: string): string[] {
  const sortie: string[] = [];
  for (const nom of readdirSync(dossier)) {
    const chemin = join(dossier, nom);
    if (statSync(chemin).isDirectory()) {
      if (nom === 'node_modules' || chemin === join(racineUi, 'i18n', 'tables')) continue;
      sortie.push(...fichiersSource(chemin));
    } else if (/\.(ts|tsx)$/.test(nom) && !/\.test\.tsx?$/.test(nom)) {
      sortie.push(chemin);
    }
  }
  return sortie;
}

// t('ns.cle'…), t("ns.cle"…) and keys written as cle: 'ns.cle' in registries.
const APPELS = /\bt\(\s*(['"])([a-zA-Z0-9]+\.[A-Za-z0-9_.]+)\1/g;
const REGISTRES = /\bcle:\s*(['"])([a-zA-Z0-9]+\.[A-Za-z0-9_.]+)\1/g;

function existe(cle: string): boolean {
  let n: unknown = fr;
  for (const p of cle.split('.')) {
    if (n === null || typeof n !== 'object' || Array.isArray(n)) return false;
    n = (n as Record<string, unknown>)[p];
  }
  return typeof n === 'string' || Array.isArray(n);
}

function clesUtilisees(): Map<string, string> {
  const cles = new Map<string, string>();
  for (const f of fichiersSource(racineUi)) {
    const texte = readFileSync(f, 'utf8');
    for (const re of [APPELS, REGISTRES]) {
      for (const m of texte.matchAll(re)) cles.set(m[2], relative(racineUi, f));
    }
  }
  return cles;
}

describe('French table', () => {
  it('holds every key the code uses', () => {
    const cles = clesUtilisees();
    expect(cles.size).toBeGreaterThan(0);
    const manquantes = [...cles].filter(([c]) => !existe(c)).map(([c, f]) => `${c} (${f})`);
    expect(manquantes).toEqual([]);
  });

  it('has no empty text', () => {
    const vides: string[] = [];
    const parcourir = (n: unknown, chemin: string) => {
      if (typeof n === 'string') {
        if (!n.trim()) vides.push(chemin);
      } else if (n && typeof n === 'object' && !Array.isArray(n)) {
        for (const [k, v] of Object.entries(n)) parcourir(v, chemin ? `${chemin}.${k}` : k);
      }
    };
    parcourir(fr, '');
    expect(vides).toEqual([]);
  });
});
