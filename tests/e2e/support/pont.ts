// The page's real bridge module (ui/bridge), bundled on its own so a test can load it into the
// running page through the control seam and call it exactly as the screens do.
import path from 'node:path';
import { build } from 'vite';
import { racineProjet, type Shell } from './shell';

/** Bundles one page module on its own as an IIFE exposing its exports under `nomGlobal`,
 *  so a test can load it into the running page and call it exactly as the screens do. */
export async function empaqueterModule(entree: string, nomGlobal: string): Promise<string> {
  const sortie = await build({
    configFile: false,
    logLevel: 'silent',
    root: racineProjet,
    // The page's libraries (React) look at the build mode, which a page has no `process` to give.
    define: { 'process.env.NODE_ENV': JSON.stringify('production') },
    build: {
      write: false,
      minify: false,
      lib: { entry: path.join(racineProjet, entree), formats: ['iife'], name: nomGlobal },
    },
  });
  for (const r of Array.isArray(sortie) ? sortie : [sortie]) {
    if ('output' in r) for (const o of r.output) if (o.type === 'chunk') return o.code;
  }
  throw new Error(`${entree}: bundle not produced`);
}

let paquet: Promise<string> | undefined;

function construire(): Promise<string> {
  paquet ??= empaqueterModule('ui/bridge/index.ts', '__kermelaPontTest');
  return paquet;
}

/** Loads the bridge into the page (again after a reload) as `window.pont`. */
export async function chargerPont(shell: Shell): Promise<void> {
  const code = await construire();
  await shell.script(`${code}\nwindow.pont = __kermelaPontTest; return true;`);
}

/** Shows the test shell's neutral page of the same origin (no application screens), so what
 *  the application's own page does (on a close request, for instance) stays out of a test. */
export async function viderPage(shell: Shell): Promise<void> {
  await shell.script(`location.href = '/.kermela/vide'; return true`);
  await shell.attendre(async () => (await shell.script('return document.title === "vide" && document.readyState === "complete" && !!window.__kermelaShell')) === true);
}
