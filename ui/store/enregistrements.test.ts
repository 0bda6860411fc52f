import type { Dossier } from '../model';
import { dossierRealiste } from '../../tests/support/fixtures';
import { creerBanc } from '../../tests/support/ports';
import type { ShellFactice } from '../../tests/support/shell-factice';
import type { StockageMemoire } from '../../tests/support/stockage-memoire';
import { traduireMessage } from '../i18n/runtime';
import {
  enregistrerExportComplet,
  enregistrerFichierDossier,
  enregistrerPortefeuille,
  enregistrerTousExportsComplets,
  type IssueEnregistrement,
} from './enregistrements';
import { analyserExportComplet } from './conteneurs';
import { contenuEspaceDurable, ecrireEspaceDurable, restaurerEspaceDurable } from './espaceDurable';
import { cleCoffre, type Magasin } from './magasin';
import type { Ports } from './ports';

const quand = new Date(2026, 2, 5, 14, 7, 9);
let s: StockageMemoire;
let shell: ShellFactice;
let ports: Ports;
let magasin: Magasin;
beforeEach(() => {
  ({ shell, ports, magasin, medium: s } = creerBanc({ debut: quand }));
});

/** The issue with its toast as a person reads it. */
const lu = (r: IssueEnregistrement) => ('toast' in r && r.toast !== undefined ? { ...r, toast: traduireMessage(r.toast) } : r);
const a = { ...dossierRealiste(3, 1), id: 'd_a', libelle: 'Ana' } as Dossier;
const b = { ...dossierRealiste(3, 2), id: 'd_b', libelle: 'Bob' } as Dossier;
const demo = { ...dossierRealiste(1, 3), id: 'd_demo', demo: true } as Dossier;

describe('save the wallet', () => {
  it('an empty tray says so', async () => {
    await enregistrerPortefeuille([demo], ports);
    expect(shell.boites.map((x) => x.texte)).toEqual(['Aucun dossier à exporter : votre bac est vide.']);
  });

  it('dialog with the default name and filter, writes the indented text, reports the count', async () => {
    shell.reponsesDialogue.push('/home/u/p.json');
    const r = await enregistrerPortefeuille([a, demo, b], ports);
    expect(r).toEqual({ etat: 'fait', nb: 2 });
    const dialogue = shell.appels.find((x) => x.commande === 'shell:choisir_enregistrement')!.args;
    expect(dialogue).toMatchObject({
      cheminParDefaut: 'mon-portefeuille_2026-03-05_14h07m09_2-dossiers.json',
      filtres: [{ nom: 'Portefeuille Kermela', extensions: ['json'] }],
    });
    const texte = shell.fichiers.get('/home/u/p.json') as string;
    expect(texte.startsWith('{\n  "app": "orvane",')).toBe(true);
    expect(JSON.parse(texte).nbDossiers).toBe(2);
    expect(shell.boites.map((x) => x.texte)).toEqual(['Portefeuille enregistré — 2 dossier(s).']);
  });

  it('cancel is silent; a failed write shows the error text', async () => {
    expect(await enregistrerPortefeuille([a], ports)).toEqual({ etat: 'annule' });
    expect(shell.boites).toEqual([]);
    shell.reponsesDialogue.push('/root/p.json');
    shell.refus.set('/root', 'Permission denied');
    await enregistrerPortefeuille([a], ports);
    expect(shell.boites.map((x) => x.texte)).toEqual(["Échec de l'enregistrement du portefeuille.\n\nPermission denied"]);
  });
});

