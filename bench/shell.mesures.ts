// Desktop shell figures, under Xvfb, with the test build (the product binary plus its control
// seam) and, in the same run, the floor: a bare wxWebView window loading an empty page from the
// same kind of own scheme (build/kermela-bench-plancher).
//   - cold start to the page's first contentful paint, median of 10 (fresh HOME each time)
//   - peak memory of the process tree (web view processes included)
//   - round trip of a trivial command from the page, median of 1 000
//   - writing then reading a 10 MB document through the whole bridge from the page, through the
//     memory file and, in the same run, through the base64 fallback (bench/octets.mesures.ts)
import { spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { chargerPont, viderPage } from '../tests/e2e/support/pont';
import { comparerPaires, mediane, pairesDixMo } from './octets.mesures';
import { arbreProcessus, racineProjet, Shell, Utilisateur } from '../tests/e2e/support/shell';

const RUNS = 10;
const plancher = path.resolve(racineProjet, process.env.BUILD_DIR ?? 'build', 'kermela-bench-plancher');
const PREMIER_AFFICHAGE = `
  const fcp = () => performance.getEntriesByName('first-contentful-paint')[0];
  for (let i = 0; i < 600 && !fcp(); i++) await new Promise((r) => setTimeout(r, 10));
  return fcp() ? [performance.timeOrigin + fcp().startTime, fcp().startTime] : null;`;

const ms = (x: number) => `${x.toFixed(1)} ms`;

/** Resident memory (kB) of a process and all its descendants. */
function memoireArbre(pid: number): number {
  let total = 0;
  for (const p of arbreProcessus(pid)) {
    try {
      const rss = /VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${p}/status`, 'utf8'));
      total += rss ? Number(rss[1]) : 0;
    } catch {
      // the process ended meanwhile
    }
  }
  return total;
}

function surveillerMemoire(pid: number) {
  let pic = 0;
  const minuterie = setInterval(() => (pic = Math.max(pic, memoireArbre(pid))), 50);
  return { arreter: () => (clearInterval(minuterie), Math.max(pic, memoireArbre(pid))) };
}

type Demarrage = { temps: number; dansLaPage: number; memoire: number };

async function demarragePlancher(): Promise<Demarrage> {
  const u = new Utilisateur();
  try {
    const t0 = Date.now();
    const p = spawn(plancher, [], { env: u.env, stdio: ['ignore', 'pipe', 'ignore'] });
    const memoire = surveillerMemoire(p.pid!);
    let sortie = '';
    p.stdout.on('data', (d) => (sortie += d));
    await new Promise((r) => p.on('exit', r));
    const pic = memoire.arreter();
    const fcp = JSON.parse(sortie.trim() || 'null') as number[] | null;
    if (!fcp) throw new Error(`floor: no first paint (${sortie})`);
    return { temps: fcp[0] - t0, dansLaPage: fcp[1], memoire: pic };
  } finally {
    u.nettoyer();
  }
}

async function demarrageShell(): Promise<Demarrage> {
  const u = new Utilisateur();
  try {
    const t0 = Date.now();
    const shell = await Shell.lancer(u);
    const memoire = surveillerMemoire(shell.processus.pid!);
    const fcp = await shell.script<number[] | null>(PREMIER_AFFICHAGE);
    await new Promise((r) => setTimeout(r, 1500)); // the page's own start-up work settles
    const pic = memoire.arreter();
    await shell.arreter();
    if (!fcp) throw new Error('shell: no first paint');
    return { temps: fcp[0] - t0, dansLaPage: fcp[1], memoire: pic };
  } finally {
    u.nettoyer();
  }
}

async function main() {
  const plancherRuns: Demarrage[] = [];
  const shellRuns: Demarrage[] = [];
  // Interleaved, so both see the same machine load.
  for (let i = 0; i < RUNS; i++) {
    plancherRuns.push(await demarragePlancher());
    shellRuns.push(await demarrageShell());
  }
  const tp = mediane(plancherRuns.map((r) => r.temps));
  const ts = mediane(shellRuns.map((r) => r.temps));
  console.log(`start to first paint, median of ${RUNS}: shell ${ms(ts)}, bare wxWebView floor ${ms(tp)}, ratio ${(ts / tp).toFixed(2)} (target ≤ 1.5)`);
  console.log(`  of which from the page's navigation start to its first paint: shell ${ms(mediane(shellRuns.map((r) => r.dansLaPage)))}, floor ${ms(mediane(plancherRuns.map((r) => r.dansLaPage)))}`);
  console.log(`peak memory of the process tree during start-up: shell ${(Math.max(...shellRuns.map((r) => r.memoire)) / 1024).toFixed(0)} MB, floor ${(Math.max(...plancherRuns.map((r) => r.memoire)) / 1024).toFixed(0)} MB`);

  const u = new Utilisateur();
  const shell = await Shell.lancer(u);
  const memoire = surveillerMemoire(shell.processus.pid!);
  try {
    await viderPage(shell);
    await chargerPont(shell);
    const allers = await shell.script<number[]>(`
      const t = [];
      for (let i = 0; i < 1000; i++) { const a = performance.now(); await pont.appeler('chemin_coffre', { sousDossier: '' }); t.push(performance.now() - a); }
      return t;`);
    console.log(`round trip of a trivial command (chemin_coffre) from the page, median of 1000: ${ms(mediane(allers))} (p90 ${ms([...allers].sort((a, b) => a - b)[899])})`);
    await pairesDixMo(shell, 5);
    console.log(`peak memory of the process tree with the 10 MB round trips: ${(memoire.arreter() / 1024).toFixed(0)} MB`);
  } finally {
    await shell.arreter();
    u.nettoyer();
  }
  console.log((await comparerPaires(3)).join('\n'));
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
