// A 10 MB document written then read back through the whole bridge, from the page, in the real
// shell under Xvfb: once with the shell as built (the web-process extension hands large answers
// over in a memory file) and, in the same run and interleaved, with a copy of the shell that has
// no extension beside it (the base64 fallback), so the figures compare under the same load.
//   npx tsx bench/octets.mesures.ts [rounds]     (under a display: xvfb-run -a …)
import { copyFileSync, mkdtempSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chargerPont, viderPage } from '../tests/e2e/support/pont';
import { Shell, shellDeTest, Utilisateur } from '../tests/e2e/support/shell';

export type Paire = { ecrire: number; lire: number; parFichier: boolean };

export const mediane = (v: number[]) => {
  const t = [...v].sort((a, b) => a - b);
  return t.length % 2 ? t[(t.length - 1) / 2] : (t[t.length / 2 - 1] + t[t.length / 2]) / 2;
};
const ms = (x: number) => `${x.toFixed(1)} ms`;

/** `n` write-then-read pairs of a 10 MB document from the page (the bridge loaded as `pont`). */
export async function pairesDixMo(shell: Shell, n: number): Promise<Paire[]> {
  const paires = await shell.script<(Paire & { egal: boolean })[]>(`
    const octets = new Uint8Array(10 * 1024 * 1024);
    for (let i = 0; i < octets.length; i++) octets[i] = (i * 2654435761) >>> 24;
    const out = [];
    for (let k = 0; k < ${n}; k++) {
      const a = performance.now();
      await pont.appeler('ecrire_document_coffre', { sousDossier: 'Banc__d_1', nom: 'dix-mo.bin', octets });
      const b = performance.now();
      const lu = (await pont.appeler('lire_document_coffre', { sousDossier: 'Banc__d_1', nom: 'dix-mo.bin' })).valeur;
      const c = performance.now();
      let egal = lu.length === octets.length;
      for (let i = 0; egal && i < octets.length; i += 4093) egal = lu[i] === octets[i];
      out.push({ ecrire: b - a, lire: c - b, egal, parFichier: typeof window.__kermelaOctetsFd === 'function' });
    }
    return out;`);
  if (!paires.every((p) => p.egal)) throw new Error('10 MB document read back differs');
  return paires;
}

/** A copy of the test shell alone in a folder: it finds no web-process extension beside it. */
export function shellSansExtension(): { binaire: string; nettoyer(): void } {
  const dossier = mkdtempSync(path.join(os.tmpdir(), 'kermela-sans-extension-'));
  const binaire = path.join(dossier, 'kermela-test');
  copyFileSync(shellDeTest, binaire);
  return { binaire, nettoyer: () => rmSync(dossier, { recursive: true, force: true }) };
}

async function lancer(binaire?: string): Promise<{ shell: Shell; u: Utilisateur }> {
  const u = new Utilisateur();
  const shell = await Shell.lancer(u, binaire ? { binaire } : {});
  await viderPage(shell);
  await chargerPont(shell);
  return { shell, u };
}

/** The pair through the memory file and through the base64 fallback, `tours` interleaved rounds
 *  of 3 pairs each; the report's lines. */
export async function comparerPaires(tours: number): Promise<string[]> {
  const copie = shellSansExtension();
  const avec: Paire[] = [];
  const sans: Paire[] = [];
  try {
    const a = await lancer();
    const s = await lancer(copie.binaire);
    try {
      // Interleaved, so both shells see the same machine load.
      for (let t = 0; t < tours; t++) {
        avec.push(...(await pairesDixMo(a.shell, 3)));
        sans.push(...(await pairesDixMo(s.shell, 3)));
      }
    } finally {
      for (const x of [a, s]) {
        await x.shell.arreter();
        x.u.nettoyer();
      }
    }
  } finally {
    copie.nettoyer();
  }
  if (!avec.every((x) => x.parFichier) || sans.some((x) => x.parFichier)) throw new Error('a shell took the wrong byte path');
  const paire = (p: Paire[]) => mediane(p.map((x) => x.ecrire + x.lire));
  const ligne = (nom: string, p: Paire[]) =>
    `${nom}: pair ${ms(paire(p))} (write ${ms(mediane(p.map((x) => x.ecrire)))}, read ${ms(mediane(p.map((x) => x.lire)))})`;
  return [
    `10 MB document written then read from the page, median of ${avec.length} pairs each, interleaved:`,
    `  ${ligne('read through the memory file (extension)', avec)}`,
    `  ${ligne('read as base64 (no extension, fallback) ', sans)}`,
    `  ratio memory file / base64: ${(paire(avec) / paire(sans)).toFixed(2)} (target: pair ≤ 250 ms)`,
  ];
}

if (process.argv[1] && path.resolve(process.argv[1]) === path.resolve(new URL(import.meta.url).pathname)) {
  comparerPaires(Number(process.argv[2] ?? 3)).then((l) => console.log(l.join('\n'))).catch((e) => {
    console.error(e);
    process.exit(1);
  });
}