describe('save a full export (save-copy dialog)', () => {
  it('writes the archive and gives the toast with included and missing documents', async () => {
    shell.coffre.set(cleCoffre(a), new Map([
      ['a.pdf', new Uint8Array([1])],
      ['b.pdf', new Uint8Array([2])],
      ['c.pdf', new Uint8Array([3])],
    ]));
    shell.illisibles.add('c.pdf');
    shell.reponsesDialogue.push('/home/u/a.zip');
    const r = await enregistrerExportComplet(a, ports);
    expect(lu(r)).toEqual({ etat: 'fait', nb: 2, toast: '✓ Dossier complet enregistré — 2 document(s) (1 introuvable)' });
    const dialogue = shell.appels.find((x) => x.commande === 'shell:choisir_enregistrement')!.args;
    expect(dialogue).toMatchObject({
      cheminParDefaut: 'MARTIN Camille_dossier-complet_2026-03-05_14h07m09_2-docs.zip',
      filtres: [{ nom: 'Dossier complet Kermela', extensions: ['zip'] }],
    });
    expect(shell.fichiers.get('/home/u/a.zip')).toBeInstanceOf(Uint8Array);
  });

  it('a failed write shows the error box and gives the failure toast', async () => {
    shell.reponsesDialogue.push('/x/a.zip');
    shell.refus.set('/x', 'No space left on device');
    const r = await enregistrerExportComplet(a, ports);
    expect(lu(r)).toEqual({ etat: 'echec', toast: "Échec de l'enregistrement." });
    expect(shell.boites[0]).toMatchObject({
      texte: "Échec de l'enregistrement du fichier complet.\n\nNo space left on device",
      titre: 'Kermela',
      genre: 'error',
    });
  });
});

describe('save the single case-file file', () => {
  it('success toast; failure box then toast', async () => {
    shell.reponsesDialogue.push('/home/u/d.json');
    expect(lu(await enregistrerFichierDossier(a, ports))).toEqual({ etat: 'fait', toast: '✓ Données enregistrées (.json)' });
    expect(JSON.parse(shell.fichiers.get('/home/u/d.json') as string)).toMatchObject({ app: 'Kermela', type: 'dossier' });
    shell.reponsesDialogue.push(new Error('boom'));
    expect(lu(await enregistrerFichierDossier(a, ports))).toEqual({ etat: 'echec', toast: "Échec de l'enregistrement." });
    expect(shell.boites.map((x) => x.texte)).toEqual(["Échec de l'enregistrement du fichier."]);
  });
});

describe('save all full exports', () => {
  it('with no real case file, or on a host with neither a folder dialog nor downloads', async () => {
    await enregistrerTousExportsComplets([demo], ports);
    shell.capacites = new Set(['coffre']);
    await enregistrerTousExportsComplets([a], ports);
    expect(shell.boites.map((x) => x.texte)).toEqual(['Aucun dossier à exporter.', 'Export indisponible.']);
  });

  it('without a folder dialog, each full export is a download with its documents', async () => {
    shell.capacites = new Set(['coffre', 'telechargement']);
    shell.coffre.set(cleCoffre(a), new Map([['b.pdf', new Uint8Array([2])], ['a.pdf', new Uint8Array([1])]]));
    const r = await enregistrerTousExportsComplets([a, b, demo], ports);
    expect(r).toMatchObject({ etat: 'fait', nb: 2 });
    expect(shell.telechargements.map((t) => [t.nom, t.type])).toEqual([
      ['MARTIN Camille__d_a.zip', 'application/zip'],
      ['MARTIN Camille__d_b.zip', 'application/zip'],
    ]);
    const exp = analyserExportComplet(shell.telechargements[0].contenu as Uint8Array);
    // In name order, whatever order the folder lists them in.
    expect(typeof exp !== 'string' && exp.documents.map((d) => [d.nom, [...d.octets]])).toEqual([['a.pdf', [1]], ['b.pdf', [2]]]);
    expect(shell.appels.filter((x) => x.commande === 'shell:choisir_fichiers')).toEqual([]);
  });

  it('writes one file per case file and summarises failures, missing and too-large', async () => {
    shell.reponsesDialogue.push('/exports///');
    shell.refus.set('/exports/MARTIN Camille__d_b', 'locked');
    shell.coffre.set(cleCoffre(a), new Map([['x.pdf', new Uint8Array([1])]]));
    shell.illisibles.add('x.pdf');
    const r = await enregistrerTousExportsComplets([a, b, demo], ports);
    expect(r).toMatchObject({ etat: 'fait', nb: 1 });
    expect([...shell.fichiers.keys()]).toEqual(['/exports/MARTIN Camille__d_a.zip']);
    const derniere = shell.boites[shell.boites.length - 1].texte;
    expect(derniere).toBe(
      "Export terminé — 1 dossier(s) complet(s) enregistré(s) (1 échec).\n\n⚠ 1 document(s) n'ont pas pu être inclus (indisponibles sur cet appareil — cloud « fichiers à la demande » hors connexion). Laissez votre cloud terminer de synchroniser, puis relancez la sauvegarde.",
    );
    // the failing file also showed its own error box
    expect(shell.boites[0].texte).toBe("Échec de l'enregistrement du fichier complet.\n\nlocked");
  });

  it('a failing folder dialog says the export is unavailable; cancel is silent', async () => {
    shell.reponsesDialogue.push(new Error('no dialog'));
    await enregistrerTousExportsComplets([a], ports);
    expect(shell.boites.map((x) => x.texte)).toEqual(['Export indisponible.']);
    expect(await enregistrerTousExportsComplets([a], ports)).toEqual({ etat: 'annule' });
  });
});

