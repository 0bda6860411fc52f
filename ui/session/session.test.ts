import { describe, expect, it } from 'vitest';
import { dossierRealiste } from '../../tests/support/fixtures';
import { BaseFactice } from '../../tests/support/base-factice';
import { creerBanc, type Banc } from '../../tests/support/ports';
import type { Dossier } from '../model';
import { construireDemo } from '../model/demo';
import { assemblerExportComplet, cleCoffre, construirePortefeuille, lireInstantanes, type LectureFichier } from '../store';
import { traduireMessage } from '../i18n';
import { DELAI_SAUVE_MS } from './indicateur';
import { Session } from './session';

/** Lets the promises the session started without waiting (durable mirror, boxes) settle. */
const laisserFinir = () => new Promise((r) => setTimeout(r, 0));

const a = { ...dossierRealiste(3, 1), id: 'd_a', libelle: 'Ana' } as Dossier;
const b = { ...dossierRealiste(3, 2), id: 'd_b', libelle: 'Bob' } as Dossier;

async function ouvrir(banc: Banc, stockes: Dossier[] = [a, b], actif = 0): Promise<Session> {
  stockes.forEach((_d, i) => banc.magasin.enregistrer(stockes, i));
  banc.magasin.enregistrer(stockes, actif);
  const s = new Session(banc.ports);
  s.demarrer();
  await s.pret();
  banc.shell.appels = [];
  return s;
}

const fichierTexte = (texte: string) => ({ lireTexte: async () => texte });
const changerJournal = (s: Session, n: number) =>
  s.operationsDossier.setJournal((j) => j.map((e, i) => (i === 0 ? { ...e, montantBrut: n } : e)));

describe('start-up', () => {
  it('opens the stored active case file on the dashboard and holds the close request', async () => {
    const banc = creerBanc();
    const s = await ouvrir(banc, [a, b], 1);
    expect(s.etat()).toMatchObject({ affiche: 'app', actif: 1, onglet: 'dashboard', charge: true });
    expect(s.etat().actifDossier?.id).toBe('d_b');
    expect(banc.shell.fermetureInterceptee).toBe(true);
  });

  it('restores keys missing locally from the durable mirror before loading', async () => {
    const source = creerBanc();
    source.magasin.enregistrer([a], 0);
    const banc = creerBanc();
    banc.shell.espaceDurable = JSON.stringify(source.medium.contenu());
    const s = new Session(banc.ports);
    s.demarrer();
    await s.pret();
    expect(s.etat().dossiers.map((d) => d.id)).toEqual(['d_a']);
  });
});

describe('save cycle', () => {
  it('saves the record and the index, mirrors, snapshots, shows the pill and records one undo step', async () => {
    const banc = creerBanc();
    const s = await ouvrir(banc);
    const vus: string[] = [];
    s.abonner(() => vus.push(s.etat().sauvegarde));
    changerJournal(s, 111);
    await laisserFinir();
    const stocke = JSON.parse(banc.medium.getItem('orvane:dossier:d_a')!);
    expect(stocke.journal[0].montantBrut).toBe(111);
    expect(JSON.parse(banc.medium.getItem('orvane:bac')!)).toMatchObject({ ids: ['d_a', 'd_b'], actifId: 'd_a' });
    expect(Object.keys(JSON.parse(banc.shell.espaceDurable!))).toContain('orvane:dossier:d_a');
    expect(lireInstantanes(banc.magasin, 'd_a')).toHaveLength(1);
    expect(s.etat().sauvegarde).toBe('saving');
    // the pending undo step already enables the button; recorded 600 ms later, without any timer of the view
    expect(s.etat().peutAnnuler).toBe(true);
    banc.horloge.avancer(DELAI_SAUVE_MS);
    expect(s.etat()).toMatchObject({ sauvegarde: 'saved', tick: 1 });
    expect(vus).toContain('saved');
    s.annuler();
    expect(s.etat().actifDossier?.journal[0].montantBrut).not.toBe(111);
    expect(s.etat().peutRetablir).toBe(true);
    s.retablir();
    expect(s.etat().actifDossier?.journal[0].montantBrut).toBe(111);
  });

  it('a refused record write shows the failure and holds a reload back; a later write clears it', async () => {
    const banc = creerBanc();
    const s = await ouvrir(banc);
    banc.medium.echouer = true;
    changerJournal(s, 1);
    expect(s.etat().sauvegarde).toBe('echec');
    expect(s.doitRetenirDechargement()).toBe(true);
    banc.horloge.avancer(10_000);
    expect(s.etat().sauvegarde).toBe('echec');
    banc.medium.echouer = false;
    changerJournal(s, 2);
    banc.horloge.avancer(DELAI_SAUVE_MS);
    expect(s.etat().sauvegarde).toBe('saved');
    expect(s.doitRetenirDechargement()).toBe(false);
  });

  it('a delete removes the record, the before-image and the snapshots, and mirrors again', async () => {
    const banc = creerBanc();
    const s = await ouvrir(banc, [a, b], 1);
    changerJournal(s, 5); // a snapshot of d_b
    banc.magasin.ecrireAvantImage('d_b', b);
    s.operationsAccueil.supprimer(1);
    await laisserFinir();
    expect(banc.medium.contenu()).toEqual({
      'orvane:bac': JSON.stringify({ schemaBac: 1, ids: ['d_a'], actifId: 'd_a' }),
      'orvane:dossier:d_a': banc.medium.getItem('orvane:dossier:d_a'),
    });
    expect(JSON.parse(banc.shell.espaceDurable!)).toEqual(banc.medium.contenu());
    expect(s.etat().affiche).toBe('dossiers');
  });
});

