// The real desktop shell (test build with the control seam) in a real window under Xvfb.
import { spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { afterAll, afterEach, beforeAll, describe, expect, it } from 'vitest';
import { chargerPont, viderPage } from './support/pont';
import { ORIGINE, Shell, shellDeTest, Utilisateur } from './support/shell';

type Etat = {
  titre: string; label: string; largeur: number; hauteur: number; minLargeur: number; minHauteur: number;
  visible: boolean; focus: boolean; pid: number;
};
type Dialogue = { genre: string; titre: string; texte?: string; boutons?: string[]; type?: string };

describe('one running shell', () => {
  const u = new Utilisateur();
  let shell: Shell;

  beforeAll(async () => {
    shell = await Shell.lancer(u);
    await viderPage(shell);
    await chargerPont(shell);
  });
  afterAll(async () => {
    await shell?.arreter();
    u.nettoyer();
  });

  it('opens the window `main` titled with the word mark, 1280 × 860 inside, never smaller than 1024 × 640', async () => {
    const e = await shell.faire<Etat>({ op: 'etat' });
    expect(e).toMatchObject({ titre: 'Kermela.fr', label: 'main', largeur: 1280, hauteur: 860, minLargeur: 1024, minHauteur: 640, visible: true });
    await shell.faire({ op: 'redimensionner', largeur: 700, hauteur: 400 });
    const petit = await shell.faire<Etat>({ op: 'etat' });
    expect([petit.largeur, petit.hauteur]).toEqual([1024, 640]);
    await shell.faire({ op: 'redimensionner', largeur: 1400, hauteur: 900 });
    expect(await shell.faire<Etat>({ op: 'etat' })).toMatchObject({ largeur: 1400, hauteur: 900 });
    await shell.attendre(async () => (await shell.script<number[]>('return [innerWidth, innerHeight]')).join() === '1400,900');
  });

  it('has the menu bar with its French labels, order, separators and standard items', async () => {
    const menus = await shell.faire<{ titre: string; items: { libelle?: string; id?: string; separateur?: boolean; raccourci?: string }[] }[]>({ op: 'menus' });
    const lignes = menus.map((m) => [m.titre, m.items.map((i) => (i.separateur ? '—' : `${i.libelle}${i.id ? ` [${i.id}]` : ''}${i.raccourci ? ` ${i.raccourci}` : ''}`))]);
    expect(lignes).toEqual([
      ['Fichier', ['Quitter Ctrl+Q']],
      ['Édition', ['Annuler [edition-annuler]', 'Rétablir [edition-retablir]', '—', 'Récupérer une version antérieure… [edition-recuperer]', '—', 'Couper Ctrl+X', 'Copier Ctrl+C', 'Coller Ctrl+V', 'Tout sélectionner Ctrl+A']],
      ['Affichage', ['Recharger la page [recharger]']],
      ['Aide', ['Aller sur kermela.fr [aide-site]', 'Vérifier les mises à jour [aide-maj]', '—', "À propos de Kermela [aide-apropos]"]],
    ]);
  });

  it('turns the own menu items into page events, and both help items open the same web site', async () => {
    await shell.script(`window.recus = []; for (const n of ['app:annuler','app:retablir','app:recuperer','app:apropos']) window.addEventListener(n, (e) => recus.push(e.type + (e.detail === undefined || e.detail === null ? '' : ':payload'))); return true;`);
    for (const id of ['edition-annuler', 'edition-retablir', 'edition-recuperer', 'aide-apropos', 'edition-annuler'])
      await shell.faire({ op: 'menu', id });
    await shell.attendre(async () => (await shell.script<string[]>('return recus')).length === 5);
    expect(await shell.script('return recus')).toEqual(['app:annuler', 'app:retablir', 'app:recuperer', 'app:apropos', 'app:annuler']);

    await shell.faire({ op: 'menu', id: 'aide-site' });
    await shell.faire({ op: 'menu', id: 'aide-maj' });
    expect(await shell.faire({ op: 'liens' })).toEqual(['https://kermela.fr/', 'https://kermela.fr/']);
  });

  it('serves index.html for "/" and for unknown paths, with the content security policy, and the page cannot eval', async () => {
    const r = await shell.script<{ chemin: string; statut: number; type: string; csp: string; corps: string }[]>(`
      const out = [];
      for (const chemin of ['/', '/index.html', '/un/chemin/inconnu', '/absent.js']) {
        const r = await fetch(chemin);
        out.push({ chemin, statut: r.status, type: r.headers.get('Content-Type'), csp: r.headers.get('Content-Security-Policy'), corps: await r.text() });
      }
      return out;`);
    const index = r[1].corps;
    expect(index).toContain('<html');
    for (const x of r) {
      expect(x, x.chemin).toMatchObject({ statut: 200, type: 'text/html; charset=utf-8', corps: index });
      expect(x.csp).toContain("default-src 'self'");
      expect(x.csp).toContain("script-src 'self'");
      expect(x.csp).not.toContain('unsafe-eval');
      expect(x.csp).toContain("object-src 'none'");
    }
    expect(await shell.script(`try { eval('1 + 1'); return 'évalué'; } catch (e) { return e.name; }`)).toBe('EvalError');
    expect(await shell.script(`try { new Function('return 1')(); return 'évalué'; } catch (e) { return e.name; }`)).toBe('EvalError');
    expect(await shell.script('return [location.origin, pont.peut("fermeture")]')).toEqual([ORIGINE, true]);
  });

  it('answers commands through the bridge, with the bridge text for a wrong argument as a failure value', async () => {
    const r = await shell.script<{ espace: unknown; infos: unknown; refus: { ok: boolean; erreur: string } }>(`
      const refus = await pont.appeler('ouvrir_lien', { url: 3 });
      return { espace: await pont.appeler('lire_espace_durable', {}), infos: await pont.infosApplication(), refus };`);
    expect(r.espace).toEqual({ ok: true, valeur: null });
    expect(r.infos).toEqual({ ok: true, valeur: { nom: 'Kermela', version: '0.11.0' } });
    expect(r.refus.ok).toBe(false);
    expect(r.refus.erreur).toBe("invalid argument 'url' for command 'ouvrir_lien': expected a text, got a number");
    expect(await shell.faire({ op: 'liens' })).not.toContain(3);
  });

  it('carries bytes both ways unchanged (document write then read)', async () => {
    const r = await shell.script<{ egal: boolean; type: string; taille: number; liste: unknown; petit: unknown[] }>(`
      const octets = new Uint8Array(300000); for (let i = 0; i < octets.length; i++) octets[i] = (i * 7919) & 255;
      await pont.appeler('ecrire_document_coffre', { sousDossier: 'Léa__d_1', nom: 'bulletin.pdf', octets });
      await pont.appeler('ecrire_document_coffre', { sousDossier: 'Léa__d_1', nom: 'petit.txt', octets: [104, 105] });
      const lu = (await pont.appeler('lire_document_coffre', { sousDossier: 'Léa__d_1', nom: 'bulletin.pdf' })).valeur;
      const petit = (await pont.appeler('lire_document_coffre', { sousDossier: 'Léa__d_1', nom: 'petit.txt' })).valeur;
      return { egal: lu.length === octets.length && lu.every((b, i) => b === octets[i]), type: lu.constructor.name, taille: lu.length,
               petit: [petit.constructor.name, ...petit],
               liste: (await pont.appeler('lister_documents_coffre', { sousDossier: 'Léa__d_1' })).valeur };`);
    // A large document comes back through its ticket, a small one inline: both as bytes.
    expect(r).toMatchObject({ egal: true, type: 'Uint8Array', taille: 300000, petit: ['Uint8Array', 104, 105] });
    expect(r.liste).toEqual(expect.arrayContaining(['bulletin.pdf', 'petit.txt']));
    const octet256 = await shell.script<{ ok: boolean; erreur: string }>(`return pont.appeler('ecrire_fichier', { chemin: ${JSON.stringify(path.join(u.home, 'x.bin'))}, octets: [1, 256] })`);
    expect(octet256).toMatchObject({ ok: false, erreur: expect.stringMatching(/octets/) });
    expect(existsSync(path.join(u.home, 'x.bin'))).toBe(false);
  });

  it('writes a UTF-8 text file inside the home folder and refuses one outside it', async () => {
    const dedans = path.join(u.home, 'Documents', 'lettre.txt');
    mkdirSync(path.dirname(dedans), { recursive: true });
    const dehors = path.join(u.racine, 'hors-home.txt');
    const r = await shell.script<unknown[]>(`return [
      await pont.hote().ecrireFichierTexte(${JSON.stringify(dedans)}, 'Objet : déclaration trimestrielle'),
      await pont.hote().ecrireFichierTexte(${JSON.stringify(dehors)}, 'x'),
      await pont.hote().ecrireFichierTexte(${JSON.stringify(u.home + '/../hors-home.txt')}, 'x')]`);
    expect(r[0]).toEqual({ ok: true });
    expect(readFileSync(dedans, 'utf8')).toBe('Objet : déclaration trimestrielle');
    expect(r[1]).toEqual({ ok: false, erreur: 'Écriture refusée : le chemin doit se trouver dans le dossier personnel.' });
    expect(r[2]).toEqual(r[1]);
    expect(existsSync(dehors)).toBe(false);
  });

  it('shows native dialogs and message boxes with their options and returns the answers', async () => {
    await shell.faire({ op: 'dialogue', reponse: ['/h/a.zip', '/h/b.json'] });
    await shell.faire({ op: 'dialogue', reponse: null });
    await shell.faire({ op: 'dialogue', reponse: '/h/export.zip' });
    await shell.faire({ op: 'dialogue', reponse: 1 });
    const r = await shell.script(`return [
      await pont.choisirFichiers({ multiple: true, titre: 'Importer', filtres: [{ nom: 'Dossiers', extensions: ['zip', 'json'] }] }),
      await pont.choisirFichiers({ dossier: true, titre: 'Dossier de sauvegarde', cheminParDefaut: '/h' }),
      await pont.hote().choisirEnregistrement({ titre: 'Enregistrer', cheminParDefaut: '/h/x.zip' }),
      await pont.boiteMessage('Continuer ?', { titre: 'Question', genre: 'warning', boutons: ['Oui', 'Non', 'Annuler'] }),
      await pont.boiteMessage('Sans réponse', { boutons: ['OK', 'Annuler'] })]`);
    expect(r).toEqual([['/h/a.zip', '/h/b.json'], null, '/h/export.zip', 1, 1].map((valeur) => ({ ok: true, valeur })));
    const vus = await shell.faire<Dialogue[]>({ op: 'dialogues' });
    expect(vus.slice(-5)).toMatchObject([
      { genre: 'fichiers', titre: 'Importer', multiple: true, dossier: false, filtres: [{ nom: 'Dossiers', extensions: ['zip', 'json'] }] },
      { genre: 'fichiers', titre: 'Dossier de sauvegarde', dossier: true, cheminParDefaut: '/h' },
      { genre: 'enregistrement', titre: 'Enregistrer', cheminParDefaut: '/h/x.zip' },
      { genre: 'message', type: 'warning', titre: 'Question', texte: 'Continuer ?', boutons: ['Oui', 'Non', 'Annuler'] },
      { genre: 'message', titre: 'Kermela', texte: 'Sans réponse' },
    ]);
  });

  it("routes the page's alert and confirm to native message boxes; alert returns at once", async () => {
    for (const reponse of [0, 1]) await shell.faire({ op: 'dialogue', reponse });
    expect(await shell.script('return [confirm("Supprimer ?"), confirm("Vraiment ?")]')).toEqual([true, false]);
    const duree = await shell.script<number>('const a = performance.now(); alert("Sauvegarde terminée"); return performance.now() - a');
    expect(duree).toBeLessThan(50);
    await shell.attendre(async () => (await shell.faire<Dialogue[]>({ op: 'dialogues' })).some((d) => d.texte === 'Sauvegarde terminée'));
    const vus = await shell.faire<Dialogue[]>({ op: 'dialogues' });
    expect(vus.slice(-3).map((d) => [d.titre, d.texte, d.boutons?.length])).toEqual([
      ['Kermela', 'Supprimer ?', 2], ['Kermela', 'Vraiment ?', 2], ['Kermela', 'Sauvegarde terminée', 0]]);
  });

  it("answers the page's file inputs with its own open dialog, limited to what the input accepts", async () => {
    const fichier = path.join(u.home, 'dossier.json');
    writeFileSync(fichier, '{"dossier":{"profil":{"nom":"ESSAI"}}}');
    const choisir = (accept: string) => shell.script(`
      window.lu = null;
      const e = document.createElement('input');
      e.type = 'file';
      e.accept = ${JSON.stringify('')} + ${JSON.stringify(accept)};
      e.onchange = async () => { window.lu = e.files.length ? [e.files[0].name, await e.files[0].text()] : []; };
      document.body.append(e);
      e.click();
      return true;`);
    await shell.faire({ op: 'dialogue', reponse: [fichier] });
    await choisir('.json,application/json,.zip,application/zip');
    await shell.attendre(async () => (await shell.script('return window.lu')) !== null);
    expect(await shell.script('return window.lu')).toEqual(['dossier.json', '{"dossier":{"profil":{"nom":"ESSAI"}}}']);
    const vu = (await shell.faire<(Dialogue & { filtres: unknown; multiple: boolean })[]>({ op: 'dialogues' })).at(-1);
    expect(vu).toMatchObject({ genre: 'fichiers', multiple: false, filtres: [{ nom: '*.json, *.zip', extensions: ['json', 'zip'] }] });

    // Cancelled (no answer queued): the input stays empty and nothing is read.
    await choisir('.zip,application/zip');
    await shell.attendre(async () => (await shell.faire<{ filtres: { extensions: string[] }[] }[]>({ op: 'dialogues' })).at(-1)?.filtres[0]?.extensions.join() === 'zip');
    await new Promise((r) => setTimeout(r, 300));
    expect(await shell.script('return window.lu')).toBeNull();
  });

  it('never leaves its own origin nor opens another window, and refuses callers without the token', async () => {
    await shell.script(`location.href = 'https://example.org/'; return true`);
    await shell.script(`const a = document.createElement('a'); a.href = 'mailto:x@example.org'; document.body.append(a); a.click(); a.remove(); return true`);
    const w = await shell.script(`return window.open('https://example.org/') === null`);
    await new Promise((r) => setTimeout(r, 500));
    expect(await shell.script('return location.origin')).toBe(ORIGINE);
    expect(w).toBe(true);
    const refus = await shell.script(`const r = await fetch(window.__kermelaShell.pont, { method: 'POST', headers: { 'X-Kermela-Commande': 'lire_espace_durable' }, body: '{}' });
      return [r.status, await r.text()]`);
    expect(refus).toEqual([403, 'Appel du pont refusé.']);
  });

  it('reloads the page from the menu without restarting the process', async () => {
    const avant = await shell.faire<Etat>({ op: 'etat' });
    await shell.script('window.marque = 42; return true');
    await shell.faire({ op: 'menu', id: 'recharger' });
    await shell.attendre(async () => (await shell.script('return window.marque === undefined && document.readyState === "complete"')) === true);
    expect((await shell.faire<Etat>({ op: 'etat' })).pid).toBe(avant.pid);
    expect(shell.enCours).toBe(true);
    await chargerPont(shell);
    expect(await shell.script('return pont.peut("fermeture")')).toBe(true);
  });
});

describe('closing', () => {
  let u: Utilisateur;
  afterEach(() => u?.nettoyer());

  // Whatever the application's own page does on a close request, the shell's side is the
  // same: the request reaches the page, which may hold it; destroying the window ends the
  // application.
  it('a close request the page does not hold ends the application', async () => {
    u = new Utilisateur();
    const shell = await Shell.lancer(u);
    await viderPage(shell);
    await chargerPont(shell);
    await shell.script(`const retirer = pont.surDemandeFermeture(() => {}); await pont.infosApplication(); retirer(); await pont.infosApplication(); return true`);
    await shell.faire({ op: 'fermer' });
    expect(await shell.attendreFin()).toBe(0);
  });

  it('the page holds the close request, does its work, then destroys the window and the application ends', async () => {
    u = new Utilisateur();
    const shell = await Shell.lancer(u);
    await viderPage(shell);
    await chargerPont(shell);
    // Calls are served in order: once a later call is answered, the handler is in place.
    await shell.script(`window.demandes = 0;
      pont.surDemandeFermeture(() => { demandes++; });
      await pont.infosApplication(); return true`);
    await shell.faire({ op: 'fermer' });
    await shell.attendre(async () => (await shell.script<number>('return demandes')) === 1);
    await new Promise((r) => setTimeout(r, 300));
    expect(shell.enCours).toBe(true);
    expect((await shell.faire<Etat>({ op: 'etat' })).visible).toBe(true);
    await shell.faire({ op: 'fermer' });
    await shell.attendre(async () => (await shell.script<number>('return demandes')) === 2);
    // Destroying the window may end the process before a script's answer could come back.
    await shell.script('setTimeout(() => pont.detruireFenetre(), 100); return true');
    expect(await shell.attendreFin()).toBe(0);
  });
});

describe('single instance', () => {
  const u = new Utilisateur();
  afterAll(() => u.nettoyer());

  it('a second launch leaves one process and one window, and brings the hidden window back with the focus', async () => {
    const premier = await Shell.lancer(u);
    try {
      await premier.faire({ op: 'cacher' });
      expect((await premier.faire<Etat>({ op: 'etat' })).visible).toBe(false);
      const second = spawnSync(shellDeTest, ['un-argument'], { env: { ...u.env, KERMELA_CONTROLE: path.join(u.racine, 'second.sock') }, cwd: u.racine, timeout: 20_000 });
      expect(second.status).toBe(0);
      expect(existsSync(path.join(u.racine, 'second.sock'))).toBe(false); // it never got as far as a window
      await premier.attendre(async () => {
        const e = await premier.faire<Etat>({ op: 'etat' });
        return e.visible && e.focus;
      });
      expect(premier.enCours).toBe(true);
    } finally {
      await premier.arreter();
    }
  });
});

describe('local store', () => {
  const u = new Utilisateur();
  afterAll(() => u.nettoyer());

  it("keeps the page's localStorage across restarts, whatever the executable's name and working folder", async () => {
    const un = await Shell.lancer(u);
    await un.script(`localStorage.setItem('orvane:essai', 'été 2026'); return true`);
    await un.faire({ op: 'fermer' });
    expect(await un.attendreFin()).toBe(0);

    const ailleurs = path.join(u.racine, 'ailleurs');
    mkdirSync(ailleurs);
    const renomme = path.join(ailleurs, 'autre-nom');
    copyFileSync(shellDeTest, renomme);
    spawnSync('chmod', ['+x', renomme]);
    writeFileSync(path.join(ailleurs, 'marqueur'), '');
    const deux = await Shell.lancer(u, { binaire: renomme, cwd: ailleurs });
    try {
      expect(await deux.script(`return localStorage.getItem('orvane:essai')`)).toBe('été 2026');
    } finally {
      await deux.arreter();
    }
  });
});

describe('screenshot', () => {
  const u = new Utilisateur();
  afterAll(() => u.nettoyer());

  it("shows the application's page under its menu bar", async () => {
    const shell = await Shell.lancer(u);
    try {
      const png = path.join(u.racine, 'fenetre.png');
      const page = path.join(u.racine, 'page.png');
      let taille: number[] = [];
      // The page area gets drawn (many colours, not a blank surface) once the page has painted.
      await shell.attendre(async () => {
        await shell.faire({ op: 'capture', chemin: png });
        taille = spawnSync('identify', ['-format', '%w %h', png], { encoding: 'utf8' }).stdout.split(' ').map(Number);
        spawnSync('convert', [png, '-crop', `1280x860+0+${taille[1] - 860}`, page]);
        return Number(spawnSync('identify', ['-format', '%k', page], { encoding: 'utf8' }).stdout) > 16;
      });
      expect(taille[0]).toBe(1280);
      expect(taille[1]).toBeGreaterThan(860); // the page plus the menu bar
      if (process.env.KERMELA_CAPTURES) copyFileSync(png, path.join(process.env.KERMELA_CAPTURES, 'shell-fenetre.png'));
    } finally {
      await shell.arreter();
    }
  });
});

describe('start-up failure', () => {
  const u = new Utilisateur();
  afterAll(() => u.nettoyer());

  it.each([
    ['the product binary without a display', 'kermela', { DISPLAY: '' }],
    ['the test shell without its control socket path', 'kermela-test', { KERMELA_CONTROLE: '' }],
  ])('%s stops with a message on standard error and a non-zero status, leaving nothing running', (_, binaire, env) => {
    const r = spawnSync(path.join(path.dirname(shellDeTest), binaire), [], { env: { ...u.env, ...env }, encoding: 'utf8', timeout: 30_000 });
    expect(r.status).not.toBe(0);
    expect(r.status).not.toBeNull();
    expect(r.stderr.trim()).not.toBe('');
    // The single-instance guard was released: a next start is the running copy again.
    expect(existsSync(path.join(u.env.XDG_RUNTIME_DIR!, 'app.kermela.desktop', 'instance.sock'))).toBe(false);
  });
});
