// The frame inside the real desktop shell under Xvfb: the opening and the warning at first start,
// creating a case file, the first-backup question, links leaving the window, the close-time
// backup into a chosen folder, finding the case file again after a restart, and closing at once
// when nothing changed.
import { existsSync, mkdirSync, readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { afterAll, describe, expect, it } from 'vitest';
import { racineProjet, Shell, shellDeTest, Utilisateur } from './support/shell';
import { fr } from '../../ui/i18n/tables';
import { viderPage } from './support/pont';
import { Bureau } from './pages/bureau';
import { AVERTISSEMENT_ACCEPTE, contenuMagasin, dossierDeTest } from './pages/dossiers';

type Dialogue = { genre: string; titre: string; texte?: string; boutons?: string[]; cheminParDefaut?: string; filtres?: unknown };
// Each test has its own user (home folder, web view data): none depends on another's leftovers.
const utilisateurs: Utilisateur[] = [];
afterAll(() => utilisateurs.forEach((x) => x.nettoyer()));
function nouvelUtilisateur(): Utilisateur {
  const x = new Utilisateur();
  utilisateurs.push(x);
  return x;
}
/** Sophie DURAND stored, the warning accepted: the state the later tests start from. */
const AVEC_SOPHIE = () => ({ ...AVERTISSEMENT_ACCEPTE, ...contenuMagasin([dossierDeTest({ nom: 'DURAND', prenom: 'Sophie' })]) });

describe.skipIf(!existsSync(shellDeTest))('the frame in the desktop shell', () => {
  it('first start: opening animation, warning, empty home; a new case file; the close-time backup', async () => {
    const u = nouvelUtilisateur();
    const sauvegardes = path.join(u.home, 'Sauvegardes');
    const shell = await Shell.lancer(u);
    const b = new Bureau(shell);
    try {
      await b.attendreCadre();
      expect(await b.page(`return !!document.getElementById('ov-ouverture')`)).toBe(true);
      await b.captureNommee(u.racine, 'bureau-01-ouverture');
      await b.attendrePage(`!document.getElementById('ov-ouverture')`, 12_000);
      expect(await b.page(`return texte('[role="alertdialog"] h2')`)).toBe('Avant de commencer');
      await b.captureNommee(u.racine, 'bureau-02-avertissement');
      await b.page(`cliquer("J'ai lu et j'accepte les CGU/CGV"); return true`);
      expect(await b.page(`return texte('.accueil-vide h2')`)).toBe('Bienvenue');
      expect(await b.page(`return !!bouton('Exporter tout (complets)') && !!bouton('📁 Emplacement')`)).toBe(true);

      // The first-backup question follows the creation: "Plus tard".
      await shell.faire({ op: 'dialogue', reponse: 1 });
      await b.creer('durand', 'sophie');
      await b.attendrePage(`texte('.entete-nom') === 'Sophie DURAND'`);
      await b.captureNommee(u.racine, 'bureau-03-dossier');
      const vus = await shell.faire<Dialogue[]>({ op: 'dialogues' });
      expect(vus.at(-1)).toMatchObject({ titre: 'Où sauvegarder vos dossiers ?', boutons: ["Choisir l'emplacement", 'Plus tard'] });

      // The footer's web-site link goes to the system browser, not into the window.
      await b.page(`document.querySelector('.pied a').click(); return true`);
      await shell.attendre(async () => (await shell.faire<string[]>({ op: 'liens' })).some((l) => l.startsWith('https://kermela.fr')));
      expect(await shell.script('return location.origin')).toBe('kermela://app');

      // Closing with a change and no backup folder: "Configurer maintenant", then the folder.
      mkdirSync(sauvegardes, { recursive: true });
      await shell.faire({ op: 'dialogue', reponse: 0 });
      await shell.faire({ op: 'dialogue', reponse: [sauvegardes] });
      await shell.faire({ op: 'fermer' });
      expect(await shell.attendreFin(30_000)).toBe(0);
      const generations = readdirSync(sauvegardes, { recursive: true }).map(String);
      expect(generations.some((f) => f.endsWith('.zip'))).toBe(true);
    } finally {
      await shell.arreter();
    }
  });

  it('after a restart it opens on the stored case file, and closing without changes is immediate', async () => {
    const u = nouvelUtilisateur();
    const premier = await Shell.lancer(u);
    try {
      const p = new Bureau(premier);
      await p.attendreCadre();
      await p.repartir(AVEC_SOPHIE());
      await p.attendrePage(`texte('.entete-nom') === 'Sophie DURAND'`);
      await viderPage(premier); // nothing of the application's own holds the close request
      await premier.faire({ op: 'fermer' });
      expect(await premier.attendreFin(10_000)).toBe(0);
    } finally {
      await premier.arreter();
    }
    const shell = await Shell.lancer(u);
    const b = new Bureau(shell);
    try {
      await b.attendrePage(`texte('.entete-nom') === 'Sophie DURAND'`);
      expect(await b.page(`return document.querySelector('[role="tab"][aria-selected="true"]').textContent`)).toBe('Tableau de bord');
      expect(await b.page(`return !!document.querySelector('[role="alertdialog"]')`)).toBe(false);
      const avant = (await shell.faire<Dialogue[]>({ op: 'dialogues' })).length;
      await shell.faire({ op: 'fermer' });
      expect(await shell.attendreFin(10_000)).toBe(0);
      expect(avant).toBe(0);
    } finally {
      await shell.arreter();
    }
  });

  it('exports the wallet to the chosen file and shows the vault location, with "Retrouver mes dossiers"', async () => {
    const u = nouvelUtilisateur();
    const shell = await Shell.lancer(u);
    const b = new Bureau(shell);
    try {
      await b.attendreCadre();
      await b.repartir(AVEC_SOPHIE());
      await b.attendrePage(`texte('.entete-nom') === 'Sophie DURAND'`);
      await b.page(`cliquer('← Mes dossiers'); return true`);
      // Each file dialog says what it asks and opens in the documents folder, not the working folder.
      const documents = path.join(u.home, 'Documents');
      mkdirSync(documents, { recursive: true });
      await b.page(`cliquer('Importer'); return true`); // no answer queued: cancelled
      await shell.attendre(async () => (await shell.faire<Dialogue[]>({ op: 'dialogues' })).some((d) => d.genre === 'fichiers'));
      expect((await shell.faire<Dialogue[]>({ op: 'dialogues' })).at(-1)).toMatchObject({
        genre: 'fichiers', titre: 'Importer des dossiers', cheminParDefaut: documents,
        filtres: [{ nom: 'Dossiers Kermela (portefeuille ou dossier)', extensions: ['json'] }],
      });
      const portefeuille = path.join(u.home, 'portefeuille.json');
      await shell.faire({ op: 'dialogue', reponse: portefeuille });
      await shell.faire({ op: 'dialogue', reponse: 0 });
      await b.page(`cliquer('Exporter'); return true`);
      await shell.attendre(async () => existsSync(portefeuille));
      expect(readFileSync(portefeuille, 'utf8')).toContain('DURAND');
      const enregistrement = (await shell.faire<(Dialogue & { cheminParDefaut: string })[]>({ op: 'dialogues' })).find((d) => d.genre === 'enregistrement');
      expect(enregistrement).toMatchObject({ titre: 'Exporter les dossiers', filtres: [{ nom: 'Portefeuille Kermela', extensions: ['json'] }] });
      expect(path.dirname(enregistrement!.cheminParDefaut)).toBe(documents);
      await shell.attendre(async () => (await shell.faire<Dialogue[]>({ op: 'dialogues' })).some((d) => d.texte?.startsWith('Portefeuille enregistré')));

      await b.page(`cliquer('📁 Emplacement'); return true`);
      await b.attendrePage(`texte('.emp-chemin') && texte('.emp-chemin') !== '…'`);
      expect(await b.page(`return texte('.emp-etiquette')`)).toBe('Emplacement par défaut :');
      expect(await b.page(`return texte('.emp-chemin')`)).toContain(u.home);
      expect(await b.page(`return !!bouton("Revenir à l'emplacement par défaut")`)).toBe(false);
      await b.page(`cliquer('Retrouver mes dossiers'); return true`);
      await b.attendrePage(`document.querySelector('.emp-trouves, .emp-aucun')`);

      // Choosing a folder makes it the custom root; going back to the default removes it.
      const ailleurs = path.join(u.home, 'Ailleurs');
      mkdirSync(ailleurs, { recursive: true });
      await shell.faire({ op: 'dialogue', reponse: [ailleurs] });
      await b.page(`cliquer('Choisir un emplacement…'); return true`);
      await b.attendrePage(`texte('.emp-etiquette') === 'Emplacement choisi :'`);
      expect(await b.valeurStockee('orvane:racine-coffre')).toBe(ailleurs);
      await b.page(`cliquer("Revenir à l'emplacement par défaut"); return true`);
      await b.attendrePage(`texte('.emp-etiquette') === 'Emplacement par défaut :'`);
      expect(await b.valeurStockee('orvane:racine-coffre')).toBeNull();
      await b.page(`cliquer('Fermer'); return true`);
    } finally {
      await shell.arreter();
    }
  });

  it('starts in a stored language, whose table the shell serves from its embedded page', async () => {
    const u = nouvelUtilisateur();
    const shell = await Shell.lancer(u);
    const b = new Bureau(shell);
    // The table's own text, or the French one while the language's table is still being written.
    const anglais = JSON.parse(readFileSync(path.join(racineProjet, 'ui/i18n/tables/en.json'), 'utf8')) as { nav?: { dashboard?: string } };
    try {
      await b.attendreCadre();
      await b.repartir({ ...AVEC_SOPHIE(), ov_langue: 'en' });
      await b.attendrePage(`texte('.entete-nom') === 'Sophie DURAND'`);
      expect(await b.page(`return document.documentElement.lang`)).toBe('en');
      // The start-up's inline preload ran: the shell's policy allows that one script by its hash.
      expect(await b.page(`return document.querySelectorAll('link[rel="modulepreload"][href^="./assets/en-"]').length`)).toBe(1);
      expect(await b.page(`return document.querySelector('[data-onglet="dashboard"]').textContent`)).toBe(anglais.nav?.dashboard ?? fr.nav.dashboard);
      // The shell serves the language's chunk from its embedded copy of the built page.
      const chunk = readdirSync(path.join(racineProjet, 'build/ui-dist/assets')).find((n) => /^en-[^.]*\.js$/.test(n));
      expect(chunk).toBeDefined();
      const servi = await b.page<string>(`const r = await fetch('/assets/${chunk}'); return r.ok ? await r.text() : 'HTTP ' + r.status`);
      expect(servi).toContain('English');
      await b.captureNommee(u.racine, 'bureau-05-anglais');
      await shell.faire({ op: 'fermer' });
      expect(await shell.attendreFin(10_000)).toBe(0);
    } finally {
      await shell.arreter();
    }
  });

  it('switches to Arabic and back in the window', async () => {
    const u = nouvelUtilisateur();
    const shell = await Shell.lancer(u);
    const b = new Bureau(shell);
    try {
      await b.attendreCadre();
      await b.repartir(AVEC_SOPHIE());
      await b.attendrePage(`texte('.entete-nom') === 'Sophie DURAND'`);
      await b.page(`cliquer('← Mes dossiers'); return true`);
      await b.attendrePage(`document.querySelector('button[aria-label="Langues"]')`, 20_000);
      await b.page(`document.querySelector('button[aria-label="Langues"]').click(); return true`);
      await b.page(`document.querySelectorAll('.pins .pin')[2].click(); return true`);
      await b.attendrePage(`document.querySelector('.eventail-item[lang="ar"]')`);
      await b.page(`document.querySelector('.eventail-item[lang="ar"]').click(); return true`);
      await b.attendrePage(`document.documentElement.dir === 'rtl'`);
      await b.captureNommee(u.racine, 'bureau-04-arabe');
      await b.page(`document.querySelector('button[aria-label="Basculer la langue"]').click(); return true`);
      await b.attendrePage(`document.documentElement.dir === 'ltr'`);
      await shell.faire({ op: 'fermer' });
      expect(await shell.attendreFin(10_000)).toBe(0);
    } finally {
      await shell.arreter();
    }
  });
});