describe('on the shell\'s database', () => {
  // A shell with its database, the case files already in it (the copy made at a first start).
  async function ouvrirSurBase(): Promise<{ banc: Banc; base: BaseFactice; s: Session }> {
    const source = creerBanc();
    [0, 1].forEach((i) => source.magasin.enregistrer([a, b], i));
    source.magasin.enregistrer([a, b], 0);
    const banc = creerBanc();
    const base = new BaseFactice();
    base.entrees = new Map(Object.entries(source.medium.contenu()));
    base.migre = true;
    banc.shell.base = base;
    const s = new Session(banc.ports);
    s.demarrer();
    await s.pret();
    return { banc, base, s };
  }

  it('one change is one batch — the record and the snapshot, not the unchanged index — and the pill says saved once it is committed', async () => {
    const { banc, base, s } = await ouvrirSurBase();
    expect(s.etat().dossiers.map((d) => d.id)).toEqual(['d_a', 'd_b']);
    base.retenir = true;
    changerJournal(s, 111);
    await laisserFinir();
    banc.horloge.avancer(DELAI_SAUVE_MS);
    expect(s.etat().sauvegarde).toBe('saving'); // not on disk yet
    base.liberer();
    await laisserFinir();
    expect(s.etat().sauvegarde).toBe('saved');
    const [lot] = base.lots();
    expect((lot.ecritures as [string, string][]).map(([c]) => c)).toEqual([
      'orvane:dossier:d_a',
      expect.stringMatching(/^orvane:snap:d_a:/),
    ]);
    expect(JSON.parse(base.entrees.get('orvane:dossier:d_a')!).journal[0].montantBrut).toBe(111);
    // Neither the web view store nor the durable copy is written any more.
    expect(banc.medium.contenu()).toEqual({ 'kermela:base-locale': expect.any(String) });
    expect(banc.shell.espaceDurable).toBeNull();
  });

  it('a refused commit shows the failure and holds a reload back until a later one lands', async () => {
    const { banc, base, s } = await ouvrirSurBase();
    base.panne = 'database or disk is full';
    changerJournal(s, 1);
    await laisserFinir();
    banc.horloge.avancer(DELAI_SAUVE_MS);
    await laisserFinir();
    expect(s.etat().sauvegarde).toBe('echec');
    expect(s.doitRetenirDechargement()).toBe(true);
    base.panne = null;
    changerJournal(s, 2);
    await laisserFinir();
    banc.horloge.avancer(DELAI_SAUVE_MS);
    await laisserFinir();
    expect(s.etat().sauvegarde).toBe('saved');
    expect(s.doitRetenirDechargement()).toBe(false);
  });

  it('the window goes only once the last changes are committed', async () => {
    const { banc, base, s } = await ouvrirSurBase();
    banc.magasin.definirDossierSauvegarde('/sauvegardes');
    changerJournal(s, 7);
    base.retenir = true;
    banc.shell.demanderFermeture();
    for (let i = 0; i < 5; i++) await laisserFinir();
    expect(banc.shell.fenetreDetruite).toBe(0);
    base.liberer();
    for (let i = 0; i < 5; i++) await laisserFinir();
    expect(banc.shell.fenetreDetruite).toBe(1);
    expect(JSON.parse(base.entrees.get('orvane:dossier:d_a')!).journal[0].montantBrut).toBe(7);
  });

  it('a database that cannot be opened once it holds the case files: the person is told why, nothing older is shown', async () => {
    const banc = creerBanc();
    banc.magasin.enregistrer([a], 0);
    banc.medium.setItem('kermela:base-locale', '2026-12-01T00:00:00.000Z');
    banc.shell.base = new BaseFactice();
    banc.shell.base.indisponible = 'le magasin local est déjà ouvert par un autre processus (/x)';
    const s = new Session(banc.ports);
    s.demarrer();
    await s.pret();
    await laisserFinir();
    expect(s.etat().dossiers).toEqual([]);
    expect(banc.shell.boites.map((x) => x.texte)).toEqual([
      "Les dossiers enregistrés n'ont pas pu être ouverts (le magasin local est déjà ouvert par un autre processus (/x)). Rien n'a été modifié : fermez le programme qui les utilise peut-être, puis relancez Kermela. Les changements faits d'ici là ne seront pas enregistrés.",
    ]);
  });
});

