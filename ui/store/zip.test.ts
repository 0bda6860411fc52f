import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { t } from '../i18n/runtime';
import { ERREURS_ARCHIVE, crc32, ecrireArchive, lireArchive, type EntreeArchive } from './zip';

const enc = new TextEncoder();
const octets = (s: string) => enc.encode(s);

let dossierTemp: string;
beforeAll(() => {
  dossierTemp = mkdtempSync(join(tmpdir(), 'kermela-zip-'));
});
afterAll(() => rmSync(dossierTemp, { recursive: true, force: true }));

const exemple: EntreeArchive[] = [
  { nom: 'orvane.json', octets: octets('{"a":1}') },
  { nom: 'documents/fiche de paie é.pdf', octets: new Uint8Array([0, 1, 2, 255, 254]) },
  { nom: 'documents/vide.txt', octets: new Uint8Array(0) },
];

describe('CRC-32', () => {
  it.each([
    ['', 0],
    ['a', 0xe8b7be43],
    ['123456789', 0xcbf43926],
    ['The quick brown fox jumps over the lazy dog', 0x414fa339],
  ])('of %j is the standard ZIP value', (texte, attendu) => {
    expect(crc32(octets(texte))).toBe(attendu);
  });
});

describe('writing an archive', () => {
  it('lays out headers, directory and end record byte for byte', () => {
    const a = ecrireArchive([{ nom: 'ab', octets: octets('xyz') }]);
    const v = new DataView(a.buffer);
    // local header
    expect(v.getUint32(0, true)).toBe(0x04034b50);
    expect(v.getUint16(4, true)).toBe(20);
    expect(v.getUint16(6, true)).toBe(0x0800);
    expect(v.getUint16(8, true)).toBe(0);
    expect(v.getUint16(10, true)).toBe(0);
    expect(v.getUint16(12, true)).toBe(33);
    expect(v.getUint32(14, true)).toBe(crc32(octets('xyz')));
    expect(v.getUint32(18, true)).toBe(3);
    expect(v.getUint32(22, true)).toBe(3);
    expect(v.getUint16(26, true)).toBe(2);
    expect(v.getUint16(28, true)).toBe(0);
    expect(new TextDecoder().decode(a.subarray(30, 35))).toBe('abxyz');
    // central directory at 35
    const c = 35;
    expect(v.getUint32(c, true)).toBe(0x02014b50);
    expect([4, 6, 8, 10, 12, 14].map((o) => v.getUint16(c + o, true))).toEqual([20, 20, 0x0800, 0, 0, 33]);
    expect(v.getUint32(c + 16, true)).toBe(crc32(octets('xyz')));
    expect(v.getUint32(c + 20, true)).toBe(3);
    expect(v.getUint32(c + 24, true)).toBe(3);
    expect([28, 30, 32, 34, 36].map((o) => v.getUint16(c + o, true))).toEqual([2, 0, 0, 0, 0]);
    expect(v.getUint32(c + 38, true)).toBe(0);
    expect(v.getUint32(c + 42, true)).toBe(0);
    // end record
    const f = c + 46 + 2;
    expect(a.length).toBe(f + 22);
    expect(v.getUint32(f, true)).toBe(0x06054b50);
    expect([4, 6, 8, 10].map((o) => v.getUint16(f + o, true))).toEqual([0, 0, 1, 1]);
    expect(v.getUint32(f + 12, true)).toBe(48);
    expect(v.getUint32(f + 16, true)).toBe(35);
    expect(v.getUint16(f + 20, true)).toBe(0);
  });

  it('reads back the same names and bytes', () => {
    const lu = lireArchive(ecrireArchive(exemple));
    expect(typeof lu).not.toBe('string');
    expect((lu as EntreeArchive[]).map((e) => [e.nom, [...e.octets]])).toEqual(exemple.map((e) => [e.nom, [...e.octets]]));
  });

  it('an empty archive is just the end record', () => {
    const a = ecrireArchive([]);
    expect(a.length).toBe(22);
    expect(lireArchive(a)).toEqual([]);
  });

  it('passes unzip -t and Python zipfile integrity checks', () => {
    const chemin = join(dossierTemp, 'export.zip');
    writeFileSync(chemin, ecrireArchive(exemple));
    const sortie = execFileSync('unzip', ['-t', chemin], { encoding: 'utf8' });
    expect(sortie).toMatch(/No errors detected/);
    const py = execFileSync(
      'python3',
      [
        '-c',
        'import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1])\nassert z.testzip() is None\nprint("|".join(i.filename for i in z.infolist()))',
        chemin,
      ],
      { encoding: 'utf8' },
    );
    expect(py.trim()).toBe(exemple.map((e) => e.nom).join('|'));
  });
});

