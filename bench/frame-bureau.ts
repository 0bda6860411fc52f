// Start-up of the real desktop shell (test build) under Xvfb, to the home list of 30 stored case
// files with their statuses, median of 10; baseline: the same start to the empty home screen.
// The case files reach the fresh web-view store the way they do after a reinstall: through the
// durable local space file, which the page restores at start-up before loading.
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { construireDemo } from '../ui/model';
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

async function demarrage(n: number): Promise<number> {
  const temps: number[] = [];
  const texte = espaceDurable(n);
  for (let i = 0; i < RUNS; i++) {
    const u = new Utilisateur(); // a fresh web-view store each time
    const dossier = path.join(u.env.XDG_CONFIG_HOME!, 'Kermela - sauvegarde locale');
    mkdirSync(dossier, { recursive: true });
    writeFileSync(path.join(dossier, 'espace-local.json'), texte);
    const t0 = performance.now();
    const shell = await Shell.lancer(u);
    try {
      const condition = n > 0
        ? `const b = [...document.querySelectorAll('button')].find((x) => x.textContent.trim() === '← Mes dossiers');
           if (b) b.click();
           return document.querySelectorAll('.grille-dossiers .carte-statut').length === ${n}`
        : `return !!document.querySelector('.accueil-vide')`;
      for (;;) {
        if (await shell.script<boolean>(condition)) break;
        if (performance.now() - t0 > 60_000) throw new Error('the home screen did not show');
        await attendre(20);
      }
      temps.push(performance.now() - t0);
    } finally {
      await shell.arreter();
      u.nettoyer();
    }
  }
  return mediane(temps);
}

if (!existsSync(shellDeTest)) {
  console.log('frame (shell): build/kermela-test missing; skipped');
} else if (!process.env.DISPLAY) {
  console.log('frame (shell): no display (run under xvfb-run); skipped');
} else {
  const vide = await demarrage(0);
  const trente = await demarrage(30);
  console.log(`shell start to empty home (baseline):         ${vide.toFixed(0)} ms`);
  console.log(`shell start to home with 30 case files:       ${trente.toFixed(0)} ms (${(trente / vide).toFixed(2)}× baseline)`);
}
