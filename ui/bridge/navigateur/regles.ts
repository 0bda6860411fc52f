// The vault's naming rules, as the browser host applies them: the same as the desktop's
// (src/core: vault_naming, free_name, generations, vault_marker, atomic_write), so that a vault
// or a backup folder written by one reads the same in the other. Both sides run one table of
// cases (tests/fixtures/regles-coffre.json), which holds them together.

/** The read-me placed at the top of every vault root, word for word as the desktop writes it. */
// texte-donnee: a file name of the vault's format.
export const NOM_LISEZMOI = '\u26A0 IMPORTANT - ne pas supprimer.txt';
// texte-donnee: the read-me's content is part of the vault's format, the desktop's own words.
export const TEXTE_LISEZMOI = "Ce dossier contient les DOCUMENTS (fiches de paie, courriers, PDF...) rang\u00e9s par le logiciel,\r\nun sous-dossier par personne suivie.\r\n\r\n\u26A0 NE SUPPRIMEZ PAS ce dossier ni son contenu : vous perdriez les pi\u00e8ces jointes de vos dossiers.\r\n\r\nPour d\u00e9placer vos documents ailleurs, faites-le depuis l'application (menu Emplacement),\r\nou d\u00e9placez ce dossier entier puis utilisez \u00ab Retrouver mes dossiers \u00bb dans l'application.\r\n";

/** The marker each case-file folder carries, so a moved vault can be found again. */
export const NOM_MARQUEUR = '.coffre-dossier.json';

/** What a file being written is called until it is complete. */
export const SUFFIXE_TEMPORAIRE = '.ecriture-tmp';

export const estNomTemporaire = (nom: string) => nom.endsWith(SUFFIXE_TEMPORAIRE);

const ESPACES = /^[\t-\r \u0085\u00a0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]+|[\t-\r \u0085\u00a0\u1680\u2000-\u200a\u2028\u2029\u202f\u205f\u3000]+$/g;
const sansEspacesAuxBouts = (s: string) => s.replace(ESPACES, '');

/** One path segment out of any text: never empty, no separator, no NUL, not hidden, never "." or "..". */
export function assainirSegment(texte: string): string {
  let s = sansEspacesAuxBouts(texte.replace(/[/:\\\0]/g, '_'));
  // Dots and spaces go until neither leads: one pass would turn ". .." into "..".
  while (s.startsWith('.')) s = sansEspacesAuxBouts(s.replace(/^\.+/, ''));
  return s === '' ? 'document' : s;
}

/** The name's stem and extension (without the dot; empty when there is none). */
export function separerExtension(nom: string): { radical: string; extension: string } {
  const point = nom.lastIndexOf('.');
  if (point <= 0 || point + 1 === nom.length) return { radical: nom, extension: '' };
  return { radical: nom.slice(0, point), extension: nom.slice(point + 1) };
}

/** The n-th candidate for `voulu`: itself, then "releve_1.pdf", "releve_2.pdf"… */
export function nomCandidat(voulu: string, n: number): string {
  if (n === 0) return voulu;
  const { radical, extension } = separerExtension(voulu);
  return `${radical}_${n}${extension ? `.${extension}` : ''}`;
}

export function premierNomLibre(voulu: string, pris: (nom: string) => boolean): string {
  for (let n = 0; ; n++) {
    const nom = nomCandidat(voulu, n);
    if (!pris(nom)) return nom;
  }
}

/** Whether a name of a case-file folder is one of its documents: not hidden, not a write in
 *  progress (ours, or the browser's own swap file beside a file being written). */
export const estNomDeDocument = (nom: string) => nom !== '' && !nom.startsWith('.') && !estNomTemporaire(nom) && !nom.endsWith('.crswap');

const utf8 = new TextEncoder();

/** Byte order of the UTF-8 forms, as the desktop compares names. */
function comparerOctets(a: Uint8Array, b: Uint8Array): number {
  const n = Math.min(a.length, b.length);
  for (let i = 0; i < n; i++) if (a[i] !== b[i]) return a[i] - b[i];
  return a.length - b.length;
}

