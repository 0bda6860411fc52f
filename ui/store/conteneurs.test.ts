import type { Dossier } from '../model';
import { dossierRealiste } from '../../tests/support/fixtures';
import { creerShellFactice, type ShellFactice } from '../../tests/support/shell-factice';
import { t } from '../i18n/runtime';
import type { CleTraduction } from '../i18n/types';
import {
  LIMITE_IMPORT_OCTETS,
  analyserExportComplet,
  analyserPortefeuille,
  analyserTextePortefeuille,
  assemblerExportComplet,
  construireExportComplet,
  construireFichierDossier,
  construirePortefeuille,
} from './conteneurs';
import { cleCoffre } from './magasin';
import {
  horodatageFichier,
  idNettoye,
  nomDocumentNettoye,
  nomExportComplet,
  nomExportTous,
  nomFichierDossier,
  nomFichierPersonne,
  nomGeneration,
  nomPortefeuille,
} from './nomsFichiers';
import { ecrireArchive, lireArchive, type EntreeArchive } from './zip';

const enc = new TextEncoder();
const dec = new TextDecoder();
const quand = new Date(2026, 2, 5, 14, 7, 9);

let shell: ShellFactice;
beforeEach(() => {
  shell = creerShellFactice();
});

/** A parse result as a person reads it: the error's French text, or the result itself. */
const lu = <T,>(r: T | CleTraduction) => (typeof r === 'string' ? t(r as CleTraduction) : r);
const options = () => ({ shell: shell.port, racine: '', version: '0.11.0', maintenant: quand });

