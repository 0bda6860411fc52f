// The presentation card saved as a PDF by the real desktop shell under Xvfb: the save dialog
// answered with a path, then the file read back as a person's PDF reader would (page size and
// count, the words on the page), with a picture of the page for a look.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, statSync } from 'node:fs';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { Shell, shellDeTest, Utilisateur } from './support/shell';
import { Bureau } from './pages/bureau';
import { AVERTISSEMENT_ACCEPTE, contenuMagasin } from './pages/dossiers';
import { dossierStocke } from './pages/profil';
import { partageDuPreset } from '../../ui/model';

type Dialogue = { genre: string; titre: string; nom?: string; filtres?: { nom: string; extensions: string[] }[] };
const u = new Utilisateur();

const SITUATION = 'Fatigue <b>en fin</b> de journée & "pauses" nécessaires';
const NINA = dossierStocke('d_nina', {
  prenom: 'Nina', nom: 'ROUSSEL', naissance: '1985-07-21', nss: '2 85 07 75 123 456 78', cat: 'CAT 2', caisse: 'CPAM de Lille',
  adresse: '3 rue Nationale, 59000 Lille', tel: '06 12 34 56 78', email: 'nina@exemple.fr', objetVisite: 'Point sur mes revenus',
  situation: SITUATION, employeur: 'Atelier Nord', matricule: 'M-4471', dossierMDPH: 'MDPH-9921',
  contacts: [{ id: 'c0', type: 'Voisin', prenom: 'Ana', nom: 'SILVA', tel: '07 11 22 33 44', email: '', inclure: true, langs: ['pt'] }],
}, {});
NINA.reglages = { ...NINA.reglages, carte: { partage: { ...partageDuPreset('rdvCPAM'), situation: true }, dest: 'CPAM de Lille' } };

describe.skipIf(!existsSync(shellDeTest))('the presentation card in the desktop shell', () => {
  let shell: Shell;
  let b: Bureau;
  const dossierPdf = path.join(u.home, 'Cartes');
  const dialogues = () => shell.faire<Dialogue[]>({ op: 'dialogues' });

  beforeAll(async () => {
    mkdirSync(dossierPdf, { recursive: true });
    shell = await Shell.lancer(u);
    b = new Bureau(shell);
    await b.attendreCadre();
    await b.repartir({ ...AVERTISSEMENT_ACCEPTE, ...contenuMagasin([NINA]) });
    await b.attendrePage(`texte('.entete-nom') === 'Nina ROUSSEL'`);
    await b.ouvrirOnglet('Carte');
    await b.attendrePage(`document.querySelector('.ct-pdf')`);
  });
  afterAll(async () => {
    await shell?.arreter();
    u.nettoyer();
  });

  it('saves a one-page A4 PDF with the shared fields, the contacts and the typed markup as text', async () => {
    const pdf = path.join(dossierPdf, 'carte.pdf');
    const avant = (await dialogues()).length;
    await shell.faire({ op: 'dialogue', reponse: pdf });
    await b.page(`cliquer('Télécharger le PDF'); return true`);
    await shell.attendre(async () => existsSync(pdf) && statSync(pdf).size > 0, 30_000);
    await b.attendrePage(`!document.querySelector('.ct-pdf').disabled`, 30_000);
    const d = (await dialogues())[avant];
    expect(d).toMatchObject({ genre: 'enregistrement', filtres: [{ nom: 'PDF', extensions: ['pdf'] }] });
    expect(JSON.stringify(d)).toContain('Carte de présentation — Kermela.pdf');

    const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
    expect(info).toMatch(/^Pages:\s+1$/m);
    const taille = /^Page size:\s+([\d.]+) x ([\d.]+) pts/m.exec(info)!;
    expect(Number(taille[1])).toBeCloseTo(595.28, 0);
    expect(Number(taille[2])).toBeCloseTo(841.89, 0);

    // Compared without spaces and with ligatures undone: letter-spaced titles come out as
    // "C ON TA C T S" and "fi" as one glyph.
    const compact = (x: string) => x.normalize('NFKC').replace(/\s+/g, '');
    const texte = compact(execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' }));
    for (const attendu of [
      'Carte de présentation administrative', 'Destinataire / objet :', 'CPAM de Lille', 'INFORMATIONS À PARTAGER', 'ROUSSEL', 'Nina',
      '1985-07-21', '3 rue Nationale, 59000 Lille', '06 12 34 56 78', 'nina@exemple.fr', 'SITUATION ADMINISTRATIVE',
      '2 85 07 75 123 456 78', 'CAT 2', 'MA SITUATION (TEXTE LIBRE)', SITUATION, 'OBJET DE LA VISITE', 'Point sur mes revenus',
      'CONTACTS', 'Voisin', 'Ana SILVA · 07 11 22 33 44', 'Langues : Français, Portugais', 'Document généré via Kermela', 'kermela.fr',
    ]) expect(texte).toContain(compact(attendu));
    // Fields left unshared never reach the paper.
    for (const cache of ['Atelier Nord', 'M-4471', 'MDPH-9921', 'SITUATION PROFESSIONNELLE', 'Employeur']) expect(texte).not.toContain(compact(cache));

    execFileSync('pdftoppm', ['-png', '-r', '60', '-singlefile', pdf, path.join(u.racine, 'carte-pdf')]);
    const captures = process.env.KERMELA_CAPTURES;
    if (captures) execFileSync('cp', [path.join(u.racine, 'carte-pdf.png'), path.join(captures, 'carte-pdf.png')]);
  });

  it('a closed save dialog writes nothing', async () => {
    const avant = (await dialogues()).length;
    await shell.faire({ op: 'dialogue', reponse: null });
    await b.page(`cliquer('Télécharger le PDF'); return true`);
    await shell.attendre(async () => (await dialogues()).length > avant, 30_000);
    await b.attendrePage(`!document.querySelector('.ct-pdf').disabled`, 30_000);
    expect(execFileSync('ls', [dossierPdf], { encoding: 'utf8' }).trim().split('\n')).toEqual(['carte.pdf']);
  });
});