describe('close sequence', () => {
  const fermer = async (banc: Banc) => {
    banc.shell.demanderFermeture();
    for (let i = 0; i < 20 && banc.shell.fenetreDetruite === 0; i++) await laisserFinir();
  };

  it('without changes the window goes at once, with no backup', async () => {
    const banc = creerBanc();
    await ouvrir(banc);
    await fermer(banc);
    expect(banc.shell.fenetreDetruite).toBe(1);
    expect(banc.shell.fichiers.size).toBe(0);
  });

  it('after a change: the close-time backup, then the window; a second request meanwhile is ignored', async () => {
    const banc = creerBanc();
    banc.magasin.definirDossierSauvegarde('/sauv');
    const s = await ouvrir(banc);
    changerJournal(s, 3);
    banc.shell.demanderFermeture();
    banc.shell.demanderFermeture();
    for (let i = 0; i < 20 && banc.shell.fenetreDetruite === 0; i++) await laisserFinir();
    expect(banc.shell.fenetreDetruite).toBe(1);
    expect([...banc.shell.fichiers.keys()]).toHaveLength(2); // one generation per real case file
    expect(s.aDesChangementsNonSauvegardes()).toBe(false);
    await fermer(banc); // the sequence ran: the next request closes at once
    expect(banc.shell.fenetreDetruite).toBe(2);
    expect(banc.shell.fichiers.size).toBe(2);
  });

  it('a failed backup keeps the flag, warns, and still closes', async () => {
    const banc = creerBanc();
    banc.magasin.definirDossierSauvegarde('/sauv');
    banc.shell.refus.set('/sauv/MARTIN Camille__d_a', 'locked');
    const s = await ouvrir(banc);
    changerJournal(s, 3);
    await fermer(banc);
    expect(banc.shell.fenetreDetruite).toBe(1);
    expect(banc.shell.boites.map((x) => x.titre)).toEqual(['Quitter Kermela']);
    expect(s.aDesChangementsNonSauvegardes()).toBe(true);
  });
});

