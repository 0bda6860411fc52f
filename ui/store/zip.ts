// Stored (uncompressed) ZIP archives: the writer produces exactly the layout of our
// exports; the reader accepts only stored entries and never trusts an offset or a
// length it finds in the file — every access is bounded by the buffer.

export interface EntreeArchive {
  nom: string;
  octets: Uint8Array;
}

const SIG_LOCAL = 0x04034b50;
const SIG_CENTRAL = 0x02014b50;
const SIG_FIN = 0x06054b50;
const TAILLE_LOCAL = 30;
const TAILLE_CENTRAL = 46;
const TAILLE_FIN = 22;
const VERSION = 20;
const DRAPEAU_UTF8 = 0x0800;
const DATE_1980_01_01 = 33;

// The standard 256-entry table (first slice), and seven derived slices so that eight
// bytes are folded per step: documents of tens of megabytes go through here, and the
// result is bit-for-bit the byte-at-a-time CRC.
const TABLES_CRC = (() => {
  const t = new Int32Array(256 * 8);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c;
  }
  for (let n = 0; n < 256; n++) {
    let c = t[n];
    for (let k = 1; k < 8; k++) {
      c = t[c & 0xff] ^ (c >>> 8);
      t[k * 256 + n] = c;
    }
  }
  return t;
})();

/** The CRC-32 of ZIP (reflected polynomial 0xEDB88320, initial value and final complement all ones). */
export function crc32(octets: Uint8Array): number {
  const t = TABLES_CRC;
  const o = octets;
  const n = o.length;
  let c = -1;
  let i = 0;
  for (const fin8 = n - (n % 8); i < fin8; i += 8) {
    const a = c ^ (o[i] | (o[i + 1] << 8) | (o[i + 2] << 16) | (o[i + 3] << 24));
    c =
      t[1792 + (a & 0xff)] ^
      t[1536 + ((a >>> 8) & 0xff)] ^
      t[1280 + ((a >>> 16) & 0xff)] ^
      t[1024 + (a >>> 24)] ^
      t[768 + o[i + 4]] ^
      t[512 + o[i + 5]] ^
      t[256 + o[i + 6]] ^
      t[o[i + 7]];
  }
  for (; i < n; i++) c = t[(c ^ o[i]) & 0xff] ^ (c >>> 8);
  return (c ^ -1) >>> 0;
}

const encodeur = new TextEncoder();
const decodeur = new TextDecoder('utf-8');

/** Builds the whole archive in memory: local headers and data, central directory, end record. */
export function ecrireArchive(entrees: readonly EntreeArchive[]): Uint8Array {
  const noms = entrees.map((e) => encodeur.encode(e.nom));
  let tailleDonnees = 0;
  let tailleAnnuaire = 0;
  entrees.forEach((e, i) => {
    tailleDonnees += TAILLE_LOCAL + noms[i].length + e.octets.length;
    tailleAnnuaire += TAILLE_CENTRAL + noms[i].length;
  });
  const sortie = new Uint8Array(tailleDonnees + tailleAnnuaire + TAILLE_FIN);
  const vue = new DataView(sortie.buffer);
  let pos = 0;
  let posAnnuaire = tailleDonnees;
  entrees.forEach((e, i) => {
    const nom = noms[i];
    const taille = e.octets.length;
    const crc = crc32(e.octets);
    const debutLocal = pos;
    vue.setUint32(pos, SIG_LOCAL, true);
    vue.setUint16(pos + 4, VERSION, true);
    vue.setUint16(pos + 6, DRAPEAU_UTF8, true);
    vue.setUint16(pos + 8, 0, true);
    vue.setUint16(pos + 10, 0, true);
    vue.setUint16(pos + 12, DATE_1980_01_01, true);
    vue.setUint32(pos + 14, crc, true);
    vue.setUint32(pos + 18, taille, true);
    vue.setUint32(pos + 22, taille, true);
    vue.setUint16(pos + 26, nom.length, true);
    vue.setUint16(pos + 28, 0, true);
    sortie.set(nom, pos + TAILLE_LOCAL);
    pos += TAILLE_LOCAL + nom.length;
    sortie.set(e.octets, pos);
    pos += taille;

    const c = posAnnuaire;
    vue.setUint32(c, SIG_CENTRAL, true);
    vue.setUint16(c + 4, VERSION, true);
    vue.setUint16(c + 6, VERSION, true);
    vue.setUint16(c + 8, DRAPEAU_UTF8, true);
    vue.setUint16(c + 10, 0, true);
    vue.setUint16(c + 12, 0, true);
    vue.setUint16(c + 14, DATE_1980_01_01, true);
    vue.setUint32(c + 16, crc, true);
    vue.setUint32(c + 20, taille, true);
    vue.setUint32(c + 24, taille, true);
    vue.setUint16(c + 28, nom.length, true);
    // extra, comment, disk, attributes: already zero
    vue.setUint32(c + 42, debutLocal, true);
    sortie.set(nom, c + TAILLE_CENTRAL);
    posAnnuaire += TAILLE_CENTRAL + nom.length;
  });
  const f = posAnnuaire;
  vue.setUint32(f, SIG_FIN, true);
  vue.setUint16(f + 8, entrees.length, true);
  vue.setUint16(f + 10, entrees.length, true);
  vue.setUint32(f + 12, tailleAnnuaire, true);
  vue.setUint32(f + 16, tailleDonnees, true);
  return sortie;
}

