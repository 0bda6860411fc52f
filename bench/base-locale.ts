// The store's database in the real desktop shell (test build, under Xvfb), against today's
// medium (the web view's store with the durable mirror written at each change; the database
// switched off) in the same run:
//   1. the save cycle for one change with 30 case files of 200 entries stored, as the session
//      runs it: its synchronous part (the record and the index written by the real store layer,
//      today also the whole durable mirror serialised and sent, then a snapshot tried) and its
//      commit (until the shell has committed the batch, or today written the durable file:
//      bridge round trip included);
//   2. start-up to the home list: 60 case files on the database against 30 on today's medium,
//      each at its first start (copying them from the durable copy) and at a later start.
// Medians (with the fastest) of several runs and the ratios against today; prints, never fails
// on a time.
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { dossierRealiste } from '../tests/support/fixtures';
import { chargerPont, empaqueterModule, viderPage } from '../tests/e2e/support/pont';
import { Shell, shellDeTest, Utilisateur } from '../tests/e2e/support/shell';
import { espaceDurable } from './dossiers-banc';
import { mediane } from './page';

const DEMARRAGES = 5;
const CYCLES = 40;

const ms = (v: number[]) => `${mediane(v).toFixed(2)} ms (fastest ${Math.min(...v).toFixed(2)})`;
const ratio = (a: number[], b: number[]) => `${(mediane(a) / mediane(b)).toFixed(2)}×`;
const attendre = (t: number) => new Promise((r) => setTimeout(r, t));

/** Start-up to the home list showing `n` case files; the user's folders are kept between runs. */
async function demarrer(u: Utilisateur, n: number): Promise<number> {
  const t0 = performance.now();
  const shell = await Shell.lancer(u);
  try {
    for (;;) {
      const vu = await shell.script<boolean>(`const b = [...document.querySelectorAll('button')].find((x) => x.textContent.trim() === '← Mes dossiers');
        if (b) b.click();
        return document.querySelectorAll('.grille-dossiers .carte-statut').length === ${n}`);
      if (vu) break;
      if (performance.now() - t0 > 90_000) throw new Error('the home list did not show');
      await attendre(20);
    }
    const t = performance.now() - t0;
    await shell.faire({ op: 'fermer' });
    await shell.attendreFin(20_000);
    return t;
  } finally {
    await shell.arreter();
  }
}

function utilisateurAvecDurable(n: number, sansBase: boolean): Utilisateur {
  const u = new Utilisateur();
  if (sansBase) u.env.KERMELA_TEST_SANS_MAGASIN = '1';
  const dossier = path.join(u.env.XDG_CONFIG_HOME!, 'Kermela - sauvegarde locale');
  mkdirSync(dossier, { recursive: true });
  writeFileSync(path.join(dossier, 'espace-local.json'), espaceDurable(n));
  return u;
}

async function demarrages(): Promise<void> {
  const aujourdhui = { premier: [] as number[], suivant: [] as number[] };
  const base = { premier: [] as number[], suivant: [] as number[] };
  for (let i = 0; i < DEMARRAGES; i++) {
    const a = utilisateurAvecDurable(30, true);
    const b = utilisateurAvecDurable(60, false);
    try {
      // Interleaved, so a burst of load on the shared machine falls on both.
      aujourdhui.premier.push(await demarrer(a, 30));
      base.premier.push(await demarrer(b, 60));
      aujourdhui.suivant.push(await demarrer(a, 30));
      base.suivant.push(await demarrer(b, 60));
    } finally {
      a.nettoyer();
      b.nettoyer();
    }
  }
  console.log(`start-up to the home list, median of ${DEMARRAGES}`);
  console.log(`  today's medium, 30 case files, first start (copy):  ${ms(aujourdhui.premier)}`);
  console.log(`  database, 60 case files, first start (copy):        ${ms(base.premier)}  ratio ${ratio(base.premier, aujourdhui.premier)}`);
  console.log(`  today's medium, 30 case files, later start:         ${ms(aujourdhui.suivant)}`);
  console.log(`  database, 60 case files, later start:               ${ms(base.suivant)}  ratio ${ratio(base.suivant, aujourdhui.suivant)}`);
}

