import { describe, expect, it } from 'vitest';
import { creerShellFactice } from '../../tests/support/shell-factice';
import { enregistrerPdf } from './enregistrer';
import { nettoyerNomFichier } from './nomFichier';
import { A4_HAUTEUR_PT, LARGEUR_UTILE_PT, MARGE_PT, trancher } from './paginer';

describe('file name of a printout', () => {
  it.each([
    ['Bilan annuel — Kermela', 'Bilan annuel — Kermela.pdf'],
    ['Essai: a/b', 'Essai a b.pdf'],
    ['a\\b*c?d"e<f>g|h', 'a b c d e f g h.pdf'],
    ['  x  ::  y  ', 'x y.pdf'],
    ['', 'document.pdf'],
    ['/:*', 'document.pdf'],
    ['Carte.PDF', 'Carte.PDF'],
    ['rapport.pdf.txt', 'rapport.pdf.txt.pdf'],
  ])('%j → %j', (nom, attendu) => expect(nettoyerNomFichier(nom)).toBe(attendu));
});

describe('cutting a picture into A4 pages', () => {
  it('fits the width between the margins and puts floor((841.89 − 56) ÷ scale) rows on a full page', () => {
    const largeur = 1588;
    const echelle = LARGEUR_UTILE_PT / largeur;
    const parPage = Math.floor((A4_HAUTEUR_PT - 2 * MARGE_PT) / echelle);
    const t = trancher(largeur, parPage * 2 + 10);
    expect(t.map((x) => [x.debut, x.lignes])).toEqual([
      [0, parPage],
      [parPage, parPage],
      [2 * parPage, 10],
    ]);
    expect(t[0].hauteurPt).toBeLessThanOrEqual(A4_HAUTEUR_PT - 2 * MARGE_PT);
    expect(t[2].hauteurPt).toBeCloseTo(10 * echelle);
  });
  it('makes one page of a short picture and none of an empty one', () => {
    expect(trancher(800, 5)).toHaveLength(1);
    expect(trancher(800, 0)).toEqual([]);
    expect(trancher(0, 100)).toEqual([]);
  });
});

describe('saving a printout in the desktop shell', () => {
  const pdf = new TextEncoder().encode('%PDF-1.5');

  it('offers the cleaned name with one PDF filter and writes the bytes where the user chose', async () => {
    const f = creerShellFactice();
    f.reponsesDialogue.push('/home/u/bilan.pdf');
    expect(await enregistrerPdf(f.port, pdf, 'Bilan annuel: 2025')).toBe('fait');
    expect(f.appels[0]).toEqual({
      commande: 'shell:choisir_enregistrement',
      args: { titre: null, cheminParDefaut: 'Bilan annuel 2025.pdf', filtres: [{ nom: 'PDF', extensions: ['pdf'] }] },
    });
    expect(f.fichiers.get('/home/u/bilan.pdf')).toEqual(pdf);
    expect(f.boites).toEqual([]);
  });

  it('writes nothing and says nothing when the dialog is closed', async () => {
    const f = creerShellFactice();
    expect(await enregistrerPdf(f.port, pdf, 'x')).toBe('annule');
    expect(f.fichiers.size).toBe(0);
    expect(f.boites).toEqual([]);
  });

  it('a refused write shows the file writer box, then the step that failed', async () => {
    const f = creerShellFactice();
    f.reponsesDialogue.push('/lecture-seule/x.pdf');
    f.refus.set('/lecture-seule/', 'Permission denied');
    expect(await enregistrerPdf(f.port, pdf, 'x')).toBe('echec');
    expect(f.boites.map((b) => [b.texte, b.genre])).toEqual([
      ["Échec de l'enregistrement du fichier complet.\n\nPermission denied", 'error'],
      ["[PDF] Échec à l'étape : écriture du fichier (ecrireFichier a renvoyé faux)", 'error'],
    ]);
  });

  it('a dialog that fails is told with its error text after an empty line', async () => {
    const f = creerShellFactice();
    f.reponsesDialogue.push(new Error('no display'));
    expect(await enregistrerPdf(f.port, pdf, 'x')).toBe('echec');
    expect(f.boites.map((b) => b.texte)).toEqual(["[PDF] Échec à l'étape : enregistrement (dialogue ou écriture)\n\nno display"]);
    expect(f.fichiers.size).toBe(0);
  });

  it('outside the shell without a browser to download into, the download step fails', async () => {
    const f = creerShellFactice();
    f.dansLeShell = false;
    f.telechargementRefuse = true;
    expect(await enregistrerPdf(f.port, pdf, 'x')).toBe('echec');
    expect(f.boites.map((b) => b.texte)).toEqual(["[PDF] Échec à l'étape : téléchargement navigateur"]);
  });
});