/** The first `max` bytes of a UTF-8 text, without cutting a character in two. */
function debutOctets(o: Uint8Array, max: number): Uint8Array {
  let n = Math.min(max, o.length);
  while (n > 0 && n < o.length && (o[n] & 0xc0) === 0x80) n--;
  return o.subarray(0, n);
}

function finitParZip(nom: string): boolean {
  return nom.length >= 4 && nom.slice(-4).toLowerCase() === '.zip';
}

/** Pure pruning policy: of the names of a folder, those to delete. A generation ends in ".zip"
 *  (any case) and contains `prefixe`; what follows the prefix's last occurrence orders
 *  generations in time and starts with their day. The newest `garderRecentes` stay, and the
 *  newest of each of the `garderJours` most recent days. */
export function generationsASupprimer(noms: readonly string[], prefixe: string, garderRecentes: number, garderJours: number): string[] {
  const candidats: { nom: string; suite: Uint8Array; jour: string }[] = [];
  const p = utf8.encode(prefixe);
  for (const nom of noms) {
    if (!finitParZip(nom)) continue;
    const octets = utf8.encode(nom);
    const a = derniereOccurrence(octets, p);
    if (a < 0) continue;
    const suite = octets.subarray(a + p.length);
    const jour = suite.length >= 10 ? String.fromCharCode(...debutOctets(suite, 10)) : '';
    candidats.push({ nom, suite, jour });
  }
  if (candidats.length <= garderRecentes) return [];
  // Stable sort, newest first.
  const ordre = candidats.map((c, i) => ({ c, i })).sort((x, y) => comparerOctets(y.c.suite, x.c.suite) || x.i - y.i).map((x) => x.c);
  const garde = new Array<boolean>(ordre.length).fill(false);
  for (let i = 0; i < ordre.length && i < garderRecentes; i++) garde[i] = true;
  const jours: string[] = [];
  for (let i = 0; i < ordre.length; i++) {
    const j = ordre[i].jour;
    if (j === '' || jours.includes(j)) continue;
    if (jours.length >= garderJours) break;
    jours.push(j);
    garde[i] = true;
  }
  return ordre.filter((_, i) => !garde[i]).map((c) => c.nom);
}

function derniereOccurrence(texte: Uint8Array, motif: Uint8Array): number {
  for (let i = texte.length - motif.length; i >= 0; i--) {
    let j = 0;
    while (j < motif.length && texte[i + j] === motif[j]) j++;
    if (j === motif.length) return i;
  }
  return -1;
}

/** A text made safe inside a JSON string of the marker: quote and backslash escaped, tab and
 *  line breaks turned into spaces, other control characters dropped. */
export function echapperJson(texte: string): string {
  let out = '';
  for (const c of texte) {
    if (c === '\t' || c === '\n' || c === '\r') out += ' ';
    else if (c === '"') out += '\\"';
    else if (c === '\\') out += '\\\\';
    else if (c.charCodeAt(0) >= 0x20) out += c;
  }
  return out;
}

/** The marker's content for the key exactly as the page sent it. */
export function texteMarqueur(cle: string, produit: string): string {
  const a = echapperJson(produit);
  const k = echapperJson(cle);
  return (
    '{\n' +
    `  "app": "${a}",\n` +
    '  "type": "coffre-dossier/1",\n' +
    `  "dossier": "${k}",\n` +
    // texte-donnee: the marker's note is part of the vault's format, the desktop's own words.
    `  "note": "Documents du dossier \u00ab ${k} \u00bb, g\u00e9r\u00e9s par ${a}. Ne supprimez pas ce fichier : il permet de retrouver ce dossier s'il est d\u00e9plac\u00e9."\n` +
    '}\n'
  );
}

/** The folder of a case file whose id is `id` ends so, whatever its label was. */
export const suffixeIdentifiant = (id: string) => `__${assainirSegment(id)}`;
