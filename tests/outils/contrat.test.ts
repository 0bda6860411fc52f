// The page and the shell speak through one contract, stated in three places: the shell's own
// tables (what `kermela-invoke --contract` prints), the page's declared contract (ui/bridge) and
// the stand-in the unit tests run against. They must list the same names with the same
// arguments: a command added in one place only is a call that fails at run time in the product
// or that tests cannot see.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { describe, expect, it } from 'vitest';
import { COMMANDES, MAGASIN, SERVICES, type Declaration } from '../../ui/bridge';
import { creerShellFactice } from '../support/shell-factice';

const racine = new URL('../..', import.meta.url).pathname;
const invoke = path.resolve(racine, process.env.BUILD_DIR ?? 'build', 'kermela-invoke');

/** One side's view: each name with its arguments, as "name:type" (or "name:type≤max"), or only
 *  "name" where that side does not state types. */
type Vue = Map<string, string[]>;

interface ArgumentDecrit {
  name: string;
  type: string;
  max?: number;
}
interface Decrit {
  name: string;
  args: ArgumentDecrit[];
}

const argument = (nom: string, type?: string, max?: number) => (type === undefined ? nom : `${nom}:${type}${max ? `≤${max}` : ''}`);

function vueDuShell(famille: Decrit[]): Vue {
  return new Map(famille.map((d) => [d.name, d.args.map((a) => argument(a.name, a.type, a.max))]));
}

function vueDeLaPage(famille: Record<string, Declaration>, avecTypes = true): Vue {
  return new Map(
    Object.entries(famille).map(([nom, d]) => [
      nom,
      Object.entries(d.args).map(([a, spec]) => (avecTypes ? argument(a, spec.genre, spec.max) : a)),
    ]),
  );
}

/** What differs between two sides, in words (empty when they agree). Argument order does not
 *  matter on the wire (a JSON object), so it is not compared. */
function ecarts(a: { nom: string; vue: Vue }, b: { nom: string; vue: Vue }): string[] {
  const out: string[] = [];
  for (const n of a.vue.keys()) if (!b.vue.has(n)) out.push(`'${n}' is in ${a.nom} but not in ${b.nom}`);
  for (const n of b.vue.keys()) if (!a.vue.has(n)) out.push(`'${n}' is in ${b.nom} but not in ${a.nom}`);
  for (const [n, argsA] of a.vue) {
    const argsB = b.vue.get(n);
    if (!argsB) continue;
    const x = [...argsA].sort().join(', ');
    const y = [...argsB].sort().join(', ');
    if (x !== y) out.push(`'${n}' takes (${x}) in ${a.nom} but (${y}) in ${b.nom}`);
  }
  return out;
}

function contratDuShell(): { commands: Decrit[]; services: Decrit[]; store: Decrit[] } {
  if (!existsSync(invoke)) throw new Error(`${invoke} is missing: build the project first (make build)`);
  return JSON.parse(execFileSync(invoke, ['--contract'], { encoding: 'utf8' }));
}

const sansTypes = (v: Vue): Vue => new Map([...v].map(([n, args]) => [n, args.map((a) => a.split(':')[0])]));

describe('one contract between the page and the shell', () => {
  const shell = contratDuShell();

  it('the shell lists every family', () => {
    expect(shell.commands.length).toBeGreaterThan(0);
    expect(shell.services.length).toBeGreaterThan(0);
    expect(shell.store.length).toBeGreaterThan(0);
  });

  it.each([
    ['commands', () => vueDuShell(shell.commands), () => vueDeLaPage(COMMANDES)],
    ['services', () => vueDuShell(shell.services), () => vueDeLaPage(SERVICES)],
    ['store commands', () => vueDuShell(shell.store), () => vueDeLaPage(MAGASIN)],
  ])("the page declares the shell's %s with the same arguments and kinds", (_f, duShell, deLaPage) => {
    expect(ecarts({ nom: "the shell's tables", vue: duShell() }, { nom: "the page's contract", vue: deLaPage() })).toEqual([]);
  });

  it('the test stand-in imitates every name of every family, reading the same arguments', () => {
    const imitations = creerShellFactice().imitations as unknown as Record<string, { args: readonly string[] }>;
    const factice: Vue = new Map(Object.entries(imitations).map(([n, i]) => [n, [...i.args]]));
    const reel = sansTypes(new Map([...vueDuShell(shell.commands), ...vueDuShell(shell.services), ...vueDuShell(shell.store)]));
    const page = vueDeLaPage({ ...COMMANDES, ...SERVICES, ...MAGASIN }, false);
    expect([
      ...ecarts({ nom: "the shell's tables", vue: reel }, { nom: 'the test stand-in', vue: factice }),
      ...ecarts({ nom: "the page's contract", vue: page }, { nom: 'the test stand-in', vue: factice }),
    ]).toEqual([]);
  });
});

describe('the comparison', () => {
  const base: Vue = new Map([
    ['lire', ['nom:text', 'racine:optional_text']],
    ['vider', []],
  ]);
  it.each<[string, Vue, string[]]>([
    ['agrees whatever the order of arguments', new Map([['vider', []], ['lire', ['racine:optional_text', 'nom:text']]]), []],
    ['names a name the other side lacks', new Map([...base, ['nouvelle', []]]), ["'nouvelle' is in B but not in A"]],
    ['names a name this side lacks', new Map([['lire', base.get('lire')!]]), ["'vider' is in A but not in B"]],
    ['names an argument renamed', new Map([...base, ['lire', ['nomFichier:text', 'racine:optional_text']]]),
      ["'lire' takes (nom:text, racine:optional_text) in A but (nomFichier:text, racine:optional_text) in B"]],
    ['names a kind changed', new Map([...base, ['lire', ['nom:text', 'racine:text']]]),
      ["'lire' takes (nom:text, racine:optional_text) in A but (nom:text, racine:text) in B"]],
  ])('%s', (_c, autre, attendu) => {
    expect(ecarts({ nom: 'A', vue: base }, { nom: 'B', vue: autre })).toEqual(attendu);
  });
});