describe('full export', () => {
  const d = dossierRealiste(5, 2);

  it('manifest first, compact, members in order; documents after it; read back identical', () => {
    const docs = [
      { nom: 'a/b\\c..d.pdf', octets: new Uint8Array([1, 2, 3]) },
      { nom: '   ', octets: new Uint8Array([4]) },
    ];
    const exp = assemblerExportComplet(d, docs, '0.11.0', quand);
    const entrees = lireArchive(exp.octets) as EntreeArchive[];
    expect(entrees.map((e) => e.nom)).toEqual(['orvane.json', 'documents/a_b_c_d.pdf', 'documents/document']);
    const texte = dec.decode(entrees[0].octets);
    expect(texte).toBe(JSON.stringify(JSON.parse(texte))); // compact
    const m = JSON.parse(texte);
    expect(Object.keys(m)).toEqual(['app', 'type', 'schema', 'version', 'date', 'nbDocuments', 'documents', 'dossier']);
    expect(m).toMatchObject({
      app: 'orvane',
      type: 'dossier-complet',
      schema: 'orvane/dossier-complet',
      version: '0.11.0',
      date: quand.toISOString(),
      nbDocuments: 2,
      documents: [
        { nom: 'a_b_c_d.pdf', taille: 3 },
        { nom: 'document', taille: 1 },
      ],
    });
    expect(exp).toMatchObject({ nbDocuments: 2, tropVolumineux: false, manquants: [], taille: exp.octets.length });

    const lu = analyserExportComplet(exp.octets);
    if (typeof lu === 'string') throw new Error(lu);
    expect(lu.dossier).toEqual(JSON.parse(JSON.stringify(d)));
    expect(lu.documents.map((x) => [x.nom, [...x.octets]])).toEqual([
      ['a_b_c_d.pdf', [1, 2, 3]],
      ['document', [4]],
    ]);
  });

  it('reads the vault folder in the shell and reports unreadable documents as missing', async () => {
    const cle = cleCoffre(d);
    shell.coffre.set(cle, new Map([
      ['fiche.pdf', new Uint8Array([9, 9])],
      ['cloud.pdf', new Uint8Array([1])],
      ['vide.pdf', new Uint8Array(0)],
    ]));
    shell.illisibles.add('cloud.pdf');
    const exp = await construireExportComplet(d, options());
    expect(exp.nbDocuments).toBe(1);
    expect(exp.manquants).toEqual(['cloud.pdf', 'vide.pdf']);
    const migration = shell.appels.find((a) => a.commande === 'migrer_coffre_par_id');
    expect(migration?.args).toEqual({ id: d.id, cleCible: cle, ancienLibelle: d.libelle });
  });

  it('outside the shell: no documents and no call', async () => {
    shell.dansLeShell = false;
    const exp = await construireExportComplet(d, options());
    expect(exp.nbDocuments).toBe(0);
    expect(shell.appels).toEqual([]);
  });

  const archive = (entrees: [string, string][]) =>
    ecrireArchive(entrees.map(([nom, texte]) => ({ nom, octets: enc.encode(texte) })));

  it.each<[string, Uint8Array, string]>([
    ['no bytes', new Uint8Array(0), 'Fichier vide.'],
    ['no manifest', archive([['autre.json', '{}']]), "Ce fichier n'est pas un dossier complet Kermela."],
    ['a manifest that is not JSON', archive([['orvane.json', '{x']]), 'Manifeste illisible.'],
    ['a manifest without case file', archive([['orvane.json', '{"app":"orvane"}']]), 'Aucun dossier dans ce fichier.'],
    ['a manifest that is an array', archive([['orvane.json', '[1]']]), 'Aucun dossier dans ce fichier.'],
    ['a manifest that is null', archive([['orvane.json', 'null']]), 'Aucun dossier dans ce fichier.'],
  ])('refuses %s', (_c, octets, erreur) => {
    expect(lu(analyserExportComplet(octets))).toBe(erreur);
  });

  it('skips entries outside documents/ and names that could escape the folder', () => {
    const analyse = analyserExportComplet(
      archive([
        ['orvane.json', '{"dossier":{"profil":{}}}'],
        ['ailleurs.txt', 'x'],
        ['documents/', 'x'],
        ['documents/../evil', 'x'],
        ['documents/sub/evil', 'x'],
        ['documents/a\\b', 'x'],
        ['documents/.coffre-dossier.json', '{"type":"coffre-dossier/1"}'],
        ['documents/.', 'x'],
        ['orvane.json', '{"dossier":2}'],
        ['documents/ok.pdf', 'ok'],
      ]),
    );
    if (typeof analyse === 'string') throw new Error(analyse);
    expect(analyse.documents.map((x) => x.nom)).toEqual(['ok.pdf']);
    expect(analyse.dossier).toEqual({ profil: {} });
  });

  it('a file of exactly 200 MiB is accepted, one byte more is refused', () => {
    // A valid export pushed to the end of a 200 MiB buffer, its offsets shifted to match
    // (ZIP readers allow leading data), so no 200 MiB document has to be built.
    const petit = assemblerExportComplet(d, [], '0.11.0', quand).octets;
    const analyserTaille = (taille: number) => {
      const grand = new Uint8Array(taille);
      const decalage = taille - petit.length;
      grand.set(petit, decalage);
      const v = new DataView(grand.buffer);
      const fin = taille - 22;
      const annuaire = v.getUint32(fin + 16, true) + decalage;
      v.setUint32(fin + 16, annuaire, true);
      v.setUint32(annuaire + 42, v.getUint32(annuaire + 42, true) + decalage, true);
      return analyserExportComplet(grand);
    };
    expect(analyserTaille(LIMITE_IMPORT_OCTETS)).toMatchObject({ dossier: { id: d.id } });
    expect(lu(analyserTaille(LIMITE_IMPORT_OCTETS + 1))).toBe('Fichier trop volumineux (plus de 200 Mo).');
  });

  it('an export above the limit is still built, flagged too large', () => {
    const exp = assemblerExportComplet(d, [{ nom: 'x', octets: new Uint8Array(LIMITE_IMPORT_OCTETS) }], '0.11.0', quand);
    expect(exp.tropVolumineux).toBe(true);
  }, 60_000);
});

