import type { Dossier } from '../model';
import { dossierRealiste } from '../../tests/support/fixtures';
import { creerBanc } from '../../tests/support/ports';
import type { ShellFactice } from '../../tests/support/shell-factice';
import { cleCoffre, type Magasin } from './magasin';
import type { Ports } from './ports';
import { traduireMessage } from '../i18n';
import { issueSauvegardeManuelle, questionPremiereSauvegarde, sauvegardeALaFermeture, sauvegarder } from './sauvegarde';
import { lireArchive } from './zip';

const quand = new Date(2026, 2, 5, 14, 7, 9);
let shell: ShellFactice;
let ports: Ports;
let magasin: Magasin;
beforeEach(() => {
  ({ shell, ports, magasin } = creerBanc({ debut: quand }));
});
const definirDossierSauvegarde = (c: string) => magasin.definirDossierSauvegarde(c);
const lireDossierSauvegarde = () => magasin.lireDossierSauvegarde();
const a = { ...dossierRealiste(3, 1), id: 'd_a', libelle: 'Ana' } as Dossier;
const b = { ...dossierRealiste(3, 2), id: 'd_b', libelle: 'Bob' } as Dossier;
const demo = { ...dossierRealiste(1, 3), id: 'd_demo', demo: true } as Dossier;

const ecrits = () => [...shell.fichiers.keys()];
const elagages = () => shell.appels.filter((x) => x.commande === 'elaguer_generations').map((x) => x.args);

describe('back up', () => {
  it('outside the shell, and without a folder', async () => {
    expect(await sauvegarder([a], ports)).toEqual({ ok: false, raison: 'non-configure' });
    shell.dansLeShell = false;
    expect(await sauvegarder([a], ports)).toEqual({ ok: false, raison: 'web' });
  });

  it('one generation per real case file, each pruned, demos left out', async () => {
    definirDossierSauvegarde('/sauv/');
    const r = await sauvegarder([a, demo, b], ports);
    expect(r).toEqual({ ok: true, total: 2, ecrits: 2, echecs: [], manquants: [], volumineux: [] });
    expect(ecrits()).toEqual([
      '/sauv/MARTIN Camille__d_a__2026-03-05_14h07m09.zip',
      '/sauv/MARTIN Camille__d_b__2026-03-05_14h07m09.zip',
    ]);
    expect(elagages()).toEqual([
      { dossier: '/sauv', prefixe: '__d_a__', garderRecentes: 30, garderJours: 120 },
      { dossier: '/sauv', prefixe: '__d_b__', garderRecentes: 30, garderJours: 120 },
    ]);
    expect(lireArchive(shell.fichiers.get(ecrits()[0]) as Uint8Array)).not.toBeTypeOf('string');
    expect(shell.boites).toEqual([]); // quiet
  });

  it('a list of demos only: nothing written, no warning', async () => {
    definirDossierSauvegarde('/sauv');
    expect(await sauvegarder([demo], ports)).toMatchObject({ ok: true, total: 0, ecrits: 0 });
    expect(shell.boites).toEqual([]);
  });

  it('records failures, missing documents and no pruning for a failed write', async () => {
    definirDossierSauvegarde('/sauv');
    shell.refus.set('/sauv/MARTIN Camille__d_b', 'Permission denied');
    shell.coffre.set(cleCoffre(a), new Map([['nuage.pdf', new Uint8Array([1])]]));
    shell.illisibles.add('nuage.pdf');
    const r = await sauvegarder([a, b], ports);
    expect(r).toMatchObject({ ok: true, ecrits: 1, echecs: ['Bob'], manquants: [{ libelle: 'Ana', noms: ['nuage.pdf'] }] });
    expect(elagages()).toHaveLength(1);
  });

  it('a moved folder: warning with the old path, choose dialog, generations written in the new one', async () => {
    definirDossierSauvegarde('/ancien');
    shell.refus.set('/ancien', 'No such file or directory');
    shell.reponsesDialogue.push('/nouveau');
    const r = await sauvegarder([a], ports);
    expect(shell.boites[0]).toMatchObject({ titre: 'Kermela', genre: 'warning' });
    expect(shell.boites[0].texte).toBe(
      "Le dossier de sauvegarde est introuvable — il a peut-être été déplacé ou renommé.\n\nAncien emplacement :\n/ancien\n\nChoisissez son nouvel emplacement à l'écran suivant.",
    );
    expect(r).toMatchObject({ ok: true, ecrits: 1 });
    expect(lireDossierSauvegarde()).toBe('/nouveau');
    expect(ecrits()).toEqual(['/nouveau/MARTIN Camille__d_a__2026-03-05_14h07m09.zip']);
  });

  it('a moved folder and a cancelled choice: "introuvable", the old path stays', async () => {
    definirDossierSauvegarde('/ancien');
    shell.refus.set('/ancien', 'No such file or directory');
    expect(await sauvegarder([a], ports)).toEqual({ ok: false, raison: 'introuvable' });
    expect(lireDossierSauvegarde()).toBe('/ancien');
    expect(ecrits()).toEqual([]);
  });
});