describe('durable local space', () => {
  it('mirrors only the program keys, as strings', async () => {
    s.setItem('orvane:dossier:a', '{"id":"a"}');
    s.setItem('orvane:bac', '{"ids":["a"]}');
    s.setItem('orvane:avant:a', '{}');
    s.setItem('orvane:dossier-sauvegarde', '/sauv');
    s.setItem('orvane:racine-coffre', '/coffre');
    s.setItem('orvane:snap:a:1', '{}');
    s.setItem('orvane:dossier-courant', '{}');
    s.setItem('ov_langue', 'fr');
    await ecrireEspaceDurable(magasin, shell.port);
    expect(JSON.parse(shell.espaceDurable!)).toEqual({
      'orvane:dossier:a': '{"id":"a"}',
      'orvane:bac': '{"ids":["a"]}',
      'orvane:avant:a': '{}',
      'orvane:dossier-sauvegarde': '/sauv',
      'orvane:racine-coffre': '/coffre',
    });
  });

  it('restore fills only missing keys: the local store wins', async () => {
    s.setItem('orvane:bac', 'local');
    shell.espaceDurable = JSON.stringify({
      'orvane:bac': 'durable',
      'orvane:dossier:a': '{"id":"a"}',
      'orvane:snap:a:1': '{}',
      'autre:cle': 'x',
      'orvane:racine-coffre': 5,
    });
    expect(await restaurerEspaceDurable(magasin, shell.port)).toBe(1);
    expect(s.contenu()).toEqual({ 'orvane:bac': 'local', 'orvane:dossier:a': '{"id":"a"}' });
  });

  it.each<[string, () => void]>([
    ['no copy yet', () => (shell.espaceDurable = null)],
    ['text that is not JSON', () => (shell.espaceDurable = '{')],
    ['a JSON array', () => (shell.espaceDurable = '["orvane:bac"]')],
    ['a failing command', () => shell.echecCommandes.set('lire_espace_durable', 'unknown path')],
    ['outside the shell', () => (shell.dansLeShell = false)],
  ])('restore brings nothing back with %s', async (_c, preparer) => {
    preparer();
    expect(await restaurerEspaceDurable(magasin, shell.port)).toBe(0);
    expect(s.contenu()).toEqual({});
  });

  it('a failing write is ignored', async () => {
    shell.echecCommandes.set('ecrire_espace_durable', 'disk full');
    await expect(ecrireEspaceDurable(magasin, shell.port)).resolves.toBeUndefined();
    expect(contenuEspaceDurable(magasin)).toBe('{}');
  });
});

describe('outside the shell', () => {
  it('the wallet and the full export become browser downloads with their names and types', async () => {
    shell.dansLeShell = false;
    expect(await enregistrerPortefeuille([a], ports)).toEqual({ etat: 'fait', nb: 1 });
    expect((await enregistrerExportComplet(a, ports)).etat).toBe('fait');
    expect(shell.telechargements.map(({ nom, type }) => ({ nom, type }))).toEqual([
      { nom: 'mon-portefeuille_2026-03-05_14h07m09_1-dossier.json', type: 'application/json' },
      { nom: 'MARTIN Camille_dossier-complet_2026-03-05_14h07m09_0-doc.zip', type: 'application/zip' },
    ]);
    expect(shell.appels).toEqual([]);
  });

  it('without a page to download from, the wallet save reports its failure', async () => {
    shell.dansLeShell = false;
    shell.telechargementRefuse = true;
    expect((await enregistrerPortefeuille([a], ports)).etat).toBe('echec');
    expect(shell.boites.map((x) => x.texte)).toEqual(["Échec de l'enregistrement du portefeuille."]);
  });
});