describe('changes since the last backup', () => {
  it('follow what changed: a wallet merged while a demonstration is open sets the flag', async () => {
    const banc = creerBanc();
    const s = await ouvrir(banc, [a]);
    await s.operationsAccueil.ouvrirDemo(0);
    expect(s.etat().actifDossier?.demo).toBe(true);
    const nouveau = { ...b, id: 'd_neuf', libelle: 'Neuf' } as Dossier;
    await s.operationsAccueil.importerPortefeuille(fichierTexte(JSON.stringify(construirePortefeuille([nouveau]))));
    expect(s.aDesChangementsNonSauvegardes()).toBe(true);
    expect(banc.medium.getItem('orvane:dossier:d_neuf')).not.toBeNull();
  });

  it('a change of a demonstration alone does not ask for a backup', async () => {
    const banc = creerBanc();
    const s = await ouvrir(banc, [a]);
    await s.operationsAccueil.ouvrirDemo(1);
    changerJournal(s, 9);
    expect(s.aDesChangementsNonSauvegardes()).toBe(false);
  });

  it('a saved copy clears it', async () => {
    const banc = creerBanc();
    const s = await ouvrir(banc);
    changerJournal(s, 4);
    banc.shell.reponsesDialogue.push('/home/u/a.zip');
    expect((await s.operationsDossier.enregistrerExportComplet()).etat).toBe('fait');
    expect(s.aDesChangementsNonSauvegardes()).toBe(false);
  });
});

describe('where no close request can be held (a browser)', () => {
  const navigateur = (banc: Banc) => {
    banc.shell.capacites = new Set(['coffre', 'telechargement', 'sauvegardes']);
    banc.shell.lieuSauvegardes = 'prive:/orvane/sauvegardes';
  };

  it('hiding the page after changes writes every real case file as a generation in the host\'s own place, once', async () => {
    const banc = creerBanc();
    navigateur(banc);
    const s = await ouvrir(banc);
    banc.shell.masquer();
    await laisserFinir();
    expect(banc.shell.fichiers.size).toBe(0);
    changerJournal(s, 4);
    banc.shell.masquer();
    await new Promise((r) => setTimeout(r, 20));
    expect([...banc.shell.fichiers.keys()].map((c) => c.replace(/\d{4}-\d\d-\d\d_\d\dh\d\dm\d\d/, 'T'))).toEqual([
      'prive:/orvane/sauvegardes/MARTIN Camille__d_a__T.zip',
      'prive:/orvane/sauvegardes/MARTIN Camille__d_b__T.zip',
    ]);
    expect(banc.shell.appels.filter((x) => x.commande === 'elaguer_generations')).toHaveLength(2);
    expect(s.aDesChangementsNonSauvegardes()).toBe(false);
    expect(banc.shell.boites).toEqual([]);
    banc.shell.masquer();
    await laisserFinir();
    expect(banc.shell.fichiers.size).toBe(2);
  });

  it('a backup that could not write keeps the flag, and says nothing', async () => {
    const banc = creerBanc();
    navigateur(banc);
    banc.shell.refus.set('prive:', 'QuotaExceededError');
    const s = await ouvrir(banc);
    changerJournal(s, 4);
    banc.shell.masquer();
    await new Promise((r) => setTimeout(r, 20));
    expect(s.aDesChangementsNonSauvegardes()).toBe(true);
    expect(banc.shell.boites).toEqual([]);
  });

  it('the desktop backs up at close, not when the window is hidden', async () => {
    const banc = creerBanc();
    const s = await ouvrir(banc);
    banc.magasin.definirDossierSauvegarde('/home/u/Sauvegardes');
    changerJournal(s, 4);
    banc.shell.masquer();
    await laisserFinir();
    expect(banc.shell.fichiers.size).toBe(0);
    expect(s.aDesChangementsNonSauvegardes()).toBe(true);
  });
});

