import { reinitialiserShell, shell } from '../store/faux-shell';

vi.mock('./index', async () => (await import('../store/faux-shell')).fauxBridge);

import { definirRacineCoffre } from '../store/magasin';
import { stockageMemoire, utiliserStockage } from '../store/stockage';
import {
  cheminCoffre,
  choisirDossier,
  corbeilleDocument,
  ecrireDocumentCoffre,
  ecrireFichier,
  elaguerGenerations,
  importerDocument,
  lireDocumentCoffre,
  listerDocumentsCoffre,
  migrerCoffreParId,
  ouvrirCoffre,
  ouvrirDocument,
  retrouverCoffres,
} from './coffre';

beforeEach(() => {
  reinitialiserShell();
  utiliserStockage(stockageMemoire());
});

const dernierAppel = () => shell.appels[shell.appels.length - 1];

describe('vault bridge', () => {
  it('passes the chosen vault root, or none when it is not set', async () => {
    await listerDocumentsCoffre('Ana__d_a');
    expect(dernierAppel()).toEqual({ commande: 'lister_documents_coffre', args: { sousDossier: 'Ana__d_a' } });
    definirRacineCoffre('/mon/coffre');
    await cheminCoffre('');
    expect(dernierAppel()).toEqual({ commande: 'chemin_coffre', args: { sousDossier: '', racine: '/mon/coffre' } });
  });

  it('calls each command with its arguments and returns its result', async () => {
    expect(await ecrireDocumentCoffre('k', 'a.pdf', new Uint8Array([7, 8]))).toBe(true);
    expect(await lireDocumentCoffre('k', 'a.pdf')).toEqual(new Uint8Array([7, 8]));
    expect(await importerDocument('/src/f.pdf', 'k', 'f.pdf')).toBe('f.pdf');
    expect(await ecrireFichier('/out/x.zip', new Uint8Array([1]))).toBe(true);
    expect(await elaguerGenerations('/sauv', '__d_a__', 30, 120)).toBe(0);
    expect(await retrouverCoffres()).toEqual(['/home/u/Documents/Coffre']);
    await migrerCoffreParId('d_a', 'Ana__d_a', 'Ana');
    expect(dernierAppel()).toEqual({
      commande: 'migrer_coffre_par_id',
      args: { id: 'd_a', cleCible: 'Ana__d_a', ancienLibelle: 'Ana' },
    });
    expect(shell.boites).toEqual([]);
  });

  it.each<[string, string, () => Promise<unknown>, unknown, string]>([
    ['import', 'importer_document', () => importerDocument('/s', 'k', 'n'), null, "Impossible d'enregistrer le document :"],
    ['open file', 'ouvrir_document', () => ouvrirDocument('k', 'n'), false, "Impossible d'ouvrir le document."],
    ['open folder', 'ouvrir_coffre', () => ouvrirCoffre('k'), false, "Impossible d'ouvrir le dossier des documents."],
    ['trash', 'corbeille_document', () => corbeilleDocument('k', 'n'), false, "Impossible d'envoyer le fichier à la corbeille."],
    ['write any file', 'ecrire_fichier', () => ecrireFichier('/p', new Uint8Array()), false, "Échec de l'enregistrement du fichier complet."],
  ])('%s failure shows the error box titled Kermela', async (_c, commande, appel, resultat, entete) => {
    shell.echecCommandes.set(commande, 'Permission denied');
    expect(await appel()).toBe(resultat);
    expect(shell.boites).toEqual([{ texte: `${entete}\n\nPermission denied`, titre: 'Kermela', genre: 'error' }]);
  });

  it.each<[string, string, () => Promise<unknown>, unknown]>([
    ['path', 'chemin_coffre', () => cheminCoffre('k'), ''],
    ['list', 'lister_documents_coffre', () => listerDocumentsCoffre('k'), []],
    ['read', 'lire_document_coffre', () => lireDocumentCoffre('k', 'n'), null],
    ['write in vault', 'ecrire_document_coffre', () => ecrireDocumentCoffre('k', 'n', new Uint8Array()), false],
    ['quiet write', 'ecrire_fichier', () => ecrireFichier('/p', new Uint8Array(), true), false],
    ['prune', 'elaguer_generations', () => elaguerGenerations('/d', 'p', 30, 120), 0],
    ['find vaults', 'retrouver_coffres', () => retrouverCoffres(), []],
    ['re-attach', 'migrer_coffre_par_id', () => migrerCoffreParId('i', 'k', null), undefined],
  ])('%s failure is silent with its empty result', async (_c, commande, appel, resultat) => {
    shell.echecCommandes.set(commande, 'EIO');
    expect(await appel()).toEqual(resultat);
    expect(shell.boites).toEqual([]);
  });

  it('outside the shell every operation answers at once without calling anything', async () => {
    shell.dansLeShell = false;
    const r = await Promise.all([
      cheminCoffre('k'),
      listerDocumentsCoffre('k'),
      importerDocument('/s', 'k', 'n'),
      ouvrirDocument('k', 'n'),
      ouvrirCoffre('k'),
      corbeilleDocument('k', 'n'),
      lireDocumentCoffre('k', 'n'),
      ecrireDocumentCoffre('k', 'n', new Uint8Array()),
      ecrireFichier('/p', new Uint8Array()),
      migrerCoffreParId('i', 'k', null),
      elaguerGenerations('/d', 'p', 30, 120),
      retrouverCoffres(),
      choisirDossier(),
    ]);
    expect(r).toEqual(['', [], null, false, false, false, null, false, false, undefined, 0, [], null]);
    expect(shell.appels).toEqual([]);
    expect(shell.boites).toEqual([]);
  });

  it('folder picker: chosen path, null on cancel, error box on failure', async () => {
    shell.reponsesDialogue.push('/choisi', '', new Error('GTK error'));
    expect(await choisirDossier()).toBe('/choisi');
    expect(dernierAppel().args).toMatchObject({ dossier: true, multiple: false, titre: "Choisir l'emplacement des documents" });
    expect(await choisirDossier('Titre')).toBeNull();
    expect(await choisirDossier()).toBeNull();
    expect(shell.boites).toEqual([
      { texte: "Impossible d'ouvrir le sélecteur de dossier.\n\nGTK error", titre: 'Kermela', genre: 'error' },
    ]);
  });

  it('refuses a read whose answer is not bytes', async () => {
    shell.echecCommandes.clear();
    const { fauxBridge } = await import('../store/faux-shell');
    fauxBridge.invoquer.mockResolvedValueOnce([1, 300]);
    expect(await lireDocumentCoffre('k', 'n')).toBeNull();
  });
});
