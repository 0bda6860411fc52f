// The browser host's vault and files over file system handles kept in memory (the browser's own
// private file system is exercised end to end in tests/e2e/edition-web.e2e.ts).
import { RepertoireMemoire } from '../../../tests/support/repertoire-memoire';
import { INDISPONIBLE } from '../contrat';
import { portDe } from '../hote';
import { creerHoteNavigateur } from '.';
import { NOM_LISEZMOI, NOM_MARQUEUR, TEXTE_LISEZMOI, texteMarqueur } from './regles';

function banc() {
  const prive = new RepertoireMemoire();
  const choisi = new RepertoireMemoire('Papiers');
  const port = portDe(
    creerHoteNavigateur({
      systeme: {
        prive: async () => prive as unknown as FileSystemDirectoryHandle,
        dossier: async (cle) => (cle === 'abc' ? (choisi as unknown as FileSystemDirectoryHandle) : null),
        dossiersConnus: async () => [{ cle: 'abc', nom: 'Papiers' }],
      },
    }),
  );
  return { prive, choisi, port, coffre: port.coffre };
}

const octets = (t: string) => new TextEncoder().encode(t);
const D = 'orvane/documents';

describe('the browser host vault', () => {
  it('files a document with the desktop layout, lists only documents, and reads it back', async () => {
    const { prive, coffre } = banc();
    expect(await coffre.ecrireDocumentCoffre('', 'Léa__d_1', 'a.pdf', octets('PDF-A'))).toBe(true);
    await prive.poser({ [`${D}/Léa__d_1/b.pdf.ecriture-tmp`]: 'moitié', [`${D}/Léa__d_1/c.pdf.crswap`]: '', [`${D}/Léa__d_1/.cache`]: '' });
    expect(prive.arbre()).toMatchObject({
      [`${D}/${NOM_LISEZMOI}`]: TEXTE_LISEZMOI,
      [`${D}/Léa__d_1/${NOM_MARQUEUR}`]: texteMarqueur('Léa__d_1', 'Kermela'),
      [`${D}/Léa__d_1/a.pdf`]: 'PDF-A',
    });
    expect(await coffre.listerDocumentsCoffre('', 'Léa__d_1')).toEqual(['a.pdf']);
    expect(new TextDecoder().decode((await coffre.lireDocumentCoffre('', 'Léa__d_1', 'a.pdf'))!)).toBe('PDF-A');
    expect(await coffre.lireDocumentCoffre('', 'Léa__d_1', 'absent.pdf')).toBeNull();
    expect(await coffre.listerDocumentsCoffre('', 'Personne__d_9')).toEqual([]);
    // A name from the page never leaves its folder.
    expect(await coffre.ecrireDocumentCoffre('', '../Léa__d_1', '../../x.pdf', octets('x'))).toBe(true);
    expect(Object.keys(prive.arbre()).filter((c) => c.endsWith('x.pdf'))).toEqual([`${D}/_Léa__d_1/_.._x.pdf`]);
  });

  it.each([
    ['the private place', '', 'prive:/orvane/documents/Léa__d_1', { texte: 'orvane/documents/Léa__d_1', prive: true }],
    ['a chosen folder', 'dossier:abc:Papiers', 'dossier:abc:Papiers/Léa__d_1', { texte: 'Papiers/Léa__d_1', prive: false }],
  ])('names the folder in %s by a path the store keeps', async (_c, racine, chemin, affiche) => {
    const { port, coffre } = banc();
    expect(await coffre.cheminCoffre(racine, 'Léa__d_1')).toBe(chemin);
    expect(port.afficherChemin(chemin)).toEqual(affiche);
  });

  it('writes into a chosen folder, refuses a folder it cannot reach and a path of no place of its own', async () => {
    const { choisi, coffre } = banc();
    expect(await coffre.ecrireFichier('dossier:abc:Papiers/exports/a.zip', octets('Z'))).toEqual({ ok: true, valeur: undefined });
    expect(choisi.arbre()).toEqual({ 'exports/a.zip': 'Z' });
    for (const chemin of ['dossier:zzz:Perdu/a.zip', '/home/u/Documents/a.zip', 'prive:/orvane/../../a.zip']) {
      const r = await coffre.ecrireFichier(chemin, octets('Z'));
      expect(r.ok, chemin).toBe(false);
    }
  });

  it('re-attaches a folder by its id after a new label, merging under free names into an existing one', async () => {
    const { prive, coffre } = banc();
    await prive.poser({
      [`${D}/Ancien__d_1/a.pdf`]: 'ancien A',
      [`${D}/Ancien__d_1/${NOM_MARQUEUR}`]: 'marqueur ancien',
      [`${D}/Ancien__d_1/b.pdf.ecriture-tmp`]: 'moitié',
      [`${D}/Nouveau__d_1/a.pdf`]: 'nouveau A',
      [`${D}/Nouveau__d_1/${NOM_MARQUEUR}`]: 'marqueur nouveau',
      [`${D}/Autre__d_2/c.pdf`]: 'autre',
    });
    await coffre.migrerCoffreParId('', 'd_1', 'Nouveau__d_1', 'Ancien');
    expect(Object.fromEntries(Object.entries(prive.arbre()).filter(([c]) => !c.endsWith(NOM_LISEZMOI)))).toEqual({
      [`${D}/Nouveau__d_1/a.pdf`]: 'nouveau A',
      [`${D}/Nouveau__d_1/a_1.pdf`]: 'ancien A',
      [`${D}/Nouveau__d_1/${NOM_MARQUEUR}`]: 'marqueur nouveau',
      [`${D}/Autre__d_2/c.pdf`]: 'autre',
    });
  });

  it('a plain rename carries everything, its marker too; the former label is the fallback', async () => {
    const { prive, coffre } = banc();
    await prive.poser({ [`${D}/Léa/a.pdf`]: 'A', [`${D}/Léa/${NOM_MARQUEUR}`]: 'm' });
    await coffre.migrerCoffreParId('', 'd_7', 'Léa MARTIN__d_7', 'Léa');
    expect(prive.arbre()).toEqual({ [`${D}/Léa MARTIN__d_7/a.pdf`]: 'A', [`${D}/Léa MARTIN__d_7/${NOM_MARQUEUR}`]: 'm' });
  });

  it('prunes generations by the shared policy and counts what went; an empty prefix is refused', async () => {
    const { prive, coffre } = banc();
    const noms = ['03', '02', '01'].map((j) => `A__d_1__2026-01-${j}_10h00m00.zip`);
    await prive.poser(Object.fromEntries([...noms, 'B__d_2__2026-01-01_10h00m00.zip'].map((n) => [`orvane/sauvegardes/${n}`, n])));
    expect(await coffre.elaguerGenerations('prive:/orvane/sauvegardes', '__d_1__', 1, 1)).toBe(2);
    expect(Object.keys(prive.arbre()).sort()).toEqual([`orvane/sauvegardes/${noms[0]}`, 'orvane/sauvegardes/B__d_2__2026-01-01_10h00m00.zip']);
    expect(await coffre.elaguerGenerations('prive:/orvane/sauvegardes', '', 1, 1)).toBe(0);
    expect(await coffre.elaguerGenerations('prive:/orvane/rien', '__d_1__', 1, 1)).toBe(0);
  });

  it('removes a document for good (no trash here); one already gone is no failure', async () => {
    const { prive, coffre, port } = banc();
    await prive.poser({ [`${D}/Léa__d_1/a.pdf`]: 'A' });
    expect(await coffre.corbeilleDocument('', 'Léa__d_1', 'a.pdf')).toEqual({ ok: true, valeur: undefined });
    expect(await coffre.corbeilleDocument('', 'Léa__d_1', 'a.pdf')).toEqual({ ok: true, valeur: undefined });
    expect(prive.arbre()).toEqual({});
    expect(port.peut('corbeille')).toBe(false);
  });

  it('finds the vault roots by their markers, in the private place and in chosen folders', async () => {
    const { prive, choisi, coffre } = banc();
    await prive.poser({ [`${D}/Léa__d_1/${NOM_MARQUEUR}`]: 'm' });
    await choisi.poser({ [`Kermela/Léa__d_1/${NOM_MARQUEUR}`]: 'm', 'rien/x.txt': '' });
    expect(await coffre.retrouverCoffres()).toEqual(['dossier:abc:Papiers/Kermela', 'prive:/orvane/documents']);
  });

  it.each(['ouvrir_coffre', 'lire_espace_durable', 'magasin:lire_tout', 'shell:imprimer_pdf', 'shell:choisir_enregistrement'] as const)(
    'answers %s as unavailable',
    async (nom) => {
      expect(await banc().port.appeler(nom, {} as never)).toEqual({ ok: false, erreur: INDISPONIBLE });
    },
  );
});
