// What a running shell costs while nobody touches it: CPU time and proportional memory (PSS) of
// its process tree, with the web process (WebKitWebProcess) apart, read from /proc.
import { readFileSync } from 'node:fs';
import { arbreProcessus } from '../tests/e2e/support/shell';

const TICKS = 100; // clock ticks per second (USER_HZ) on Linux
export type Part = { arbre: number; web: number };

function estWeb(p: number): boolean {
  try {
    return readFileSync(`/proc/${p}/comm`, 'utf8').startsWith('WebKitWebProces');
  } catch {
    return false;
  }
}

/** CPU seconds used so far by the tree (user + system). */
export function cpuArbre(pid: number): Part {
  const r = { arbre: 0, web: 0 };
  for (const p of arbreProcessus(pid)) {
    try {
      const champs = readFileSync(`/proc/${p}/stat`, 'utf8').split(') ')[1].split(' ');
      const s = (Number(champs[11]) + Number(champs[12])) / TICKS; // utime, stime
      r.arbre += s;
      if (estWeb(p)) r.web += s;
    } catch {
      // ended meanwhile
    }
  }
  return r;
}

/** Proportional set size (kB) of the tree: shared pages counted once across its processes. */
export function pssArbre(pid: number): Part {
  const r = { arbre: 0, web: 0 };
  for (const p of arbreProcessus(pid)) {
    try {
      const pss = /^Pss:\s+(\d+)/m.exec(readFileSync(`/proc/${p}/smaps_rollup`, 'utf8'));
      const k = pss ? Number(pss[1]) : 0;
      r.arbre += k;
      if (estWeb(p)) r.web += k;
    } catch {
      // ended meanwhile
    }
  }
  return r;
}

/** Peak PSS of the tree while it runs, sampled every 100 ms until `arreter`. */
export function surveillerPss(pid: number) {
  const pic = { arbre: 0, web: 0 };
  const relever = () => {
    const m = pssArbre(pid);
    pic.arbre = Math.max(pic.arbre, m.arbre);
    pic.web = Math.max(pic.web, m.web);
  };
  const minuterie = setInterval(relever, 100);
  return { arreter: (): Part => (clearInterval(minuterie), relever(), { ...pic }) };
}

/** CPU seconds per second of the tree over `secondes`. */
export async function cpuAuRepos(pid: number, secondes: number): Promise<Part> {
  const a = cpuArbre(pid);
  await new Promise((r) => setTimeout(r, secondes * 1000));
  const b = cpuArbre(pid);
  return { arbre: (b.arbre - a.arbre) / secondes, web: (b.web - a.web) / secondes };
}

/** The web process's PSS (kB) split into anonymous memory (JavaScript heap, DOM, layers, malloc)
 *  and mapped files (the engine's libraries, fonts), to tell ours from the engine's. */
export function repartitionWeb(pid: number): { anonyme: number; fichiers: number } {
  const r = { anonyme: 0, fichiers: 0 };
  const web = arbreProcessus(pid).find(estWeb);
  if (web === undefined) return r;
  let fichier = false;
  try {
    for (const l of readFileSync(`/proc/${web}/smaps`, 'utf8').split('\n')) {
      const m = /^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$/.exec(l);
      if (m) {
        fichier = m[1].startsWith('/');
        continue;
      }
      const p = /^Pss:\s+(\d+)/.exec(l);
      if (p) r[fichier ? 'fichiers' : 'anonyme'] += Number(p[1]);
    }
  } catch {
    // ended meanwhile
  }
  return r;
}