describe('close-time backup', () => {
  it('with a folder and everything readable: flag cleared, no message', async () => {
    definirDossierSauvegarde('/sauv');
    expect(await sauvegardeALaFermeture([a], ports)).toBe(true);
    expect(shell.boites).toEqual([]);
  });

  it('failures keep the flag and warn with the list', async () => {
    definirDossierSauvegarde('/sauv');
    shell.refus.set('/sauv/MARTIN Camille__d_a', 'locked');
    expect(await sauvegardeALaFermeture([a, b], ports)).toBe(false);
    expect(shell.boites).toHaveLength(1);
    expect(shell.boites[0].titre).toBe('Quitter Kermela');
    expect(shell.boites[0].texte).toMatch(/^Attention : la sauvegarde de 1 dossier\(s\) n'a pas pu être écrite \(Ana\)\./);
  });

  it('missing documents keep the flag and warn with their count', async () => {
    definirDossierSauvegarde('/sauv');
    shell.coffre.set(cleCoffre(a), new Map([['x.pdf', new Uint8Array([1])], ['y.pdf', new Uint8Array([1])]]));
    shell.illisibles.add('x.pdf').add('y.pdf');
    expect(await sauvegardeALaFermeture([a], ports)).toBe(false);
    expect(shell.boites[0].texte).toMatch(/^Attention : 2 document\(s\) n'ont pas pu être inclus/);
  });

  it('without a folder: the question, then the choice, then a backup', async () => {
    shell.reponsesBoite.push(0);
    shell.reponsesDialogue.push('/choisi');
    expect(await sauvegardeALaFermeture([a], ports)).toBe(true);
    expect(shell.boites[0]).toMatchObject({ titre: 'Quitter Kermela', boutons: ['Configurer maintenant', 'Plus tard'] });
    expect(ecrits()).toEqual(['/choisi/MARTIN Camille__d_a__2026-03-05_14h07m09.zip']);
  });

  it('"Plus tard", or a failing dialog, keeps the flag and never throws', async () => {
    shell.reponsesBoite.push(1);
    expect(await sauvegardeALaFermeture([a], ports)).toBe(false);
    shell.reponsesBoite.push(0);
    shell.reponsesDialogue.push(new Error('dialog crashed'));
    expect(await sauvegardeALaFermeture([a], ports)).toBe(false);
    expect(lireDossierSauvegarde()).toBeNull();
  });
});

describe('first-backup question', () => {
  it('asks only without a folder; yes and a folder back up at once', async () => {
    shell.reponsesBoite.push(0);
    shell.reponsesDialogue.push('/premier');
    expect(await questionPremiereSauvegarde([a], ports)).toBe(true);
    expect(shell.boites[0]).toMatchObject({
      titre: 'Où sauvegarder vos dossiers ?',
      boutons: ["Choisir l'emplacement", 'Plus tard'],
    });
    expect(ecrits()).toHaveLength(1);
    shell.boites = [];
    expect(await questionPremiereSauvegarde([a], ports)).toBe(false);
    expect(shell.boites).toEqual([]);
  });
});

describe('the manual backup message', () => {
  const ok = (o: Partial<{ ecrits: number; echecs: string[]; manquants: { libelle: string; noms: string[] }[]; volumineux: string[] }>) =>
    ({ ok: true as const, total: 3, ecrits: 3, echecs: [], manquants: [], volumineux: [], ...o });
  const lire = (r: Parameters<typeof issueSauvegardeManuelle>[0]) => {
    const i = issueSauvegardeManuelle(r);
    return { message: traduireMessage(i.message), complete: i.complete };
  };

  it.each([
    ['every case file written', ok({}), 'Sauvegarde à jour — 3 dossier(s) enregistré(s).', true],
    ['one failure', ok({ ecrits: 2, echecs: ['Léa'] }), 'Sauvegarde à jour — 2 dossier(s) enregistré(s) (1 échec).', false],
    ['two failures', ok({ ecrits: 1, echecs: ['Léa', 'Marc'] }), 'Sauvegarde à jour — 1 dossier(s) enregistré(s) (2 échecs).', false],
    ['folder not set', { ok: false as const, raison: 'non-configure' as const }, "Choisissez d'abord un dossier de sauvegarde.", false],
    ['folder gone and no other chosen', { ok: false as const, raison: 'introuvable' as const }, 'Sauvegarde indisponible.', false],
    ['outside the shell', { ok: false as const, raison: 'web' as const }, 'Sauvegarde indisponible.', false],
  ])('%s', (_, r, message, complete) => {
    expect(lire(r)).toEqual({ message, complete });
  });

  it('adds the missing documents and the too-large backups after an empty line each', () => {
    const r = lire(ok({ manquants: [{ libelle: 'Léa', noms: ['a.pdf', 'b.pdf'] }, { libelle: 'Marc', noms: ['c.pdf'] }], volumineux: ['Léa', 'Marc'] }));
    const parties = r.message.split('\n\n');
    expect(parties[0]).toBe('Sauvegarde à jour — 3 dossier(s) enregistré(s).');
    expect(parties[1]).toMatch(/^⚠ 3 document\(s\) n'ont pas pu être inclus/);
    expect(parties[2]).toMatch(/^⚠ La sauvegarde de Léa, Marc dépasse 200 Mo/);
    expect(r.complete).toBe(false);
  });
});