describe('wallet and single case-file file', () => {
  const a = dossierRealiste(1, 1);
  const demo = { ...dossierRealiste(1, 2), demo: true } as Dossier;

  it('the wallet lists real case files only, members in order', () => {
    const p = construirePortefeuille([a, demo], '0.11.0', quand);
    expect(Object.keys(p)).toEqual(['app', 'type', 'schema', 'version', 'date', 'nbDossiers', 'index', 'dossiers']);
    expect(p).toMatchObject({ app: 'orvane', type: 'portefeuille', schema: 'orvane/portefeuille', nbDossiers: 1 });
    expect(p.index).toEqual([{ id: a.id, nom: 'MARTIN', prenom: 'Camille' }]);
    expect(p.dossiers).toEqual([a]);
  });

  it('the single case-file file says Kermela whatever the brand', () => {
    const f = construireFichierDossier(a, '0.11.0', quand);
    expect(Object.keys(f)).toEqual(['app', 'type', 'version', 'date', 'dossier']);
    expect(f).toMatchObject({ app: 'Kermela', type: 'dossier', date: quand.toISOString() });
  });

  it.each<[string, unknown, number, number]>([
    ['a wallet', { type: 'portefeuille', dossiers: [a, a] }, 2, 0],
    ['a wallet known by its schema only', { schema: 'orvane/portefeuille', dossiers: [a] }, 1, 0],
    ['a single case-file file', { type: 'dossier', dossier: a }, 1, 0],
    ['a bare case file', { profil: {} }, 1, 0],
    ['junk entries', { type: 'portefeuille', dossiers: [null, 3, 'x', [], { pas: 'de profil' }, demo, { profil: {}, schema: 6 }, a] }, 1, 5],
  ])('reads %s', (_c, objet, acceptes, ignores) => {
    const r = analyserPortefeuille(objet);
    if (typeof r === 'string') throw new Error(r);
    expect(r.dossiers).toHaveLength(acceptes);
    expect(r.ignores).toBe(ignores);
    for (const d of r.dossiers) expect(d).toMatchObject({ schema: 5, id: expect.any(String), libelle: expect.any(String) });
  });

  it.each<[string, unknown, string]>([
    ['null', null, 'Fichier vide ou illisible.'],
    ['an array', [a], 'Fichier vide ou illisible.'],
    ['an unknown object', { type: 'autre' }, "Ce fichier n'est pas un fichier Kermela."],
    ['a wallet whose list is not an array', { type: 'portefeuille', dossiers: {} }, "Ce fichier n'est pas un fichier Kermela."],
  ])('refuses %s', (_c, objet, erreur) => {
    expect(lu(analyserPortefeuille(objet))).toBe(erreur);
  });

  it('the declaration rhythm of the letter and the last declaration sent come back from a wallet file', () => {
    const avec = { ...a, profil: { ...a.profil, rythmeDeclarationCourrier: 'semestriel', derniereDeclaration: '2026-04-30' } } as Dossier;
    const r = analyserTextePortefeuille(JSON.stringify(construirePortefeuille([avec], '0.11.0', quand)));
    if (typeof r === 'string') throw new Error(r);
    expect(r.dossiers[0].profil).toMatchObject({ rythmeDeclarationCourrier: 'semestriel', derniereDeclaration: '2026-04-30' });
  });

  it('text that is not JSON', () => {
    expect(lu(analyserTextePortefeuille('{'))).toBe("Fichier illisible : ce n'est pas un portefeuille Kermela.");
  });
});

describe('file names', () => {
  const d = { ...dossierRealiste(0, 1), id: 'd_abc/é:1', libelle: 'Lib' } as Dossier;

  it('time stamp in local time', () => {
    expect(horodatageFichier(quand)).toBe('2026-03-05_14h07m09');
  });

  it.each<[string, Record<string, unknown>, string, string]>([
    ['slash and colon become spaces, doubles collapse', { nom: 'DU/PONT', prenom: 'A : B' }, '', 'DU PONT A B'],
    ['label when no name', { nom: '', prenom: '' }, 'Mon libellé', 'Mon libellé'],
    ['"dossier" when nothing', {}, '', 'dossier'],
    ['"dossier" when only forbidden characters', { nom: '<>|' }, '', 'dossier'],
    ['cut to 60', { nom: 'X'.repeat(80) }, '', 'X'.repeat(60)],
  ])('person file name: %s', (_c, profil, libelle, attendu) => {
    expect(nomFichierPersonne({ profil, libelle } as unknown as Dossier)).toBe(attendu);
  });

  it('names of every export', () => {
    expect(idNettoye('')).toBe('dossier');
    expect(idNettoye('a'.repeat(50))).toHaveLength(40);
    expect(nomExportComplet(d, 1, quand)).toBe('MARTIN Camille_dossier-complet_2026-03-05_14h07m09_1-doc.zip');
    expect(nomExportComplet(d, 3, quand)).toBe('MARTIN Camille_dossier-complet_2026-03-05_14h07m09_3-docs.zip');
    expect(nomExportTous(d)).toBe('MARTIN Camille__d_abc1.zip');
    expect(nomGeneration(d, quand)).toBe('MARTIN Camille__d_abc1__2026-03-05_14h07m09.zip');
    expect(nomPortefeuille(1, quand)).toBe('mon-portefeuille_2026-03-05_14h07m09_1-dossier.json');
    expect(nomPortefeuille(2, quand)).toBe('mon-portefeuille_2026-03-05_14h07m09_2-dossiers.json');
    expect(nomFichierDossier(quand)).toBe('mon-dossier-precieux_2026-03-05_14h07m09.json');
    expect(nomDocumentNettoye('x'.repeat(200))).toHaveLength(180);
  });
});
