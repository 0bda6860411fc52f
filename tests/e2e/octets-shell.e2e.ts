// Large byte answers in the real shell: through the web-process extension's memory file when the
// extension sits beside the executable, through the base64 message when it does not.
import { copyFileSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { chargerPont, viderPage } from './support/pont';
import { arbreProcessus, Shell, shellDeTest, Utilisateur } from './support/shell';

/** Writes `taille` patterned bytes as a vault document, reads them back and compares in the page. */
const ALLER_RETOUR = (taille: number) => `
  const octets = new Uint8Array(${taille});
  for (let i = 0; i < octets.length; i++) octets[i] = (i * 2654435761) >>> 24;
  await pont.appeler('ecrire_document_coffre', { sousDossier: 'Léa__d_1', nom: 'releve.pdf', octets });
  const lu = (await pont.appeler('lire_document_coffre', { sousDossier: 'Léa__d_1', nom: 'releve.pdf' })).valeur;
  let egal = lu instanceof Uint8Array && lu.length === octets.length;
  for (let i = 0; egal && i < octets.length; i++) egal = lu[i] === octets[i];
  return { egal, parFichier: typeof window.__kermelaOctetsFd };`;

/** The modules mapped by the shell's helper processes (the web process among them). */
function modulesCharges(shell: Shell): string[] {
  const vus = new Set<string>();
  for (const p of arbreProcessus(shell.processus.pid!)) {
    try {
      for (const l of readFileSync(`/proc/${p}/maps`, 'utf8').split('\n')) if (l.endsWith('.so')) vus.add(path.basename(l.split(' ').pop()!));
    } catch {
      // ended meanwhile
    }
  }
  return [...vus];
}

describe('with the web-process extension', () => {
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

  it('loads beside the toolkit’s own extension in the web process', async () => {
    const modules = modulesCharges(shell);
    expect(modules).toContain('kermela-octets.so');
    expect(modules).toContain('webkit2_extu-3.2.so');
  });

  it('hands a 10 MB document to the page through a memory file, unchanged', async () => {
    expect(await shell.script(ALLER_RETOUR(10 * 1024 * 1024))).toEqual({ egal: true, parFichier: 'function' });
  });

  it('gives its function to the top document only, where no script can replace it, and refuses unknown or spent tickets', async () => {
    const r = await shell.script<Record<string, unknown>>(`
      const cadre = document.createElement('iframe');
      cadre.src = '/.kermela/vide';
      await new Promise((ok) => { cadre.onload = ok; document.body.append(cadre); });
      const original = window.__kermelaOctetsFd;
      try { window.__kermelaOctetsFd = () => 'remplacée'; } catch { /* refused in strict code */ }
      let redefinie;
      try { Object.defineProperty(window, '__kermelaOctetsFd', { value: 1 }); redefinie = 'oui'; } catch (e) { redefinie = e.name; }
      const refus = (x) => window.__kermelaOctetsFd(x).then(() => 'accepté', (e) => e);
      let sansBillet;
      try { window.__kermelaOctetsFd(); sansBillet = 'accepté'; } catch (e) { sansBillet = String(e); }
      return {
        dansLeCadre: typeof cadre.contentWindow.__kermelaOctetsFd,
        inchangee: window.__kermelaOctetsFd === original,
        redefinie,
        inconnu: await refus('0123456789abcdef0123456789abcdef'),
        sansBillet,
      };`);
    expect(r).toEqual({
      dansLeCadre: 'undefined',
      inchangee: true,
      redefinie: 'TypeError',
      inconnu: "Billet d'octets inconnu.",
      sansBillet: expect.stringMatching(/ticket/),
    });
  });

  it('a ticket is good for one collection only', async () => {
    // The bridge endpoint answers a large read with a ticket; redeeming it twice fails the second time.
    const r = await shell.script<unknown[]>(`
      const octets = new Uint8Array(400000).fill(3);
      await pont.appeler('ecrire_document_coffre', { sousDossier: 'Léa__d_1', nom: 'deux.bin', octets });
      const d = window.__kermelaShell;
      const rep = await fetch(d.pont, { method: 'POST', headers: { 'X-Kermela-Jeton': d.jeton, 'X-Kermela-Commande': 'lire_document_coffre' },
                                        body: JSON.stringify({ sousDossier: 'Léa__d_1', nom: 'deux.bin' }) });
      const billet = await rep.text();
      const premier = await window.__kermelaOctetsFd(billet);
      return [rep.headers.get('Content-Type'), premier.length, premier[399999],
              await window.__kermelaOctetsFd(billet).then(() => 'accepté', (e) => e)];`);
    expect(r).toEqual(['application/x-kermela-billet', 400000, 3, "Billet d'octets inconnu."]);
  });
});

describe('without the extension beside the executable', () => {
  const u = new Utilisateur();
  const dossier = mkdtempSync(path.join(os.tmpdir(), 'kermela-sans-extension-'));
  let shell: Shell;

  beforeAll(async () => {
    const binaire = path.join(dossier, 'kermela-test');
    copyFileSync(shellDeTest, binaire);
    shell = await Shell.lancer(u, { binaire });
    await viderPage(shell);
    await chargerPont(shell);
  });
  afterAll(async () => {
    await shell?.arreter();
    u.nettoyer();
    rmSync(dossier, { recursive: true, force: true });
  });

  it('still hands large documents to the page, as base64', async () => {
    expect(modulesCharges(shell)).not.toContain('kermela-octets.so');
    expect(await shell.script(ALLER_RETOUR(3 * 1024 * 1024))).toEqual({ egal: true, parFichier: 'undefined' });
  });
});
