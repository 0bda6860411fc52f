// The built index.html preloads the stored language's table chunk: a map with every language but
// French, each to its own chunk, and the inline script that reads the stored language, whose hash
// both policies (the shell's and the test server's) allow. The script itself runs here against a
// small stand-in of the page for each kind of stored value.
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { beforeAll, describe, expect, it } from 'vitest';
import { ATTRIBUT_RTL, ID_CARTE, SCRIPT_PRECHARGEMENT, sourceScriptPrechargement } from '../../scripts/vite/langue-prechargee';
import { CLE_LANGUE, LANGUES } from '../../ui/i18n/langues';

const RACINE = join(import.meta.dirname, '../..');
const PAGE = join(RACINE, 'build/ui-dist');
const AUTRES = LANGUES.filter((l) => l.code !== 'fr');

let html = '';
let carte: Record<string, string> = {};
let rtl = '';

beforeAll(() => {
  if (!existsSync(join(PAGE, 'index.html'))) throw new Error('Build the page first: npx vite build');
  html = readFileSync(join(PAGE, 'index.html'), 'utf8');
  const bloc = new RegExp(`<script type="application/json" id="${ID_CARTE}" ${ATTRIBUT_RTL}="([^"]*)">([^<]*)</script>`).exec(html);
  if (!bloc) throw new Error('no preload map in index.html');
  rtl = bloc[1];
  carte = JSON.parse(bloc[2]) as Record<string, string>;
});

describe('the built page', () => {
  it('maps every language but French to its own table chunk, which holds that language', () => {
    expect(Object.keys(carte).sort()).toEqual(AUTRES.map((l) => l.code).sort());
    expect(carte).not.toHaveProperty('fr');
    for (const l of AUTRES) {
      const fichier = carte[l.code];
      expect(fichier, l.code).toMatch(new RegExp(`^\\./assets/${l.code}-[\\w-]+\\.js$`));
      // Every table holds its language's own name.
      expect(readFileSync(join(PAGE, fichier), 'utf8'), l.code).toContain(JSON.stringify(l.nom).slice(1, -1));
    }
    expect(rtl.split(' ')).toEqual(AUTRES.filter((l) => l.rtl).map((l) => l.code));
  });

  it('holds the inline script exactly, before the main script and the style sheet, and the policies allow it by its hash', () => {
    const inline = [...html.matchAll(/<script>([^<]*)<\/script>/g)].map((m) => m[1]);
    expect(inline).toEqual([SCRIPT_PRECHARGEMENT]);
    // Ahead of the style sheet, which an inline script after it would wait for.
    const position = html.indexOf(SCRIPT_PRECHARGEMENT);
    expect(position).toBeLessThan(html.search(/<script type="module"[^>]*src="\.\/assets\/index-/));
    expect(position).toBeLessThan(html.search(/<link rel="stylesheet"/));
    const source = sourceScriptPrechargement();
    expect(readFileSync(join(RACINE, 'src/shell/identity.h'), 'utf8')).toContain(`script-src 'self' ${source};`);
    expect(readFileSync(join(RACINE, 'tests/e2e/pages/serveur.ts'), 'utf8')).toContain('sourceScriptPrechargement()');
  });
});

/** Runs the inline script against a stand-in page whose store holds `stockee` (or throws): what
 *  it added to the head, and the direction it left on the root element. */
function executer(stockee: string | null | Error): { ajoutes: { rel: string; href: string }[]; dir: string } {
  const ajoutes: { rel: string; href: string }[] = [];
  const racine = { dir: '' };
  const localStorage = {
    getItem: (cle: string) => {
      if (stockee instanceof Error) throw stockee;
      return cle === CLE_LANGUE ? stockee : null;
    },
  };
  const document = {
    getElementById: (id: string) =>
      id === ID_CARTE ? { textContent: JSON.stringify(carte), getAttribute: (a: string) => (a === ATTRIBUT_RTL ? rtl : null) } : null,
    documentElement: racine,
    createElement: () => ({ rel: '', href: '' }),
    head: { appendChild: (e: { rel: string; href: string }) => ajoutes.push(e) },
  };
  new Function('localStorage', 'document', SCRIPT_PRECHARGEMENT)(localStorage, document);
  return { ajoutes, dir: racine.dir };
}

describe('the inline script', () => {
  it.each(AUTRES.map((l) => [l.code, l.rtl ? 'rtl' : ''] as const))('preloads the chunk of a stored %s (direction %j)', (code, dir) => {
    expect(executer(code)).toEqual({ ajoutes: [{ rel: 'modulepreload', href: carte[code] }], dir });
  });

  it.each([
    ['French', 'fr'],
    ['nothing stored', null],
    ['an unknown code', 'xx'],
    ['a name every object has', 'constructor'],
    ['a store that refuses to be read', new Error('SecurityError')],
  ])('adds nothing for %s', (_cas, stockee) => {
    expect(executer(stockee)).toEqual({ ajoutes: [], dir: '' });
  });
});