// The errors' translation keys (the texts are in the tables, under `fichiers`).
export const ERREURS_ARCHIVE = {
  finIntrouvable: 'fichiers.archiveFin',
  annuaire: 'fichiers.archiveAnnuaire',
  enTeteLocal: 'fichiers.archiveEnTete',
  compresse: 'fichiers.archiveCompresse',
} as const;

/**
 * Reads a stored archive: its entries, or the error text. The entries' bytes are views
 * into the given buffer (no copy). Anything out of bounds is treated as corruption of
 * the structure that points there. Each entry (local header and data) must lie whole
 * before the directory and apart from every other: a crafted directory could otherwise
 * point thousands of entries at the same bytes, and a few megabytes would read as
 * gigabytes of documents.
 */
export function lireArchive(octets: Uint8Array): EntreeArchive[] | string {
  const n = octets.length;
  const vue = new DataView(octets.buffer, octets.byteOffset, octets.byteLength);
  const u32 = (p: number) => (p >= 0 && p + 4 <= n ? vue.getUint32(p, true) : -1);
  const u16 = (p: number) => (p >= 0 && p + 2 <= n ? vue.getUint16(p, true) : -1);

  let fin = -1;
  for (let p = n - TAILLE_FIN; p >= 0; p--) {
    // Cheap first-byte test before the full signature: the scan may cross a whole
    // file when the end record is missing.
    if (octets[p] === 0x50 && u32(p) === SIG_FIN) {
      fin = p;
      break;
    }
  }
  if (fin < 0) return ERREURS_ARCHIVE.finIntrouvable;

  const total = u16(fin + 10);
  const debutAnnuaire = u32(fin + 16);
  let p = debutAnnuaire;
  const entrees: EntreeArchive[] = [];
  const etendues: [debut: number, fin: number][] = [];
  for (let i = 0; i < total; i++) {
    if (u32(p) !== SIG_CENTRAL) return ERREURS_ARCHIVE.annuaire;
    const methode = u16(p + 10);
    const tailleCompressee = u32(p + 20);
    const lgNom = u16(p + 28);
    const lgExtra = u16(p + 30);
    const lgComment = u16(p + 32);
    const offLocal = u32(p + 42);
    if (methode < 0 || tailleCompressee < 0 || lgNom < 0 || lgExtra < 0 || lgComment < 0 || offLocal < 0) {
      return ERREURS_ARCHIVE.annuaire;
    }
    const debutNom = p + TAILLE_CENTRAL;
    if (debutNom + lgNom > n) return ERREURS_ARCHIVE.annuaire;
    const nom = decodeur.decode(octets.subarray(debutNom, debutNom + lgNom));
    if (u32(offLocal) !== SIG_LOCAL) return ERREURS_ARCHIVE.enTeteLocal;
    const lgNomLocal = u16(offLocal + 26);
    const lgExtraLocal = u16(offLocal + 28);
    if (lgNomLocal < 0 || lgExtraLocal < 0) return ERREURS_ARCHIVE.enTeteLocal;
    if (methode !== 0) return ERREURS_ARCHIVE.compresse;
    const debut = offLocal + TAILLE_LOCAL + lgNomLocal + lgExtraLocal;
    const finDonnees = debut + tailleCompressee;
    if (finDonnees > debutAnnuaire) return ERREURS_ARCHIVE.annuaire;
    etendues.push([offLocal, finDonnees]);
    entrees.push({ nom, octets: octets.subarray(debut, finDonnees) });
    p = debutNom + lgNom + lgExtra + lgComment;
  }
  etendues.sort((a, b) => a[0] - b[0]);
  for (let i = 1; i < etendues.length; i++) {
    if (etendues[i][0] < etendues[i - 1][1]) return ERREURS_ARCHIVE.annuaire;
  }
  return entrees;
}