describe('reading an archive made by another tool', () => {
  const parPython = (nom: string, script: string) => {
    const chemin = join(dossierTemp, nom);
    execFileSync('python3', ['-c', script, chemin]);
    return new Uint8Array(readFileSync(chemin));
  };

  it('refuses deflated entries', () => {
    const a = parPython(
      'deflate.zip',
      'import sys,zipfile\nwith zipfile.ZipFile(sys.argv[1],"w",zipfile.ZIP_DEFLATED) as z: z.writestr("orvane.json","{}"*100)',
    );
    expect(lireArchive(a)).toBe(ERREURS_ARCHIVE.compresse);
    expect(t(ERREURS_ARCHIVE.compresse)).toBe('Document compressé non géré (attendu : STORE).');
  });

  it('reads stored entries with an archive comment and extra fields', () => {
    const a = parPython(
      'commentaire.zip',
      'import sys,zipfile\nwith zipfile.ZipFile(sys.argv[1],"w") as z:\n  i=zipfile.ZipInfo("documents/a.txt"); i.extra=b"\\x99\\x99\\x02\\x00ab"; z.writestr(i,"bonjour")\n  z.writestr("b.txt","x")\n  z.comment=b"un commentaire PK\\x05\\x06 trompeur"',
    );
    const lu = lireArchive(a) as EntreeArchive[];
    expect(lu.map((e) => [e.nom, new TextDecoder().decode(e.octets)])).toEqual([
      ['documents/a.txt', 'bonjour'],
      ['b.txt', 'x'],
    ]);
  });
});

describe('reading a damaged archive', () => {
  const bon = ecrireArchive(exemple);
  const finBon = bon.length - 22;
  const avec = (modif: (v: DataView, a: Uint8Array) => void) => {
    const a = bon.slice();
    modif(new DataView(a.buffer), a);
    return a;
  };
  it.each<[string, Uint8Array, string]>([
    ['no bytes', new Uint8Array(0), ERREURS_ARCHIVE.finIntrouvable],
    ['not a ZIP', octets('bonjour, ceci est du texte qui ne finit pas par un ZIP'), ERREURS_ARCHIVE.finIntrouvable],
    ['cut before the end record', bon.subarray(0, bon.length - 5), ERREURS_ARCHIVE.finIntrouvable],
    ['directory offset beyond the file', avec((v) => v.setUint32(finBon + 16, 0xfffffff0, true)), ERREURS_ARCHIVE.annuaire],
    ['more entries than the directory holds', avec((v) => v.setUint16(finBon + 10, 9, true)), ERREURS_ARCHIVE.annuaire],
    ['local header offset beyond the file', avec((v, a) => v.setUint32(exemple.reduce((n, e) => n + 30 + enc.encode(e.nom).length + e.octets.length, 0) + 42, a.length + 100, true)), ERREURS_ARCHIVE.enTeteLocal],
    ['local header signature wrong', avec((v) => v.setUint32(0, 0x12345678, true)), ERREURS_ARCHIVE.enTeteLocal],
  ])('%s → its error text', (_cas, a, erreur) => {
    expect(lireArchive(a)).toBe(erreur);
  });

});

