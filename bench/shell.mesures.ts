// Desktop shell figures, under Xvfb, with the test build (the product binary plus its control
// seam) and, in the same run, the floor: a bare wxWebView window loading an empty page from the
// same kind of own scheme (build/kermela-bench-plancher), as the toolkit gives it and, beside it,
// painting directly (the shell's way without a graphics device).
//   - cold start to the page's first contentful paint, median of 10 (fresh HOME each time)
//   - peak memory of the process tree (web view processes included)
//   - at rest on the empty home, against the floor left open: CPU seconds per second of the tree
//     and of the web process (also with the desktop's animations turned off, which the page sees as
//     reduced motion), and the peak proportional memory (PSS)
//   - round trip of a trivial command from the page, median of 1 000
//   - writing then reading a 10 MB document through the whole bridge from the page, through the
//     memory file and, in the same run, through the base64 fallback (bench/octets.mesures.ts)
import { spawn } from 'node:child_process';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { chargerPont, viderPage } from '../tests/e2e/support/pont';
import { comparerPaires, mediane, pairesDixMo } from './octets.mesures';
import { arbreProcessus, racineProjet, Shell, Utilisateur } from '../tests/e2e/support/shell';
import { cpuAuRepos, type Part, repartitionWeb, surveillerPss } from './repos';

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

// The floor as a bare wxWebView gives it (the engine composing with OpenGL), and painting directly
// as the shell has it paint on a machine without a graphics device: both are printed.
const DIRECT = { WEBKIT_DISABLE_COMPOSITING_MODE: '1' };

