// How many real case files fit in the web view's local store (WebKitGTK, in the real
// desktop shell) before its quota refuses a write: each case file with 200 entries, its
// 12 snapshots and a before-image, written by the real store layer running in the page.
// Prints the figures; asserts what the user-visible behaviour depends on.
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { dossierRealiste } from '../support/fixtures';
import { empaqueterModule } from './support/pont';
import { Shell, Utilisateur } from './support/shell';

function paquetStore(): Promise<string> {
  return empaqueterModule('ui/store/index.ts', '__kermelaStoreTest');
}

interface Mesure {
  jeuxComplets: number;
  premierRefus: string;
  dossiersEnregistres: number;
  statutFinal: boolean;
  instantanesRestants: number;
  caracteresUtilises: number;
  tailleDossier: number;
  moteur: string;
}

// Runs in the page: fills the store through the real store layer until a record write
// is refused for good, noting when the first write of any kind was refused.
const SCENARIO = `
const S = window.__store;
const M = new S.Magasin(S.stockageLocalNavigateur());
localStorage.clear();
const modele = window.__modele;
const liste = [];
let jeuxComplets = 0, premierRefus = '', dossiersEnregistres = 0;
for (let n = 0; n < 500; n++) {
  const d = JSON.parse(modele.replace(/"d_test1_0abcd"/g, '"d_quota_' + n + '"'));
  liste.push(d);
  if (!M.enregistrer(liste, liste.length - 1, [])) { premierRefus ||= 'dossier ' + (n + 1); break; }
  dossiersEnregistres = n + 1;
  let complet = M.ecrireAvantImage(d.id, d);
  if (!complet) premierRefus ||= 'avant-image du dossier ' + (n + 1);
  for (let k = 0; k < 12; k++) {
    const ok = S.tenterInstantane(M, { ...d, revision: k }, 1.7e12 + k * 400000);
    if (!ok) { complet = false; premierRefus ||= 'instantané ' + (k + 1) + ' du dossier ' + (n + 1); }
  }
  if (complet && !premierRefus) jeuxComplets = n + 1;
}
let car = 0, snaps = 0;
for (let i = 0; i < localStorage.length; i++) {
  const k = localStorage.key(i);
  car += k.length + localStorage.getItem(k).length;
  if (k.startsWith('orvane:snap:')) snaps++;
}
return { jeuxComplets, premierRefus, dossiersEnregistres, statutFinal: M.statutEcriture(), instantanesRestants: snaps,
  caracteresUtilises: car, tailleDossier: modele.length, moteur: navigator.userAgent };
`;

describe('local store quota in the real web view', () => {
  const u = new Utilisateur();
  let shell: Shell;

  beforeAll(async () => {
    shell = await Shell.lancer(u);
    const code = await paquetStore();
    const modele = JSON.stringify(dossierRealiste(200, 1));
    await shell.script(`${code}\nwindow.__store = __kermelaStoreTest; window.__modele = ${JSON.stringify(modele)}; return true;`);
  });
  afterAll(async () => {
    await shell?.arreter();
    u.nettoyer();
  });

  it('counts the case files that fit, and a refused write is reported as a failure', async () => {
    const m = await shell.script<Mesure>(SCENARIO);
    console.log(
      [
        `engine: ${m.moteur}`,
        `case file of 200 entries: ${m.tailleDossier} characters of JSON`,
        `complete sets (record + 12 snapshots + before-image) that fit: ${m.jeuxComplets}`,
        `first refused write: ${m.premierRefus}`,
        `records written before a record write was refused even after snapshots gave way: ${m.dossiersEnregistres}`,
        `snapshots left at that point: ${m.instantanesRestants}`,
        `characters in the store at the end: ${m.caracteresUtilises}`,
        `write status at the end: ${m.statutFinal}`,
      ].join('\n'),
    );
    expect(m.premierRefus).not.toBe(''); // the quota was reached
    expect(m.jeuxComplets).toBeGreaterThanOrEqual(1);
    expect(m.dossiersEnregistres).toBeGreaterThan(m.jeuxComplets); // snapshots yield to live records
    expect(m.statutFinal).toBe(false); // the refusal reaches the write status
  });
});
