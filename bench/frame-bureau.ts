// Start-up of the real desktop shell (test build) under Xvfb, to the home list of 30 stored case
// files with their statuses, median of 10; baseline: the same start to the empty home screen, the
// two interleaved (and a second build alongside with KERMELA_BANC_AVANT), also timed from the page.
// The case files reach the fresh web-view store the way they do after a reinstall: through the
// durable local space file, which the page restores at start-up before loading.
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { construireDemo } from '../ui/model/demo';
import { Shell, shellDeTest, Utilisateur } from '../tests/e2e/support/shell';

const RUNS = 10;

function mediane(v: number[]): number {
  const t = [...v].sort((a, b) => a - b);
  return t.length % 2 ? t[(t.length - 1) / 2] : (t[t.length / 2 - 1] + t[t.length / 2]) / 2;
}

function espaceDurable(n: number): string {
  const contenu: Record<string, string> = {};
  const ids: string[] = [];
  for (let i = 0; i < n; i++) {
    const d = { ...construireDemo(i % 15), id: `d_bench${i}`, libelle: `Banc ${i}`, demo: false, demoIndex: undefined };
    contenu[`orvane:dossier:${d.id}`] = JSON.stringify(d);
    ids.push(d.id);
  }
  if (n > 0) contenu['orvane:bac'] = JSON.stringify({ schemaBac: 1, ids, actifId: ids[0] });
  return JSON.stringify(contenu);
}

const attendre = (ms: number) => new Promise((r) => setTimeout(r, ms));

/** One start of the shell (`binaire`, the test build by default) to the home screen showing `n`
 *  stored case files; the time from the launch, and from the page's own start. */
async function demarrage(n: number, binaire?: string): Promise<{ total: number; page: number }> {
  const u = new Utilisateur(); // a fresh web-view store each time
  const dossier = path.join(u.env.XDG_CONFIG_HOME!, 'Kermela - sauvegarde locale');
  mkdirSync(dossier, { recursive: true });
  writeFileSync(path.join(dossier, 'espace-local.json'), espaceDurable(n));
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
    u.nettoyer();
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
  const runs = new Map(builds.map(([nom]) => [nom, { vide: [] as { total: number; page: number }[], trente: [] as { total: number; page: number }[] }]));
  // Interleaved, so the baseline and the measure see the same machine load.
  for (let i = 0; i < RUNS; i++) {
    for (const [nom, binaire] of builds) {
      runs.get(nom)!.vide.push(await demarrage(0, binaire));
      runs.get(nom)!.trente.push(await demarrage(30, binaire));
    }
  }
  for (const [nom, r] of runs) {
    const m = (v: { total: number; page: number }[], k: 'total' | 'page') => mediane(v.map((x) => x[k]));
    console.log(`${nom}, median of ${RUNS}, interleaved:`);
    console.log(`  shell start to empty home (baseline):     ${m(r.vide, 'total').toFixed(0)} ms (in the page ${m(r.vide, 'page').toFixed(0)} ms)`);
    console.log(`  shell start to home with 30 case files:   ${m(r.trente, 'total').toFixed(0)} ms (${(m(r.trente, 'total') / m(r.vide, 'total')).toFixed(2)}× baseline, target ≤ 1.05; in the page ${m(r.trente, 'page').toFixed(0)} ms, ${(m(r.trente, 'page') / m(r.vide, 'page')).toFixed(2)}×)`);
  }
}
