// The backup screens inside the real desktop shell under Xvfb, through its native dialogs: saving a
// copy in both formats (header "Fichier" and the panel's button), loading a file back through the
// panel, choosing the backup folder, the manual backup, and a backup folder that went missing.
import { existsSync, mkdirSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { Shell, shellDeTest, Utilisateur } from './support/shell';
import { Bureau } from './pages/bureau';

type Dialogue = { genre: string; titre: string; texte?: string; boutons?: string[]; filtres?: { nom: string; extensions: string[] }[] };
const u = new Utilisateur();
const capture = (b: Bureau, nom: string) => b.captureNommee(u.racine, nom);

describe.skipIf(!existsSync(shellDeTest))('backup screens in the desktop shell', () => {
  let shell: Shell;
  let b: Bureau;
  const copies = path.join(u.home, 'Copies');
  const dialogues = () => shell.faire<Dialogue[]>({ op: 'dialogues' });
  /** Waits for a new native dialog after `avant` of them, and returns it. */
  const suivant = async (avant: number) => {
    await shell.attendre(async () => (await dialogues()).length > avant);
    return (await dialogues())[avant];
  };

  beforeAll(async () => {
    mkdirSync(copies, { recursive: true });
    shell = await Shell.lancer(u);
    b = new Bureau(shell);
    await b.accepterAvertissement();
    await shell.faire({ op: 'dialogue', reponse: 1 }); // the first-backup question: "Plus tard"
    await b.creer('garnier', 'léa');
    await b.attendrePage(`texte('.entete-nom') === 'Léa GARNIER'`);
    await b.ouvrirOnglet('Profil');
    await b.attendrePage(`document.querySelector('.sv-carte')`);
  });
  afterAll(async () => {
    await shell?.arreter();
    u.nettoyer();
  });

  it('saves a complete copy from the header and the data alone from the panel, through the save dialog', async () => {
    const zip = path.join(copies, 'lea.zip');
    const json = path.join(copies, 'lea.json');
    let n = (await dialogues()).length;
    await shell.faire({ op: 'dialogue', reponse: zip });
    await b.page(`cliquer('Fichier'); return true`);
    await b.attendrePage(`texte('.sv-copie h2') === 'Enregistrer une copie de ce dossier'`);
    await capture(b, 'profil-bureau-copie');
    await b.page(`document.querySelector('.sv-choix-principal').click(); return true`);
    const d1 = await suivant(n);
    expect(d1).toMatchObject({ genre: 'enregistrement', filtres: [{ nom: 'Dossier complet Kermela', extensions: ['zip'] }] });
    await b.attendrePage(`texte('.toast') === '✓ Dossier complet enregistré'`);
    const octets = readFileSync(zip);
    expect(octets.subarray(0, 2).toString()).toBe('PK');
    expect(octets.includes(Buffer.from('orvane.json'))).toBe(true);

    n = (await dialogues()).length;
    await shell.faire({ op: 'dialogue', reponse: json });
    await b.page(`cliquer('💾 Enregistrer mon dossier'); return true`);
    await b.attendrePage(`document.querySelector('.sv-copie')`);
    await b.page(`[...document.querySelectorAll('.sv-choix')].find((x) => x.textContent.includes('Données seules')).click(); return true`);
    expect(await suivant(n)).toMatchObject({ genre: 'enregistrement', filtres: [{ nom: 'Dossier Kermela', extensions: ['json'] }] });
    await b.attendrePage(`texte('.toast') === '✓ Données enregistrées (.json)'`);
    expect(JSON.parse(readFileSync(json, 'utf8'))).toMatchObject({ app: 'Kermela', type: 'dossier', dossier: { profil: { nom: 'GARNIER' } } });
  });

  it('loads a file back through the open dialog: "Mettre à jour ce dossier", then the version before can be restored', async () => {
    const json = path.join(copies, 'lea.json');
    const n = (await dialogues()).length;
    await shell.faire({ op: 'dialogue', reponse: [json] });
    await b.page(`cliquer('📂 Charger un dossier'); return true`);
    expect(await suivant(n)).toMatchObject({
      genre: 'fichiers', titre: 'Charger un dossier', multiple: false, filtres: [{ nom: 'Dossier Kermela', extensions: ['json'] }],
    });
    await b.attendrePage(`texte('.sv-chargement h2') === 'Ce fichier est une version de ce dossier.'`);
    await capture(b, 'profil-bureau-chargement');
    await b.page(`cliquer('Mettre à jour ce dossier'); return true`);
    await b.attendrePage(`texte('.sv-avant b') === 'Vous avez remplacé ce dossier.'`);
    await b.page(`cliquer('↩ Restaurer la version précédente'); return true`);
    await b.attendrePage(`!document.querySelector('.sv-avant')`);
  });

  it('chooses the backup folder, backs up on request, and asks for the new place of a folder that went missing', async () => {
    const dossier = path.join(u.home, 'Sauvegardes');
    const nouveau = path.join(u.home, 'Nuage', 'Sauvegardes');
    mkdirSync(dossier, { recursive: true });
    mkdirSync(nouveau, { recursive: true });
    let n = (await dialogues()).length;
    await shell.faire({ op: 'dialogue', reponse: [dossier] });
    await b.page(`cliquer('Choisir mon dossier de sauvegarde'); return true`);
    expect(await suivant(n)).toMatchObject({ genre: 'fichiers', titre: 'Choisir mon dossier de sauvegarde', dossier: true } as Partial<Dialogue>);
    await b.attendrePage(`texte('.sv-chemin') === ${JSON.stringify(`📁 ${dossier}`)}`);
    // Choosing only stores the folder.
    expect(readdirSync(dossier)).toEqual([]);

    n = (await dialogues()).length;
    await b.page(`cliquer('⟳ Mettre à jour ma sauvegarde'); return true`);
    expect(await suivant(n)).toMatchObject({ genre: 'message', titre: 'Kermela', texte: 'Sauvegarde à jour — 1 dossier(s) enregistré(s).' });
    expect(readdirSync(dossier).filter((f) => /__d_[^_]+_[^_]+__\d{4}-\d\d-\d\d_\d\dh\d\dm\d\d\.zip$/.test(f))).toHaveLength(1);
    await b.page(`document.querySelector('.sv-chemin').scrollIntoView({ block: 'center' }); return true`);
    await capture(b, 'profil-bureau-sauvegarde');

    // The folder goes away: the warning with the old place, the choose dialog, then the result.
    rmSync(dossier, { recursive: true, force: true });
    n = (await dialogues()).length;
    await shell.faire({ op: 'dialogue', reponse: 0 });
    await shell.faire({ op: 'dialogue', reponse: [nouveau] });
    await b.page(`cliquer('⟳ Mettre à jour ma sauvegarde'); return true`);
    await shell.attendre(async () => (await dialogues()).length >= n + 3);
    const vus = (await dialogues()).slice(n, n + 3);
    expect(vus[0]).toMatchObject({ genre: 'message', type: 'warning' } as Partial<Dialogue>);
    expect(vus[0].texte).toBe(`Le dossier de sauvegarde est introuvable — il a peut-être été déplacé ou renommé.\n\nAncien emplacement :\n${dossier}\n\nChoisissez son nouvel emplacement à l'écran suivant.`);
    expect(vus[1]).toMatchObject({ genre: 'fichiers', titre: 'Choisir mon dossier de sauvegarde' });
    expect(vus[2]).toMatchObject({ genre: 'message', texte: 'Sauvegarde à jour — 1 dossier(s) enregistré(s).' });
    expect(readdirSync(nouveau).filter((f) => f.endsWith('.zip'))).toHaveLength(1);
    await b.attendrePage(`texte('.sv-chemin') === ${JSON.stringify(`📁 ${nouveau}`)}`);

    await b.page(`cliquer('Ne plus utiliser'); return true`);
    await b.attendrePage(`!document.querySelector('.sv-chemin') && !!bouton('Choisir mon dossier de sauvegarde')`);
  });
});
