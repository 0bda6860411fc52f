// Fails when a text a person reads is written in French in the page's code instead of coming
// from the translation tables: every string literal, template text and JSX text of ui/ (tables
// and tests aside) that reads as French is reported with its place. Data that is French by
// nature (values stored in case files, the French reference labels of the engine, the fixed
// glossary terms) carries the comment `texte-donnee` with the reason, on the line of the text
// or just above the declaration that holds it.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import ts from 'typescript';

const RACINE = join(import.meta.dirname, '..');
const UI = join(RACINE, 'ui');

const ACCENTS = /[àâäçéèêëîïôöùûüÿœæÀÂÄÇÉÈÊËÎÏÔÖÙÛÜŒ]/;
const MOTS_FRANCAIS = new Set(
  ('le la les de des du un une et ou au aux en pour sur dans est sont pas ne ce cette ces vos votre ' +
    'nous vous il elle avec sans par plus qui que mon ma mes son sa ses aucun aucune fichier dossier ' +
    'impossible indisponible enregistrer ouvrir fermer annuler oui non choisir quitter').split(' '),
);

/** True when a text reads as French words (not a key, a class name, a path or a code). */
export function estTexteFrancais(texte: string): boolean {
  const t = texte.trim();
  if (!/[A-Za-zÀ-ÿ]{2}/.test(t)) return false;
  // Keys, class names, paths, event and command names: one or more code-like tokens.
  const jetons = t.split(/\s+/);
  if (jetons.every((j) => /[-_.:/#@{}()=]/.test(j) || /^[a-z]+[A-Z]\w*$/.test(j))) return false;
  if (jetons.length > 1 && jetons.every((j) => /^[a-z0-9-]+$/.test(j)) && jetons.some((j) => j.includes('-'))) return false;
  if (ACCENTS.test(t)) return true;
  const mots = t.toLowerCase().split(/[^a-zà-ÿ']+/).filter(Boolean);
  return mots.length >= 2 && mots.some((m) => MOTS_FRANCAIS.has(m.replace(/^[ldnsc]'/, '')));
}

function fichiers(dossier: string): string[] {
  const out: string[] = [];
  for (const nom of readdirSync(dossier)) {
    const chemin = join(dossier, nom);
    if (statSync(chemin).isDirectory()) {
      if (relative(UI, chemin) === join('i18n', 'tables')) continue;
      out.push(...fichiers(chemin));
    } else if (/\.(ts|tsx)$/.test(nom) && !/\.test\.tsx?$/.test(nom) && !nom.endsWith('.d.ts')) {
      out.push(chemin);
    }
  }
  return out;
}

export interface Trouvaille {
  fichier: string;
  ligne: number;
  texte: string;
}

export function verifierSource(fichier: string, source: string): Trouvaille[] {
  const sf = ts.createSourceFile(fichier, source, ts.ScriptTarget.Latest, true, fichier.endsWith('x') ? ts.ScriptKind.TSX : ts.ScriptKind.TS);
  const lignes = source.split('\n');
  const trouvailles: Trouvaille[] = [];
  const marque = (ligne: number) => /texte-donnee/.test(lignes[ligne] ?? '') || /texte-donnee/.test(lignes[ligne - 1] ?? '');
  /** The statement of the module (or class member) that holds a node. */
  const declaration = (n: ts.Node): ts.Node => {
    let x = n;
    while (x.parent && !ts.isSourceFile(x.parent) && !ts.isClassDeclaration(x.parent)) x = x.parent;
    return x;
  };
  const signaler = (n: ts.Node, texte: string) => {
    if (!estTexteFrancais(texte)) return;
    const ligne = sf.getLineAndCharacterOfPosition(n.getStart(sf)).line;
    if (marque(ligne) || marque(sf.getLineAndCharacterOfPosition(declaration(n).getStart(sf)).line)) return;
    trouvailles.push({ fichier: relative(RACINE, fichier), ligne: ligne + 1, texte: texte.trim().slice(0, 80) });
  };
  const visiter = (n: ts.Node) => {
    if (ts.isImportDeclaration(n) || ts.isExportDeclaration(n)) return;
    if (ts.isStringLiteral(n) || ts.isNoSubstitutionTemplateLiteral(n)) signaler(n, n.text);
    else if (ts.isTemplateHead(n) || ts.isTemplateMiddle(n) || ts.isTemplateTail(n)) signaler(n, n.text);
    else if (ts.isJsxText(n)) signaler(n, n.text);
    ts.forEachChild(n, visiter);
  };
  visiter(sf);
  return trouvailles;
}

if (process.argv[1] && import.meta.filename === process.argv[1]) {
  const toutes = fichiers(UI).flatMap((f) => verifierSource(f, readFileSync(f, 'utf8')));
  for (const t of toutes) console.error(`${t.fichier}:${t.ligne}: ${t.texte}`);
  if (toutes.length > 0) {
    console.error(`\n${toutes.length} French text(s) outside the translation tables (ui/i18n/tables).`);
    process.exit(1);
  }
  console.log('ui texts: every French text comes from the tables');
}
