// Start-up of the real desktop shell (test build) under Xvfb, to the home list of 30 stored case
// files with their statuses, median of 10; baseline: the same start to the empty home screen, the
// two interleaved (and a second build alongside with KERMELA_BANC_AVANT), also timed from the page.
// The case files reach a fresh user the way they do after a reinstall: through the durable local
// space file, which the first start copies into the shell's database. That first start is timed,
// and so is the next one, which reads the database as every later start does.
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { espaceDurable } from './dossiers-banc';
import { mediane } from './page';
import { Shell, shellDeTest, Utilisateur } from '../tests/e2e/support/shell';

const RUNS = 10;

const attendre = (ms: number) => new Promise((r) => setTimeout(r, ms));

type Temps = { total: number; page: number };

/** Starts of the shell (`binaire`, the test build by default) for one fresh user whose durable
 *  copy holds `n` case files, each to the home screen showing them: the first start, then the next;
 *  the time of each from the launch, and from the page's own start. */
async function demarrages(n: number, binaire?: string): Promise<{ premier: Temps; suivant: Temps }> {
  const u = new Utilisateur();
  try {
    const dossier = path.join(u.env.XDG_CONFIG_HOME!, 'Kermela - sauvegarde locale');
    mkdirSync(dossier, { recursive: true });
    writeFileSync(path.join(dossier, 'espace-local.json'), espaceDurable(n));
    const premier = await demarrage(u, n, binaire);
    const suivant = await demarrage(u, n, binaire);
    return { premier, suivant };
  } finally {
    u.nettoyer();
  }
}

async function demarrage(u: Utilisateur, n: number, binaire?: string): Promise<Temps> {
  const t0 = performance.now();
  const shell = await Shell.lancer(u, binaire ? { binaire } : {});
  try {
    const condition = n > 0
      ? `const b = [...document.querySelectorAll('button')].find((x) => x.textContent.trim() === '← Mes dossiers');
         if (b) b.click();
         const g = document.querySelector('.grille-dossiers');
         return g && (g.getAttribute('data-cartes') ?? String(g.querySelectorAll('.carte-statut').length)) === '${n}' ? performance.now() : 0`
      : `return document.querySelector('.accueil-vide') ? performance.now() : 0`;
    for (;;) {
      const page = await shell.script<number>(condition);
      if (page) return { total: performance.now() - t0, page };
      if (performance.now() - t0 > 60_000) throw new Error('the home screen did not show');
      await attendre(20);
    }
  } finally {
    await shell.arreter();
  }
}

// Another build of the test shell to compare with in the same run: KERMELA_BANC_AVANT=/path/to/kermela-test.
const avant = process.env.KERMELA_BANC_AVANT;

if (!existsSync(shellDeTest)) {
  console.log('frame (shell): build/kermela-test missing; skipped');
} else if (!process.env.DISPLAY) {
  console.log('frame (shell): no display (run under xvfb-run); skipped');
} else {
  const builds: [string, string | undefined][] = [['this build', undefined], ...(avant ? [[avant, avant] as [string, string]] : [])];
  type Series = { vide: Temps[]; trente: Temps[] };
  const runs = new Map(builds.map(([nom]) => [nom, { premier: { vide: [], trente: [] } as Series, suivant: { vide: [], trente: [] } as Series }]));
  // Interleaved, so the baseline and the measure see the same machine load.
  for (let i = 0; i < RUNS; i++) {
    for (const [nom, binaire] of builds) {
      const r = runs.get(nom)!;
      for (const [cle, n] of [['vide', 0], ['trente', 30]] as const) {
        const d = await demarrages(n, binaire);
        r.premier[cle].push(d.premier);
        r.suivant[cle].push(d.suivant);
      }
    }
  }
  const m = (v: Temps[], k: keyof Temps) => mediane(v.map((x) => x[k]));
  for (const [nom, r] of runs) {
    console.log(`${nom}, median of ${RUNS}, interleaved:`);
    for (const [quand, s] of [['later start (reads the database)', r.suivant], ['first start (copies the durable copy in)', r.premier]] as const) {
      console.log(`  ${quand}:`);
      console.log(`    to the empty home (baseline):   ${m(s.vide, 'total').toFixed(0)} ms (in the page ${m(s.vide, 'page').toFixed(0)} ms)`);
      console.log(`    to the home with 30 case files: ${m(s.trente, 'total').toFixed(0)} ms (${(m(s.trente, 'total') / m(s.vide, 'total')).toFixed(2)}× baseline, target ≤ 1.05; in the page ${m(s.trente, 'page').toFixed(0)} ms, ${(m(s.trente, 'page') / m(s.vide, 'page')).toFixed(2)}×)`);
    }
  }
}
