// An idle window idles: in the real shell, once the opening has played nothing animates for ever,
// the fonts asked for are ones the system has, the page is composed with OpenGL only where a
// graphics device draws it, and a hidden window pauses what still moves.
import { execFileSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { arbreProcessus, Shell, Utilisateur } from './support/shell';

/** Animations of the page still running or waiting to, with their iteration count. */
const ANIMATIONS = `return document.getAnimations()
  .filter((a) => a.playState === 'running')
  .map((a) => ({ nom: a.animationName ?? a.constructor.name, tours: a.effect.getComputedTiming().iterations, etat: a.playState }));`;

describe('the shell at rest', () => {
  const u = new Utilisateur();
  let shell: Shell;

  beforeAll(async () => {
    shell = await Shell.lancer(u);
    // The interface drawn (its code runs after the still first frame) and its opening played.
    await shell.attendre(async () => (await shell.script('return !!document.querySelector(".barre-haut") && !document.getElementById("ov-ouverture")')) === true, 30_000);
  });
  afterAll(async () => {
    await shell?.arreter();
    u.nettoyer();
  });

  it('has no endless animation on the home once the opening has played', async () => {
    const animations = await shell.script<{ nom: string; tours: number }[]>(ANIMATIONS);
    expect(animations.filter((a) => a.tours === null || a.tours > 1000)).toEqual([]);
  });

  it('asks for fonts the system has, first of all', async () => {
    const r = await shell.script<{ famille: string; presente: boolean; chiffres: string }>(`
      const famille = getComputedStyle(document.body).fontFamily;
      const premiere = famille.split(',')[0].trim();
      return { famille, presente: document.fonts.check('15px ' + premiere), chiffres: getComputedStyle(document.documentElement).getPropertyValue('--police-chiffres') };`);
    expect(r.famille).toMatch(/^"DejaVu Sans", .*sans-serif$/);
    expect(r.presente).toBe(true);
    // Every family named (DejaVu first, then the scripts it lacks) is installed: none sends the
    // engine looking for a font that is not there.
    const installees = new Set(execFileSync('fc-list', [':', 'family'], { encoding: 'utf8' }).split(/[,\n]/).map((f) => f.trim()));
    const nommees = r.famille.split(',').map((f) => f.trim().replace(/^"|"$/g, '')).filter((f) => f !== 'sans-serif');
    expect(nommees.filter((f) => !installees.has(f))).toEqual([]);
    expect(r.chiffres).toMatch(/^["']DejaVu Sans Mono["'], monospace$/);
  });

  it('composes the page with OpenGL only on a machine with a graphics device, and says so to the page', async () => {
    // The engine reads the choice in its web process's environment.
    const web = arbreProcessus(shell.processus.pid!).find((p) => readFileSync(`/proc/${p}/comm`, 'utf8').startsWith('WebKitWebProces'));
    expect(web).toBeDefined();
    const environnement = readFileSync(`/proc/${web}/environ`, 'utf8').split('\0');
    const sansComposition = environnement.includes('WEBKIT_DISABLE_COMPOSITING_MODE=1');
    const noeudRendu = existsSync('/dev/dri') && readdirSync('/dev/dri').some((n) => n.startsWith('renderD'));
    expect(sansComposition).toBe(!noeudRendu);
    // Painted directly, the engine draws no backdrop blur: the page knows, and makes its
    // see-through bars more opaque.
    expect(await shell.script('return document.documentElement.classList.contains("sans-flou")')).toBe(!noeudRendu);
    expect(await shell.script('return getComputedStyle(document.querySelector(".barre-haut")).backgroundColor')).toBe(
      noeudRendu ? 'rgba(240, 243, 248, 0.82)' : 'rgba(240, 243, 248, 0.97)',
    );
  });

  it('pauses what moves while the window is hidden', async () => {
    // Something that would move for ever, added by the test, stands for any animation on screen.
    await shell.script(`
      const s = document.createElement('style');
      s.textContent = '@keyframes essai-tourne { to { transform: rotate(1turn); } } #essai-anim { animation: essai-tourne 1s linear infinite; width: 20px; height: 20px; }';
      const d = document.createElement('div'); d.id = 'essai-anim';
      document.head.append(s); document.body.append(d); return true;`);
    const etat = `return [document.documentElement.classList.contains('au-repos'), getComputedStyle(document.getElementById('essai-anim')).animationPlayState]`;
    expect(await shell.script(etat)).toEqual([false, 'running']);
    await shell.faire({ op: 'cacher' });
    await shell.attendre(async () => (await shell.script<unknown[]>(etat))[0] === true);
    expect(await shell.script(etat)).toEqual([true, 'paused']);
  });
});