async function demarragePlancher(direct = false): Promise<Demarrage> {
  const u = new Utilisateur();
  if (direct) Object.assign(u.env, DIRECT);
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

// Another build of the test shell to compare with in the same run (such as the one before a
// change): KERMELA_BANC_AVANT=/path/to/kermela-test.
const avant = process.env.KERMELA_BANC_AVANT;

async function demarrageShell(binaire?: string): Promise<Demarrage> {
  const u = new Utilisateur();
  try {
    const t0 = Date.now();
    const shell = await Shell.lancer(u, binaire ? { binaire } : {});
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

const REPOS_S = 10; // length of a CPU reading at rest
const APAISEMENT_MS = 5000; // after the start-up work (the floor: after its first paint)
type Repos = { cpu: Part; pss: Part; reduit: boolean; web: { anonyme: number; fichiers: number } };
const attendre = (ms: number) => new Promise((r) => setTimeout(r, ms));

async function reposPlancher(direct = false): Promise<Repos> {
  const u = new Utilisateur();
  if (direct) Object.assign(u.env, DIRECT);
  const p = spawn(plancher, ['--rester'], { env: u.env, stdio: ['ignore', 'pipe', 'ignore'] });
  try {
    const pss = surveillerPss(p.pid!);
    await new Promise<void>((ok, ko) => {
      p.stdout.once('data', () => ok());
      p.once('exit', () => ko(new Error('floor ended before its first paint')));
    });
    await attendre(APAISEMENT_MS);
    const cpu = await cpuAuRepos(p.pid!, REPOS_S);
    return { cpu, pss: pss.arreter(), reduit: false, web: repartitionWeb(p.pid!) };
  } finally {
    p.kill('SIGTERM');
    await new Promise((r) => (p.exitCode !== null ? r(null) : p.once('exit', r)));
    await attendre(500);
    u.nettoyer();
  }
}

/** The empty home at rest; `animationsCoupees` turns the desktop's animations off (GTK setting). */
async function reposShell(animationsCoupees: boolean, binaire?: string): Promise<Repos> {
  const u = new Utilisateur();
  if (animationsCoupees) {
    mkdirSync(path.join(u.env.XDG_CONFIG_HOME!, 'gtk-3.0'), { recursive: true });
    writeFileSync(path.join(u.env.XDG_CONFIG_HOME!, 'gtk-3.0', 'settings.ini'), '[Settings]\ngtk-enable-animations=false\n');
  }
  const shell = await Shell.lancer(u, binaire ? { binaire } : {});
  try {
    const pss = surveillerPss(shell.processus.pid!);
    await shell.script(PREMIER_AFFICHAGE);
    // Start-up work ends with the opening and the language switcher's arrival; on a loaded
    // machine their drawing lags, hence the settling time after both.
    await shell.attendre(async () => (await shell.script('return !document.getElementById("ov-ouverture") && !!document.querySelector(".selecteur-langue")')) === true, 40_000);
    await attendre(APAISEMENT_MS);
    const cpu = await cpuAuRepos(shell.processus.pid!, REPOS_S);
    const reduit = await shell.script<boolean>(`return matchMedia('(prefers-reduced-motion: reduce)').matches`);
    return { cpu, pss: pss.arreter(), reduit, web: repartitionWeb(shell.processus.pid!) };
  } finally {
    await shell.arreter();
    u.nettoyer();
  }
}

async function repos(tours: number) {
  const plancherR: Repos[] = [];
  const directR: Repos[] = [];
  const shellR: Repos[] = [];
  const reduitR: Repos[] = [];
  const avantR: Repos[] = [];
  for (let i = 0; i < tours; i++) {
    plancherR.push(await reposPlancher());
    directR.push(await reposPlancher(true));
    shellR.push(await reposShell(false));
    reduitR.push(await reposShell(true));
    if (avant) avantR.push(await reposShell(false, avant));
  }
  if (shellR.some((r) => r.reduit) || !reduitR.every((r) => r.reduit)) throw new Error('reduced motion not as asked');
  const cpu = (r: Repos[], k: keyof Part) => mediane(r.map((x) => x.cpu[k])).toFixed(3);
  const mo = (r: Repos[], k: keyof Part) => mediane(r.map((x) => x.pss[k])) / 1024;
  console.log(`at rest on the empty home, ${REPOS_S} s from ${APAISEMENT_MS / 1000} s after the start-up work (the opening, the language switcher's arrival), median of ${tours}, CPU seconds per second:`);
  console.log(`  web process: shell ${cpu(shellR, 'web')}, with reduced motion ${cpu(reduitR, 'web')}, floor ${cpu(plancherR, 'web')} (target ≤ 0.02)`);
  console.log(`  whole tree:  shell ${cpu(shellR, 'arbre')}, with reduced motion ${cpu(reduitR, 'arbre')}, floor ${cpu(plancherR, 'arbre')}`);
  if (avant) console.log(`  the other build (${avant}): web process ${cpu(avantR, 'web')}, whole tree ${cpu(avantR, 'arbre')}`);
  console.log(`peak proportional memory (PSS) over start and rest, median of ${tours}: tree shell ${mo(shellR, 'arbre').toFixed(0)} MB, floor ${mo(plancherR, 'arbre').toFixed(0)} MB, ratio ${(mo(shellR, 'arbre') / mo(plancherR, 'arbre')).toFixed(2)} (target ≤ 1.2); web process ${mo(shellR, 'web').toFixed(0)} MB against ${mo(plancherR, 'web').toFixed(0)} MB`);
  console.log(`  floor painted directly: tree ${mo(directR, 'arbre').toFixed(0)} MB (shell ratio ${(mo(shellR, 'arbre') / mo(directR, 'arbre')).toFixed(2)}), web process ${mo(directR, 'web').toFixed(0)} MB`);
  const part = (r: Repos[], k: 'anonyme' | 'fichiers') => (mediane(r.map((x) => x.web[k])) / 1024).toFixed(0);
  console.log(`  web process at rest, anonymous memory (heap, DOM, layers) / mapped files (engine libraries, fonts): shell ${part(shellR, 'anonyme')} / ${part(shellR, 'fichiers')} MB, floor ${part(plancherR, 'anonyme')} / ${part(plancherR, 'fichiers')} MB, floor painted directly ${part(directR, 'anonyme')} / ${part(directR, 'fichiers')} MB${avant ? `, the other build ${part(avantR, 'anonyme')} / ${part(avantR, 'fichiers')} MB` : ''}`);
  if (avant) console.log(`  the other build: tree ${mo(avantR, 'arbre').toFixed(0)} MB (ratio ${(mo(avantR, 'arbre') / mo(plancherR, 'arbre')).toFixed(2)}), web process ${mo(avantR, 'web').toFixed(0)} MB`);
}

async function demarrages() {
  const plancherRuns: Demarrage[] = [];
  const directRuns: Demarrage[] = [];
  const shellRuns: Demarrage[] = [];
  const avantRuns: Demarrage[] = [];
  // Interleaved, so both see the same machine load.
  for (let i = 0; i < RUNS; i++) {
    plancherRuns.push(await demarragePlancher());
    directRuns.push(await demarragePlancher(true));
    shellRuns.push(await demarrageShell());
    if (avant) avantRuns.push(await demarrageShell(avant));
  }
  const tp = mediane(plancherRuns.map((r) => r.temps));
  const ts = mediane(shellRuns.map((r) => r.temps));
  console.log(`start to first paint, median of ${RUNS}: shell ${ms(ts)}, bare wxWebView floor ${ms(tp)}, ratio ${(ts / tp).toFixed(2)} (target ≤ 1.2)`);
  const td = mediane(directRuns.map((r) => r.temps));
  console.log(`  floor painted directly: ${ms(td)}, shell ratio ${(ts / td).toFixed(2)}; in the page ${ms(mediane(directRuns.map((r) => r.dansLaPage)))}`);
  console.log(`  of which from the page's navigation start to its first paint: shell ${ms(mediane(shellRuns.map((r) => r.dansLaPage)))}, floor ${ms(mediane(plancherRuns.map((r) => r.dansLaPage)))} (target ≤ 150 ms)`);
  if (avant) {
    const ta = mediane(avantRuns.map((r) => r.temps));
    console.log(`  the other build (${avant}): ${ms(ta)}, ratio ${(ta / tp).toFixed(2)}; in the page ${ms(mediane(avantRuns.map((r) => r.dansLaPage)))}`);
  }
  console.log(`peak memory of the process tree during start-up: shell ${(Math.max(...shellRuns.map((r) => r.memoire)) / 1024).toFixed(0)} MB, floor ${(Math.max(...plancherRuns.map((r) => r.memoire)) / 1024).toFixed(0)} MB`);
}

async function pont() {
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

// One part alone with its name as argument (demarrage, pont, repos), every part without.
async function main() {
  const parties: Record<string, () => Promise<void>> = { demarrage: demarrages, pont, repos: () => repos(2) };
  const choisie = process.argv[2];
  if (choisie && !parties[choisie]) throw new Error(`unknown part ${choisie}: ${Object.keys(parties).join(', ')}`);
  for (const [nom, partie] of Object.entries(parties)) if (!choisie || choisie === nom) await partie();
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