describe('refused writes are reported', () => {
  it('a merged record the store refuses: the pill says so and the message names it', async () => {
    const banc = creerBanc();
    const s = await ouvrir(banc, [a]);
    banc.medium.quotaOctets = banc.medium.octetsUtilises() + 2000; // room for the index, not a record
    const nouveau = { ...b, id: 'd_neuf', libelle: 'Neuf' } as Dossier;
    await s.operationsAccueil.ouvrirDemo(0); // the open entry is a demonstration, so the cycle writes no record
    await s.operationsAccueil.importerPortefeuille(fichierTexte(JSON.stringify(construirePortefeuille([nouveau]))));
    expect(s.etat().sauvegarde).toBe('echec');
    expect(banc.shell.boites[0].texte).toMatch(/n'ont pas pu être enregistrés sur cet appareil \(Neuf\)/);
  });

  it('a refused before-image: the replacement is made and the user is told it cannot be undone', async () => {
    const banc = creerBanc();
    const s = await ouvrir(banc);
    banc.medium.quotaOctets = banc.medium.octetsUtilises();
    s.operationsDossier.remplacerDossier({ ...b, journal: [] } as Dossier);
    await laisserFinir();
    expect(s.etat().actifDossier).toMatchObject({ id: 'd_a', libelle: 'Ana', journal: [] });
    expect(banc.shell.boites.map((x) => x.texte)).toEqual([
      "⚠ La version d'avant de ce dossier n'a pas pu être gardée (espace de stockage plein ou indisponible) : ce remplacement ne pourra pas être défait par « Restaurer la version précédente ».",
    ]);
  });
});

describe('questions', () => {
  const homonyme = () => ({ ...a.profil }) as Dossier['profil'];

  it.each<[string, number | null, string]>([
    ['"create" creates a second case file', 0, 'cree'],
    ['"open the existing one" opens it', 1, 'ouvre'],
    ['no box at all: the caller\'s default (create)', null, 'cree'],
  ])('the onboarding homonym question: %s', async (_c, reponse, attendu) => {
    const banc = creerBanc();
    const s = await ouvrir(banc, [a]);
    banc.shell.dansLeShell = false; // no first-backup question afterwards
    banc.shell.reponsesBoite.push(reponse);
    await s.operationsAccueil.terminerOnboarding(homonyme()!);
    expect(banc.shell.boites[0]).toMatchObject({ titre: 'Une personne du même nom existe déjà' });
    expect(s.etat().dossiers).toHaveLength(attendu === 'cree' ? 2 : 1);
    expect(s.etat().actif).toBe(attendu === 'cree' ? 1 : 0);
  });

  it('a loaded file\'s questions without any box take the refusal (nothing replaced)', async () => {
    const banc = creerBanc();
    const s = await ouvrir(banc, [a]);
    banc.shell.reponsesBoite.push(null);
    const ancien = { ...a, dateModif: '2020-01-01T00:00:00.000Z', journal: [] };
    await s.operationsAccueil.chargerFichier({
      nom: 'a.json',
      lireTexte: async () => JSON.stringify(ancien),
      lireOctets: async () => new Uint8Array(),
    });
    expect(s.etat().dossiers[0].journal).toHaveLength(3);
  });
});

describe('documents and the vault location', () => {
  it.each<[string, string, (s: Session) => Promise<unknown>, unknown, string]>([
    ['import', 'importer_document', (s) => s.operationsDocuments.importer('/s', 'k', 'n'), null, "Impossible d'enregistrer le document :"],
    ['open file', 'ouvrir_document', (s) => s.operationsDocuments.ouvrirDocument('k', 'n'), false, "Impossible d'ouvrir le document."],
    ['open folder', 'ouvrir_coffre', (s) => s.operationsDocuments.ouvrirCoffre('k'), false, "Impossible d'ouvrir le dossier des documents."],
    ['trash', 'corbeille_document', (s) => s.operationsDocuments.corbeille('k', 'n'), false, "Impossible d'envoyer le fichier à la corbeille."],
  ])('%s failure shows the error box titled Kermela', async (_c, commande, appel, resultat, entete) => {
    const banc = creerBanc();
    const s = await ouvrir(banc);
    banc.magasin.definirRacineCoffre('/mon/coffre');
    banc.shell.echecCommandes.set(commande, 'Permission denied');
    expect(await appel(s)).toBe(resultat);
    expect(banc.shell.appels[0].args).toMatchObject({ racine: '/mon/coffre' });
    expect(banc.shell.boites).toEqual([{ texte: `${entete}\n\nPermission denied`, titre: 'Kermela', genre: 'error' }]);
  });

  it("the documents' file dialog: the chosen files, none when cancelled, null (and no box) when it fails or there is no shell", async () => {
    const banc = creerBanc();
    const s = await ouvrir(banc);
    banc.shell.reponsesDialogue.push(['/a/fiche.pdf', '/b/avis.PDF'], null, new Error('GTK error'));
    expect(await s.operationsDocuments.choisirFichiers()).toEqual(['/a/fiche.pdf', '/b/avis.PDF']);
    expect(banc.shell.appels[0].args).toMatchObject({
      multiple: true, filtres: [{ nom: 'Documents', extensions: ['pdf', 'jpg', 'jpeg', 'png', 'heic', 'webp'] }],
    });
    expect(await s.operationsDocuments.choisirFichiers()).toEqual([]);
    expect(await s.operationsDocuments.choisirFichiers()).toBeNull();
    banc.shell.dansLeShell = false;
    expect(await s.operationsDocuments.choisirFichiers()).toBeNull();
    expect(banc.shell.boites).toEqual([]);
  });

  it("re-attaches a case file's folder by its id, current key and label, under the chosen root", async () => {
    const banc = creerBanc();
    const s = await ouvrir(banc);
    banc.magasin.definirRacineCoffre('/mon/coffre');
    const d = { ...a, id: 'd_1:x', libelle: '  Léa DURAND ' };
    expect(s.operationsDocuments.cle(d)).toBe('Léa DURAND__d_1x');
    await s.operationsDocuments.rattacher(d);
    await s.operationsDocuments.lister('Léa DURAND__d_1x');
    expect(banc.shell.appels.map((x) => [x.commande, x.args])).toEqual([
      ['migrer_coffre_par_id', { id: 'd_1:x', cleCible: 'Léa DURAND__d_1x', ancienLibelle: 'Léa DURAND', racine: '/mon/coffre' }],
      ['lister_documents_coffre', { sousDossier: 'Léa DURAND__d_1x', racine: '/mon/coffre' }],
    ]);
  });

  it('choosing a location: adopted when chosen, the error box when the picker fails', async () => {
    const banc = creerBanc();
    const s = await ouvrir(banc);
    banc.shell.reponsesDialogue.push('/choisi', new Error('GTK error'));
    expect(await s.operationsEmplacement.choisir()).toBe(true);
    expect(banc.shell.appels[0].args).toMatchObject({ titre: "Choisir l'emplacement des documents" });
    expect(s.operationsEmplacement.racinePersonnalisee()).toBe(true);
    expect(await s.operationsEmplacement.choisir()).toBe(false);
    expect(banc.shell.boites).toEqual([
      { texte: "Impossible d'ouvrir le sélecteur de dossier.\n\nGTK error", titre: 'Kermela', genre: 'error' },
    ]);
    s.operationsEmplacement.adopter('');
    expect(s.operationsEmplacement.racinePersonnalisee()).toBe(false);
  });
});

describe('calendar', () => {
  it('opening the calendar tab drops the marks done more than 60 days ago, and changes nothing when none has expired', async () => {
    const banc = creerBanc();
    const il_y_a = (jours: number) => banc.horloge.maintenant().getTime() - jours * 86_400_000;
    const avecMarques = {
      ...a,
      profil: {
        ...a.profil,
        rdvPerso: [{ id: 'rdvX', titre: 'Expertise', date: '2025-12-01' }],
        echeances: {
          'rdvX@2025-12-01': { fait: true, faitLe: il_y_a(61), t: 'Expertise', rvId: 'rdvX', origine: 'perso' },
          'as-rdv@2025-06-15': { fait: true, faitLe: il_y_a(10), t: 'Point de suivi social', origine: 'officiel' },
        },
      },
    } as Dossier;
    const s = await ouvrir(banc, [avecMarques, b]);
    const revision = () => s.etat().actifDossier?.revision;
    const avant = revision();
    s.operationsDossier.changerOnglet('saisie');
    expect(revision()).toBe(avant);
    s.operationsDossier.changerOnglet('calendrier');
    expect(s.etat().onglet).toBe('calendrier');
    const p = s.etat().actifDossier!.profil;
    expect([p.rdvPerso, Object.keys(p.echeances!)]).toEqual([[], ['as-rdv@2025-06-15']]);
    expect(JSON.parse(banc.medium.getItem('orvane:dossier:d_a')!).profil.rdvPerso).toEqual([]);
    const apres = revision();
    s.operationsDossier.changerOnglet('dashboard');
    s.operationsDossier.changerOnglet('calendrier');
    expect(revision()).toBe(apres);
  });
});

describe('demonstrations', () => {
  it('reset gives a fresh instance of the same template', async () => {
    const banc = creerBanc();
    const s = await ouvrir(banc, [a]);
    await s.operationsAccueil.ouvrirDemo(2);
    changerJournal(s, 77);
    await s.operationsDossier.onResetDemo();
    expect(s.etat().actifDossier?.journal).toEqual(construireDemo(2).journal);
  });
});

describe('the backup panel', () => {
  const dire = (m: Parameters<typeof traduireMessage>[0] | null) => (m ? traduireMessage(m) : null);

  it('backs up now: every real case file written and the flag cleared; a failure keeps it and is counted', async () => {
    const banc = creerBanc();
    const s = await ouvrir(banc);
    const op = s.operationsSauvegarde;
    expect(dire(await op.sauvegarderMaintenant())).toBe("Choisissez d'abord un dossier de sauvegarde.");
    banc.magasin.definirDossierSauvegarde('/sauv');
    changerJournal(s, 7);
    banc.shell.refus.set('/sauv/MARTIN Camille__d_b', 'locked');
    expect(dire(await op.sauvegarderMaintenant())).toBe('Sauvegarde à jour — 1 dossier(s) enregistré(s) (1 échec).');
    expect(s.aDesChangementsNonSauvegardes()).toBe(true);
    banc.shell.refus.clear();
    expect(dire(await op.sauvegarderMaintenant())).toBe('Sauvegarde à jour — 2 dossier(s) enregistré(s).');
    expect(s.aDesChangementsNonSauvegardes()).toBe(false);
    op.oublierDossierSauvegarde();
    expect(op.dossierSauvegarde()).toBeNull();
  });

  it('the before-image appears with a replacement and goes with its restoration', async () => {
    const banc = creerBanc();
    const s = await ouvrir(banc);
    const op = s.operationsSauvegarde;
    expect(op.avantImage(s.etat().actifDossier!)).toBeNull();
    const avant = s.etat().actifDossier!;
    s.operationsDossier.remplacerDossier({ ...b, journal: [] } as Dossier);
    expect(op.avantImage(s.etat().actifDossier!)).toEqual(avant);
    s.operationsDossier.restaurerAvant();
    expect(s.etat().actifDossier).toEqual(avant);
    expect(op.avantImage(s.etat().actifDossier!)).toBeNull();
  });

  it("reads a full export, classes it against the open case file and restores its documents into the chosen one", async () => {
    const banc = creerBanc();
    const s = await ouvrir(banc);
    const op = s.operationsSauvegarde;
    const doc = { nom: 'fiche.pdf', octets: new Uint8Array([1, 2, 3]) };
    const exp = assemblerExportComplet(a, [doc], '0.11.0', new Date(2026, 0, 1), []);
    const lu = await op.lireFichier({ nom: 'Ana.ZIP', lireTexte: async () => '', lireOctets: async () => exp.octets });
    expect('documents' in lu).toBe(true);
    const lecture = lu as LectureFichier;
    expect(op.classer(lecture)).toMatchObject({ cas: 'ouvert', regression: false });
    expect(dire(await op.restaurerDocuments(a, lecture))).toBe('Dossier complet chargé — 1 document(s) restauré(s).');
    expect(banc.shell.coffre.get(cleCoffre(a))?.get('fiche.pdf')).toEqual(doc.octets);
    expect(await op.restaurerDocuments(a, { ...lecture, documents: [] })).toBeNull();

    const refus = await op.lireFichier({ nom: 'x.json', lireTexte: async () => 'pas du JSON', lireOctets: async () => new Uint8Array() });
    expect(dire(refus as Parameters<typeof traduireMessage>[0])).toBe("Fichier illisible : ce n'est pas un dossier Kermela.");
  });

  it("lists the open case file's snapshots and reads one", async () => {
    const banc = creerBanc();
    const s = await ouvrir(banc);
    changerJournal(s, 12);
    const [v] = s.operationsSauvegarde.instantanes();
    expect(s.operationsSauvegarde.lireInstantane(v.cle)?.journal[0].montantBrut).toBe(12);
    await s.operationsAccueil.ouvrirDemo(0);
    expect(s.operationsSauvegarde.instantanes()).toEqual([]);
  });
});
