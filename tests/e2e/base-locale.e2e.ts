// The store's database in the real desktop shell: a reinstall finding 300 case files of 200
// entries in the durable copy (and the older web view store holding snapshots) brings every
// one of them back, lists them all, keeps every snapshot, and reads them back after a restart;
// while the application runs, a second process is refused the database with a clear text.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { dossierRealiste } from '../support/fixtures';
import { Bureau } from './pages/bureau';
import { viderPage } from './support/pont';
import { AVERTISSEMENT_ACCEPTE } from './pages/dossiers';
import { racineProjet, Shell, shellDeTest, Utilisateur } from './support/shell';

const N = 300;
const invoke = path.resolve(racineProjet, process.env.BUILD_DIR ?? 'build', 'kermela-invoke');
const utilisateurs: Utilisateur[] = [];
afterAll(() => utilisateurs.forEach((x) => x.nettoyer()));

const id = (i: number) => `d_r${String(i).padStart(3, '0')}`;

/** The durable copy as the current version writes it: every record and the tray index. */
function espaceDurable(): string {
  const contenu: Record<string, string> = {};
  const ids: string[] = [];
  for (let i = 0; i < N; i++) {
    contenu[`orvane:dossier:${id(i)}`] = JSON.stringify({ ...dossierRealiste(200, i + 1), id: id(i), libelle: `Personne ${i}` });
    ids.push(id(i));
  }
  contenu['orvane:bac'] = JSON.stringify({ schemaBac: 1, ids, actifId: id(0) });
  return JSON.stringify(contenu);
}

/** The home list's case-file cards, once the list shows them. */
// The list draws only the cards in view; it counts them all in its data-cartes attribute.
const CARTES = `Number(document.querySelector('.grille-dossiers')?.dataset.cartes ?? -1)`;

