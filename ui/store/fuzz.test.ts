// Thousands of random and mutated archives and wallets: the readers must only ever
// answer one of their error texts or a valid result — never throw, never hang — and
// never touch the store.

import type { Dossier } from '../model';
import { ERREURS_EXPORT, ERREURS_PORTEFEUILLE, analyserExportComplet, analyserPortefeuille, assemblerExportComplet, construirePortefeuille } from './conteneurs';
import { dossierRealiste } from '../../tests/support/fixtures';
import { ERREURS_ARCHIVE, ecrireArchive, lireArchive } from './zip';

// Deterministic generator, so a failure can be replayed.
function generateur(graine: number) {
  let x = graine >>> 0 || 1;
  const suivant = () => {
    x ^= x << 13;
    x >>>= 0;
    x ^= x >>> 17;
    x ^= x << 5;
    x >>>= 0;
    return x;
  };
  return { entier: (n: number) => suivant() % n, octet: () => suivant() & 0xff };
}

const textesExport = new Set<string>([
  ...Object.values(ERREURS_ARCHIVE),
  ...Object.values(ERREURS_EXPORT),
]);

function muter(base: Uint8Array, g: ReturnType<typeof generateur>): Uint8Array {
  let a = base.slice();
  const n = 1 + g.entier(6);
  for (let i = 0; i < n; i++) {
    switch (g.entier(6)) {
      case 0: // flip random bytes
        for (let k = 0; k < 1 + g.entier(8); k++) if (a.length) a[g.entier(a.length)] = g.octet();
        break;
      case 1: // truncate
        a = a.slice(0, g.entier(a.length + 1));
        break;
      case 2: {
        // plant a 32-bit value (offset, size, signature) somewhere in the structures
        if (a.length < 4) break;
        const p = g.entier(a.length - 3);
        const valeurs = [0, 0xffffffff, 0x7fffffff, a.length, a.length - 1, 0x06054b50, 0x02014b50, 0x04034b50, g.entier(65536)];
        new DataView(a.buffer).setUint32(p, valeurs[g.entier(valeurs.length)], true);
        break;
      }
      case 3: // damage the end record or the directory specifically
        if (a.length >= 22) {
          const f = a.length - 22 + g.entier(22);
          a[f] = g.octet();
        }
        break;
      case 4: {
        // insert junk
        const p = g.entier(a.length + 1);
        const junk = Uint8Array.from({ length: g.entier(40) }, () => g.octet());
        const b = new Uint8Array(a.length + junk.length);
        b.set(a.subarray(0, p));
        b.set(junk, p);
        b.set(a.subarray(p), p + junk.length);
        a = b;
        break;
      }
      default: // duplicate a slice at the end (fake trailing records)
        if (a.length) a = Uint8Array.from([...a, ...a.subarray(g.entier(a.length))]);
    }
  }
  return a;
}

describe('fuzzing the archive and full-export readers', () => {
  const dossier = dossierRealiste(3, 1);
  const base = assemblerExportComplet(dossier, [
    { nom: 'a.pdf', octets: new Uint8Array([1, 2, 3, 4]) },
    { nom: 'b.png', octets: new Uint8Array(300).fill(7) },
  ]).octets;
  const petite = ecrireArchive([{ nom: 'x', octets: new Uint8Array([1]) }]);

  it('answers an error text or a consistent result for 4000 mutated and random inputs', () => {
    const g = generateur(20260305);
    const vus = new Set<string>();
    let valides = 0;
    for (let i = 0; i < 4000; i++) {
      const entree =
        i % 10 === 0
          ? Uint8Array.from({ length: g.entier(200) }, () => g.octet())
          : muter(i % 3 === 0 ? petite : base, g);
      const archive = lireArchive(entree);
      if (typeof archive === 'string') {
        expect(Object.values(ERREURS_ARCHIVE)).toContain(archive);
      } else {
        expect(archive.length).toBeLessThanOrEqual(65535);
        // entries never share bytes, so together they never exceed the input
        expect(archive.reduce((n, e) => n + e.octets.length, 0)).toBeLessThanOrEqual(entree.length);
        for (const e of archive) {
          expect(typeof e.nom).toBe('string');
          // entries are views inside the input, never beyond it
          expect(e.octets.buffer).toBe(entree.buffer);
          expect(e.octets.byteOffset + e.octets.length).toBeLessThanOrEqual(entree.byteOffset + entree.length);
        }
      }
      const exp = analyserExportComplet(entree);
      if (typeof exp === 'string') {
        expect(textesExport).toContain(exp);
        vus.add(exp);
      } else {
        valides++;
        expect(exp.dossier).toBeDefined();
        for (const d of exp.documents) expect(d.nom).not.toMatch(/\.\.|[/\\]|^$/);
      }
    }
    // The mutations must reach deep into the format, not stop at the first check.
    expect(valides).toBeGreaterThan(100);
    expect(vus.size).toBeGreaterThanOrEqual(5);
  }, 60_000); // thousands of inputs: minutes of margin on a loaded machine, seconds on a quiet one
});

describe('fuzzing the wallet reader', () => {
  const valeurs = (g: ReturnType<typeof generateur>, profondeur = 0): unknown => {
    const choix = [
      () => null,
      () => undefined,
      () => g.entier(100) - 50,
      () => 'texte',
      () => true,
      () => [],
      () => ({}),
      () => ({ profil: {} }),
      () => ({ profil: valeurs(g, profondeur + 1), journal: valeurs(g, profondeur + 1), schema: g.entier(9) }),
      () => ({ demo: true, profil: {} }),
      () => ({ __proto__: { profil: 1 }, constructor: 'x', profil: null }),
      () => Array.from({ length: g.entier(4) }, () => (profondeur < 3 ? valeurs(g, profondeur + 1) : 0)),
      () => dossierRealiste(1, g.entier(1000)),
    ];
    return choix[g.entier(choix.length)]();
  };

  it('answers an error text or accepted case files and a count for 3000 junk wallets', () => {
    const g = generateur(42);
    const erreurs: string[] = [ERREURS_PORTEFEUILLE.illisible, ERREURS_PORTEFEUILLE.pasUnFichier];
    let acceptes = 0;
    let ignores = 0;
    for (let i = 0; i < 3000; i++) {
      const forme = g.entier(5);
      const liste = Array.from({ length: g.entier(6) }, () => valeurs(g));
      const objet =
        forme === 0
          ? { type: 'portefeuille', dossiers: liste }
          : forme === 1
            ? { schema: 'orvane/portefeuille', dossiers: g.entier(2) ? liste : valeurs(g) }
            : forme === 2
              ? { type: 'dossier', dossier: valeurs(g) }
              : forme === 3
                ? JSON.parse(JSON.stringify(construirePortefeuille(liste.filter((x): x is Dossier => !!x && typeof x === 'object' && 'profil' in (x as object)) as Dossier[])))
                : valeurs(g);
      const r = analyserPortefeuille(objet);
      if (typeof r === 'string') {
        expect(erreurs).toContain(r);
      } else {
        expect(Number.isInteger(r.ignores) && r.ignores >= 0).toBe(true);
        acceptes += r.dossiers.length;
        ignores += r.ignores;
        for (const d of r.dossiers) {
          expect(d.schema).toBe(5);
          expect(d.demo).toBe(false);
          expect(typeof d.id).toBe('string');
          expect(Array.isArray(d.journal)).toBe(true);
        }
      }
    }
    expect(acceptes).toBeGreaterThan(100);
    expect(ignores).toBeGreaterThan(100);
  });
});
