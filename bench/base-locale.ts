// The store's database in the real desktop shell (test build, under Xvfb), against today's
// medium (the web view's store, the database switched off) in the same run:
//   1. the save cycle for one change with 30 case files of 200 entries stored: its synchronous
//      part (the record, the index and a snapshot written by the real store layer) and the
//      commit (until the shell has committed the batch: bridge round trip included);
//   2. start-up to the home list: 60 case files on the database (first start, copying them
//      from the durable copy, and a later start) against 30 on today's medium.
// Medians (with the fastest) of several runs; prints, never fails on a time.
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { construireDemo } from '../ui/model';
import { dossierRealiste } from '../tests/support/fixtures';
import { chargerPont, empaqueterModule, viderPage } from '../tests/e2e/support/pont';
import { Shell, shellDeTest, Utilisateur } from '../tests/e2e/support/shell';

const DEMARRAGES = 5;
const CYCLES = 40;

const trier = (v: number[]) => [...v].sort((a, b) => a - b);
const mediane = (v: number[]) => {
  const t = trier(v);
  return t.length % 2 ? t[(t.length - 1) / 2] : (t[t.length / 2 - 1] + t[t.length / 2]) / 2;
};
const ms = (v: number[]) => `${mediane(v).toFixed(2)} ms (fastest ${trier(v)[0].toFixed(2)})`;
const attendre = (t: number) => new Promise((r) => setTimeout(r, t));

function espaceDurable(n: number): string {
  const contenu: Record<string, string> = {};
  const ids: string[] = [];
  for (let i = 0; i < n; i++) {
    const d = { ...construireDemo(i % 15), id: `d_banc${i}`, libelle: `Banc ${i}`, demo: false, demoIndex: undefined };
    contenu[`orvane:dossier:${d.id}`] = JSON.stringify(d);
    ids.push(d.id);
  }
  contenu['orvane:bac'] = JSON.stringify({ schemaBac: 1, ids, actifId: ids[0] });
  return JSON.stringify(contenu);
}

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
  const aujourdhui: number[] = [];
  const premier: number[] = [];
  const suivant: number[] = [];
  for (let i = 0; i < DEMARRAGES; i++) {
    const a = utilisateurAvecDurable(30, true);
    const b = utilisateurAvecDurable(60, false);
    try {
      aujourdhui.push(await demarrer(a, 30));
      premier.push(await demarrer(b, 60));
      suivant.push(await demarrer(b, 60));
    } finally {
      a.nettoyer();
      b.nettoyer();
    }
  }
  console.log(`start-up to the home list, median of ${DEMARRAGES}`);
  console.log(`  today's medium (web view store), 30 case files:    ${ms(aujourdhui)}`);
  console.log(`  database, 60 case files, first start (copy):        ${ms(premier)}`);
  console.log(`  database, 60 case files, later start:               ${ms(suivant)}`);
}

// Runs in the neutral page of the shell: the real store layer on the database's medium (its
// own database, through the real bridge) and on the web view's store, 30 case files each.
const CYCLE = `
const S = window.__store;
const invoquer = (c, a) => pont.invoquer(c, a);
const t = await invoquer('magasin:lire_tout', {});
if (!t.migre) await invoquer('magasin:migrer', { entrees: [] });
await invoquer('magasin:ecrire_lot', { ecritures: [], retraits: t.entrees.map((e) => e[0]) });
const base = await S.StockageBase.ouvrir(invoquer, () => []);
localStorage.clear();
const mesurer = async (medium, attendreCommit) => {
  const m = new S.Magasin(medium);
  const liste = [];
  for (let n = 0; n < 30; n++) liste.push(JSON.parse(window.__modele.replace(/"d_test1_0abcd"/g, '"d_c' + n + '"')));
  for (let n = 0; n < 30; n++) m.enregistrer(liste, n, []);
  if (attendreCommit) await m.commis();
  // The page's clock counts whole milliseconds: the synchronous part is also timed over all
  // the cycles run back to back (their writes then leave as one batch), for its mean.
  const debut = performance.now();
  for (let k = 0; k < ${CYCLES}; k++) {
    const actif = k % 30;
    liste[actif] = { ...liste[actif], revision: k + 2 };
    m.enregistrer(liste, actif, []);
    S.tenterInstantane(m, liste[actif], 1.6e12 + k * 400000);
  }
  const moyenne = (performance.now() - debut) / ${CYCLES};
  if (attendreCommit) await m.commis();
  const synchrone = [], commit = [];
  for (let k = 0; k < ${CYCLES}; k++) {
    const actif = k % 30;
    liste[actif] = { ...liste[actif], revision: k + 2 };
    const t0 = performance.now();
    m.enregistrer(liste, actif, []);
    S.tenterInstantane(m, liste[actif], 1.7e12 + k * 400000);
    const t1 = performance.now();
    if (attendreCommit && !(await m.commis())) throw new Error('commit refused');
    const t2 = performance.now();
    synchrone.push(t1 - t0);
    commit.push(t2 - t1);
  }
  return { synchrone, commit, moyenne };
};
const surBase = await mesurer(base, true);
const surVue = await mesurer(localStorage, false);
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
    console.log(`save cycle for one change, 30 case files of 200 entries (${modele.length} characters each), median of ${CYCLES}`);
    console.log(`  database: synchronous part                          ${ms(r.surBase.synchrone)}; mean ${r.surBase.moyenne.toFixed(3)} ms`);
    console.log(`  database: commit (bridge round trip included)        ${ms(r.surBase.commit)}`);
    console.log(`  today's medium (web view store): synchronous part   ${ms(r.surVue.synchrone)}; mean ${r.surVue.moyenne.toFixed(3)} ms`);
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