describe.skipIf(!existsSync(shellDeTest))("the store's database in the desktop shell", () => {
  it('a reinstall brings back 300 case files of 200 entries in full, with every snapshot, and again after a restart', async () => {
    const u = new Utilisateur();
    utilisateurs.push(u);

    // The older version's web view store: the warning accepted, twelve snapshots of one case
    // file, and the empty tray index a start that found nothing leaves behind (kept on the web
    // view store: the shell runs without its database for this start). That index, a local key,
    // must not hide the durable copy's 300 case files.
    u.env.KERMELA_TEST_SANS_MAGASIN = '1';
    const ancien = await Shell.lancer(u);
    try {
      // From the neutral page, so the store holds exactly this when the shell closes.
      await viderPage(ancien);
      const instantane = JSON.stringify({ ...dossierRealiste(200, 2), id: id(1), libelle: 'Personne 1' });
      await ancien.script(`localStorage.clear();
        localStorage.setItem('${Object.keys(AVERTISSEMENT_ACCEPTE)[0]}', '1');
        localStorage.setItem('orvane:bac', '{"schemaBac":1,"ids":[],"actifId":null}');
        for (let k = 0; k < 12; k++) localStorage.setItem('orvane:snap:${id(1)}:' + (1.7e12 + k * 4e5), ${JSON.stringify(instantane)});
        return true`);
      await ancien.faire({ op: 'fermer' });
      await ancien.attendreFin(10_000);
    } finally {
      await ancien.arreter();
    }
    delete u.env.KERMELA_TEST_SANS_MAGASIN;

    // The durable copy a reinstall finds: about 12 million characters, more than twice what the
    // web view's store can hold.
    const durable = espaceDurable();
    expect(durable.length).toBeGreaterThan(10_000_000);
    const dossierDurable = path.join(u.env.XDG_CONFIG_HOME!, 'Kermela - sauvegarde locale');
    mkdirSync(dossierDurable, { recursive: true });
    writeFileSync(path.join(dossierDurable, 'espace-local.json'), durable);

    let shell = await Shell.lancer(u);
    let b = new Bureau(shell);
    try {
      // About 12 million characters to copy and 300 case files to read: on the shared test
      // machine under load this first start has taken well over a minute.
      await b.attendrePage(`texte('.entete-nom')`, 120_000);
      await b.page(`cliquer('← Mes dossiers'); return true`);
      await b.attendrePage(`${CARTES} === ${N}`, 60_000);
      await b.attendrePage(`!document.getElementById('ov-ouverture')`, 15_000);
      await b.captureNommee(u.home, 'base-locale-300');
      const base = path.join(u.env.XDG_DATA_HOME!, 'Kermela', 'magasin-local.sqlite');
      expect(existsSync(base)).toBe(true);

      // While the application holds it, another process is refused the database, clearly.
      let refus = '';
      try {
        execFileSync(invoke, ['magasin:lire_tout', '{}'], { env: u.env, stdio: ['ignore', 'pipe', 'pipe'] });
      } catch (e) {
        refus = String((e as { stderr: Buffer }).stderr);
      }
      expect(refus).toBe(`le magasin local est déjà ouvert par un autre processus (${base})\n`);

      // A save cycle on top of them: a new case file. The pill says saved once it is committed,
      // and no snapshot gives way to make room.
      expect(await compter(b)).toEqual({ dossiers: N, instantanes: 12, bac: N });
      await b.creer('martin', 'léa');
      await b.attendrePage(`texte('.entete-nom') === 'Léa MARTIN'`);
      await b.attendrePage(`document.querySelector('.indicateur-sauve')?.getAttribute('data-etat') === 'saved'`);
      expect(await b.page(`return texte('.indicateur-sauve')`)).toContain('Sauvegardé');
      const apres = await compter(b);
      expect(apres).toMatchObject({ dossiers: N + 1, bac: N + 1 });
      expect(await instantanesDe(b, id(1))).toBe(12);
      await shell.faire({ op: 'fermer' });
      expect(await shell.attendreFin(20_000)).toBe(0);
    } finally {
      await shell.arreter();
    }

    // After a restart: every case file listed again, every snapshot still there, and the web
    // view's store left as the older version had it.
    shell = await Shell.lancer(u);
    b = new Bureau(shell);
    try {
      await b.attendrePage(`texte('.entete-nom')`, 60_000);
      await b.page(`cliquer('← Mes dossiers'); return true`);
      await b.attendrePage(`${CARTES} === ${N + 1}`, 60_000);
      expect(await compter(b)).toMatchObject({ dossiers: N + 1, bac: N + 1 });
      expect(await instantanesDe(b, id(1))).toBe(12);
      // The list draws only the cards in view: the search brings the new one into it.
      await b.page(`const champ = document.querySelector('.accueil-recherche');
        Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(champ, 'léa');
        champ.dispatchEvent(new Event('input', { bubbles: true }));
        return true`);
      await b.attendrePage(`texte('.grille-dossiers').includes('Léa MARTIN')`);
      const vue = await b.page<string[]>(`return Object.keys(localStorage).sort()`);
      expect(vue.filter((k) => k.startsWith('orvane:snap:'))).toHaveLength(12);
      expect(vue.filter((k) => k.startsWith('orvane:dossier:'))).toEqual([]);
      expect(await b.page(`return localStorage.getItem('orvane:bac')`)).toBe('{"schemaBac":1,"ids":[],"actifId":null}');
      expect(vue).toContain('kermela:base-locale');
      await shell.faire({ op: 'fermer' });
      expect(await shell.attendreFin(20_000)).toBe(0);
    } finally {
      await shell.arreter();
    }
  }, 600_000);
});

async function instantanesDe(b: Bureau, id: string): Promise<number> {
  await b.valeurStockee('orvane:bac');
  return b.shell.script<number>(`const t = await pont.appeler('magasin:lire_tout', {});
    if (!t.ok) throw new Error(t.erreur);
    return t.valeur.entrees.filter((e) => e[0].startsWith('orvane:snap:${id}:')).length;`);
}

/** What the database holds: records, snapshots, ids in the tray index. */
async function compter(b: Bureau): Promise<{ dossiers: number; instantanes: number; bac: number }> {
  const bac = JSON.parse((await b.valeurStockee('orvane:bac')) ?? '{"ids":[]}') as { ids: string[] };
  const cles = await b.shell.script<string[]>(`const t = await pont.appeler('magasin:lire_tout', {});
    if (!t.ok) throw new Error(t.erreur);
    return t.valeur.entrees.map((e) => e[0]);`);
  return {
    dossiers: cles.filter((k) => k.startsWith('orvane:dossier:')).length,
    instantanes: cles.filter((k) => k.startsWith('orvane:snap:')).length,
    bac: bac.ids.length,
  };
}