// A crafted directory can point many entries at the same bytes, or past the data: read as
// given, a few megabytes would make gigabytes of documents for a restore to write.
describe('reading an archive whose entries overlap or leave the data', () => {
  const trois = ecrireArchive([
    { nom: 'orvane.json', octets: octets('{"dossier":{}}') },
    { nom: 'documents/a.pdf', octets: octets('AAAA') },
    { nom: 'documents/b.pdf', octets: octets('BBBBBBBB') },
  ]);
  const finTrois = trois.length - 22;
  const debutAnnuaire = new DataView(trois.buffer).getUint32(finTrois + 16, true);
  // The offsets of the directory entries of `trois` (names have no extra or comment).
  const entreesAnnuaire = [0, 1, 2].reduce<number[]>((l, i) => {
    const p = i === 0 ? debutAnnuaire : l[i - 1] + 46 + new DataView(trois.buffer).getUint16(l[i - 1] + 28, true);
    return [...l, p];
  }, []);
  const avec = (modif: (v: DataView) => void) => {
    const a = trois.slice();
    modif(new DataView(a.buffer));
    return a;
  };
  const offLocal = (i: number) => new DataView(trois.buffer).getUint32(entreesAnnuaire[i] + 42, true);

  /** One real document, then `n` directory entries that all point at its local header. */
  function archiveDemultipliee(n: number, taille: number): Uint8Array {
    const base = ecrireArchive([{ nom: 'documents/x.pdf', octets: new Uint8Array(taille).fill(1) }]);
    const v0 = new DataView(base.buffer);
    const annuaire = v0.getUint32(base.length - 22 + 16, true);
    const entree = base.subarray(annuaire, base.length - 22);
    const a = new Uint8Array(annuaire + entree.length * n + 22);
    a.set(base.subarray(0, annuaire));
    for (let i = 0; i < n; i++) a.set(entree, annuaire + i * entree.length);
    a.set(base.subarray(base.length - 22), annuaire + entree.length * n);
    const v = new DataView(a.buffer);
    const f = a.length - 22;
    v.setUint16(f + 8, n, true);
    v.setUint16(f + 10, n, true);
    v.setUint32(f + 12, entree.length * n, true);
    return a;
  }

  it.each<[string, Uint8Array]>([
    ['two entries naming the same local header', avec((v) => v.setUint32(entreesAnnuaire[2] + 42, offLocal(1), true))],
    ['a size that runs into the next entry', avec((v) => v.setUint32(entreesAnnuaire[1] + 20, 40, true))],
    ['a size that runs into the directory', avec((v) => v.setUint32(entreesAnnuaire[2] + 20, 200, true))],
    ['a size larger than the file', avec((v) => v.setUint32(entreesAnnuaire[2] + 20, 0xffffffff, true))],
    ['65 535 entries on one document', archiveDemultipliee(65535, 1000)],
  ])('%s → "Annuaire corrompu."', (_cas, a) => {
    expect(lireArchive(a)).toBe(ERREURS_ARCHIVE.annuaire);
  });

  it('the untouched archive and an entry order that differs from the data order still read', () => {
    expect((lireArchive(trois) as EntreeArchive[]).map((e) => e.nom)).toEqual([
      'orvane.json',
      'documents/a.pdf',
      'documents/b.pdf',
    ]);
    // Directory entries listed in another order than their data: no overlap, still fine.
    const croise = avec((v) => {
      v.setUint32(entreesAnnuaire[1] + 42, offLocal(2), true);
      v.setUint32(entreesAnnuaire[2] + 42, offLocal(1), true);
      v.setUint32(entreesAnnuaire[1] + 20, 8, true);
      v.setUint32(entreesAnnuaire[2] + 20, 4, true);
    });
    const lu = lireArchive(croise) as EntreeArchive[];
    expect(lu.map((e) => new TextDecoder().decode(e.octets))).toEqual(['{"dossier":{}}', 'BBBBBBBB', 'AAAA']);
  });
});
