import { creerShellFactice, type ShellFactice } from '../../tests/support/shell-factice';
import { creerCoffre, type Coffre } from './coffre';
import { INDISPONIBLE } from './contrat';

let shell: ShellFactice;
let coffre: Coffre;
beforeEach(() => {
  shell = creerShellFactice();
  coffre = shell.port.coffre;
});

const dernierAppel = () => shell.appels[shell.appels.length - 1];

describe('vault bridge', () => {
  it('passes the chosen vault root, or none when it is not set', async () => {
    await coffre.listerDocumentsCoffre('', 'Ana__d_a');
    expect(dernierAppel()).toEqual({ commande: 'lister_documents_coffre', args: { sousDossier: 'Ana__d_a' } });
    await coffre.cheminCoffre(' /mon/coffre ', '');
    expect(dernierAppel()).toEqual({ commande: 'chemin_coffre', args: { sousDossier: '', racine: '/mon/coffre' } });
  });

  it('calls each command with its arguments and returns its result', async () => {
    expect(await coffre.ecrireDocumentCoffre('', 'k', 'a.pdf', new Uint8Array([7, 8]))).toBe(true);
    expect(await coffre.lireDocumentCoffre('', 'k', 'a.pdf')).toEqual(new Uint8Array([7, 8]));
    expect(await coffre.importerDocument('', '/src/f.pdf', 'k', 'f.pdf')).toEqual({ ok: true, valeur: 'f.pdf' });
    expect(await coffre.ecrireFichier('/out/x.zip', new Uint8Array([1]))).toEqual({ ok: true, valeur: undefined });
    expect(await coffre.elaguerGenerations('/sauv', '__d_a__', 30, 120)).toBe(0);
    expect(await coffre.retrouverCoffres()).toEqual(['/home/u/Documents/Coffre']);
    await coffre.migrerCoffreParId('', 'd_a', 'Ana__d_a', 'Ana');
    expect(dernierAppel()).toEqual({
      commande: 'migrer_coffre_par_id',
      args: { id: 'd_a', cleCible: 'Ana__d_a', ancienLibelle: 'Ana' },
    });
    expect(shell.boites).toEqual([]);
  });

  it.each<[string, string, (c: Coffre) => Promise<unknown>]>([
    ['import', 'importer_document', (c) => c.importerDocument('', '/s', 'k', 'n')],
    ['open file', 'ouvrir_document', (c) => c.ouvrirDocument('', 'k', 'n')],
    ['open folder', 'ouvrir_coffre', (c) => c.ouvrirCoffre('', 'k')],
    ['trash', 'corbeille_document', (c) => c.corbeilleDocument('', 'k', 'n')],
    ['write any file', 'ecrire_fichier', (c) => c.ecrireFichier('/p', new Uint8Array())],
  ])('%s failure comes back with the shell error text, and no box of its own', async (_c, commande, appel) => {
    shell.echecCommandes.set(commande, 'Permission denied');
    expect(await appel(coffre)).toEqual({ ok: false, erreur: 'Permission denied' });
    expect(shell.boites).toEqual([]);
  });

  it.each<[string, string, (c: Coffre) => Promise<unknown>, unknown]>([
    ['path', 'chemin_coffre', (c) => c.cheminCoffre('', 'k'), ''],
    ['list', 'lister_documents_coffre', (c) => c.listerDocumentsCoffre('', 'k'), []],
    ['read', 'lire_document_coffre', (c) => c.lireDocumentCoffre('', 'k', 'n'), null],
    ['write in vault', 'ecrire_document_coffre', (c) => c.ecrireDocumentCoffre('', 'k', 'n', new Uint8Array()), false],
    ['prune', 'elaguer_generations', (c) => c.elaguerGenerations('/d', 'p', 30, 120), 0],
    ['find vaults', 'retrouver_coffres', (c) => c.retrouverCoffres(), []],
    ['re-attach', 'migrer_coffre_par_id', (c) => c.migrerCoffreParId('', 'i', 'k', null), undefined],
  ])('%s failure is silent with its empty result', async (_c, commande, appel, resultat) => {
    shell.echecCommandes.set(commande, 'EIO');
    expect(await appel(coffre)).toEqual(resultat);
    expect(shell.boites).toEqual([]);
  });

  it('on a host without a vault every operation gives its empty result, and nothing reaches a shell', async () => {
    shell.dansLeShell = false;
    const echec = { ok: false, erreur: INDISPONIBLE };
    const r = await Promise.all([
      coffre.cheminCoffre('', 'k'),
      coffre.listerDocumentsCoffre('', 'k'),
      coffre.importerDocument('', '/s', 'k', 'n'),
      coffre.ouvrirDocument('', 'k', 'n'),
      coffre.ouvrirCoffre('', 'k'),
      coffre.corbeilleDocument('', 'k', 'n'),
      coffre.lireDocumentCoffre('', 'k', 'n'),
      coffre.ecrireDocumentCoffre('', 'k', 'n', new Uint8Array()),
      coffre.ecrireFichier('/p', new Uint8Array()),
      coffre.migrerCoffreParId('', 'i', 'k', null),
      coffre.elaguerGenerations('/d', 'p', 30, 120),
      coffre.retrouverCoffres(),
      coffre.choisirDossier('Titre'),
    ]);
    expect(r).toEqual(['', [], echec, echec, echec, echec, null, false, echec, undefined, 0, [], { ok: true, valeur: null }]);
    expect(shell.appels).toEqual([]);
  });

  it('folder picker: chosen path, null on cancel, the error on failure', async () => {
    shell.reponsesDialogue.push('/choisi', '', new Error('GTK error'));
    expect(await coffre.choisirDossier('Titre A')).toEqual({ ok: true, valeur: '/choisi' });
    expect(dernierAppel().args).toMatchObject({ dossier: true, multiple: false, titre: 'Titre A' });
    expect(await coffre.choisirDossier('Titre')).toEqual({ ok: true, valeur: null });
    expect(await coffre.choisirDossier('Titre')).toEqual({ ok: false, erreur: 'GTK error' });
  });

  it('refuses a read whose answer is not bytes', async () => {
    const c = creerCoffre({ peut: () => true, appeler: async () => ({ ok: true, valeur: [1, 300] as never }) });
    expect(await c.lireDocumentCoffre('', 'k', 'n')).toBeNull();
  });
});