// Runs in the neutral page of the shell: the real store layer on the database's medium (its
// own database, through the real bridge) and on the web view's store, 30 case files each.
const CYCLE = `
const S = window.__store;
const sur = (r) => { if (!r.ok) throw new Error(r.erreur); return r.valeur; };
const t = sur(await pont.appeler('magasin:lire_tout', {}));
if (!t.migre) sur(await pont.appeler('magasin:migrer', { entrees: [] }));
sur(await pont.appeler('magasin:ecrire_lot', { ecritures: [], retraits: t.entrees.map((e) => e[0]) }));
const base = await S.StockageBase.ouvrir(pont.appeler, () => []);
const shell = { dansLeShell: pont.dansLeShell, appeler: pont.appeler };
localStorage.clear();
const mesurer = async (medium) => {
  const m = new S.Magasin(medium);
  const liste = [];
  for (let n = 0; n < 30; n++) liste.push(JSON.parse(window.__modele.replace(/"d_test1_0abcd"/g, '"d_c' + n + '"')));
  for (let n = 0; n < 30; n++) m.enregistrer(liste, n, []);
  await m.commis();
  // One cycle as the session runs it: the save, the durable mirror (sent only on today's
  // medium), a snapshot tried. Its end: the database's commit, or the durable file written.
  const cycle = (actif, k, quand) => {
    liste[actif] = { ...liste[actif], revision: k + 2 };
    m.enregistrer(liste, actif, []);
    const miroir = S.ecrireEspaceDurable(m, shell);
    S.tenterInstantane(m, liste[actif], quand);
    return Promise.all([miroir, m.commis()]);
  };
  // The page's clock counts whole milliseconds: the synchronous part is also timed over all
  // the cycles run back to back, for its mean.
  const fins = [];
  const debut = performance.now();
  for (let k = 0; k < ${CYCLES}; k++) fins.push(cycle(k % 30, k, 1.6e12 + k * 400000));
  const moyenne = (performance.now() - debut) / ${CYCLES};
  await Promise.all(fins);
  const synchrone = [], commit = [];
  for (let k = 0; k < ${CYCLES}; k++) {
    const t0 = performance.now();
    const fin = cycle(k % 30, k, 1.7e12 + k * 400000);
    const t1 = performance.now();
    const [, ok] = await fin;
    if (!ok) throw new Error('commit refused');
    const t2 = performance.now();
    synchrone.push(t1 - t0);
    commit.push(t2 - t1);
  }
  return { synchrone, commit, moyenne };
};
const surBase = await mesurer(base);
const surVue = await mesurer(localStorage);
localStorage.clear();
return { surBase, surVue };
`;

async function cycles(): Promise<void> {
  const u = new Utilisateur();
  const shell = await Shell.lancer(u);
  try {
    await viderPage(shell);
    await chargerPont(shell);
    const store = await empaqueterModule('ui/store/index.ts', '__kermelaStoreBanc');
    const modele = JSON.stringify(dossierRealiste(200, 1));
    await shell.script(`${store}\nwindow.__store = __kermelaStoreBanc; window.__modele = ${JSON.stringify(modele)}; return true;`);
    type Mesure = { synchrone: number[]; commit: number[]; moyenne: number };
    const r = await shell.script<{ surBase: Mesure; surVue: Mesure }>(CYCLE);
    const { surBase: b, surVue: v } = r;
    console.log(`save cycle for one change, 30 case files of 200 entries (${modele.length} characters each), median of ${CYCLES}`);
    console.log(`  today's medium: synchronous part (mirror included)   ${ms(v.synchrone)}; mean ${v.moyenne.toFixed(3)} ms`);
    console.log(`  today's medium: durable mirror written                ${ms(v.commit)}`);
    console.log(`  database: synchronous part                            ${ms(b.synchrone)}; mean ${b.moyenne.toFixed(3)} ms  ratio ${ratio(b.synchrone, v.synchrone)}`);
    console.log(`  database: commit (bridge round trip included)          ${ms(b.commit)}  ratio ${ratio(b.commit, v.commit)}`);
  } finally {
    await shell.arreter();
    u.nettoyer();
  }
}

if (!existsSync(shellDeTest)) console.log('store database (shell): build/kermela-test missing; skipped');
else if (!process.env.DISPLAY) console.log('store database (shell): no display (run under xvfb-run); skipped');
else {
  await cycles();
  await demarrages();
}
