import type { Dossier } from '../model';
import { dossierRealiste } from '../../tests/support/fixtures';
import { creerBanc } from '../../tests/support/ports';
import type { ShellFactice } from '../../tests/support/shell-factice';
import type { StockageMemoire } from '../../tests/support/stockage-memoire';
import { traduireMessage } from '../i18n/runtime';
import type { Message } from '../i18n/types';
import {
  chargerFichierAccueil,
  chargerUnDossier,
  classerChargement,
  fusionnerPortefeuille,
  importerPortefeuilleAccueil,
  restaurerAvant,
  restaurerDocuments,
} from './chargement';
import { assemblerExportComplet, construirePortefeuille } from './conteneurs';
import { tenterInstantane } from './instantanes';
import { cleCoffre, type Magasin } from './magasin';
import type { Demander, Ports } from './ports';

let s: StockageMemoire;
let shell: ShellFactice;
let ports: Ports;
let magasin: Magasin;
beforeEach(() => {
  ({ shell, ports, magasin, medium: s } = creerBanc());
});
const lireAvantImage = (id: string) => magasin.lireAvantImage(id);
/** The ports with a scripted asker. */
const avec = (q: { demander: Demander }): Ports => ({ ...ports, demander: q.demander });
const lu = (m: Message | null) => (m === null ? null : traduireMessage(m));

const P = dossierRealiste(6, 1, '2026-03-05T10:00:00.000Z');
const plusAncien = { ...P, dateModif: '2026-01-01T00:00:00.000Z' } as Dossier;
const plusPauvre = { ...P, journal: P.journal.slice(1) } as Dossier;
const autre = { ...dossierRealiste(2, 9), id: 'autre', libelle: 'Autre' } as Dossier;

/** An asker that answers from a script and records the questions. */
function questions(...reponses: boolean[]) {
  const posees: string[] = [];
  return {
    posees,
    demander: (async (q) => {
      posees.push(traduireMessage(q.titre));
      return reponses.shift() ?? false;
    }) as Demander,
  };
}

describe('load one case file', () => {
  it('the same file twice: replaced without question, before-image taken, id and label kept', async () => {
    const q = questions();
    const r = await chargerUnDossier({ ...P, libelle: 'Nom du fichier' }, [autre, P], false, avec(q));
    expect(q.posees).toEqual([]);
    expect(r).toMatchObject({ type: 'remplace', position: 1, dossier: { id: P.id, libelle: P.libelle } });
    expect(lireAvantImage(P.id!)).toEqual(JSON.parse(JSON.stringify(P)));
  });

  it.each([
    ['older', plusAncien],
    ['poorer', plusPauvre],
  ])('a %s file asks first; refusing changes nothing', async (_c, f) => {
    const q = questions(false);
    const r = await chargerUnDossier(f, [P], false, avec(q));
    expect(q.posees).toEqual(['Ce fichier est plus ancien']);
    expect(r).toEqual({ type: 'decline' });
    expect(s.contenu()).toEqual({});
  });

  it('accepting the regression replaces', async () => {
    const r = await chargerUnDossier(plusAncien, [P], false, avec(questions(true)));
    expect(r.type).toBe('remplace');
  });

  const homonyme = (profil: Record<string, unknown>) =>
    ({ ...dossierRealiste(1, 4), id: undefined, profil: { ...P.profil, ...profil } }) as unknown as Dossier;

  it('a homonym (accents, case, hyphens) without birth date asks; no adds a separate case file', async () => {
    const f = homonyme({ nom: 'martin', prenom: 'Camillé', naissance: '' });
    const q = questions(false);
    const r = await chargerUnDossier(f, [P], false, avec(q));
    expect(q.posees).toEqual(['Une personne du même nom existe déjà']);
    expect(r).toMatchObject({ type: 'ajoute', position: 1 });
    if (r.type !== 'ajoute') return;
    expect(r.dossier.id).toMatch(/^d_/);
    expect(r.liste).toHaveLength(2);
  });

  it('a homonym confirmed as the same person replaces it after the regression question', async () => {
    const f = { ...homonyme({ naissance: '' }), journal: [] } as Dossier;
    const q = questions(true, true);
    const r = await chargerUnDossier(f, [P], false, avec(q));
    expect(q.posees).toEqual(['Une personne du même nom existe déjà', 'Ce fichier est plus ancien']);
    expect(r).toMatchObject({ type: 'remplace', dossier: { id: P.id } });
  });

  it('different birth dates: no question, added', async () => {
    const q = questions();
    const r = await chargerUnDossier(homonyme({ naissance: '1990-01-01' }), [P], false, avec(q));
    expect(q.posees).toEqual([]);
    expect(r.type).toBe('ajoute');
  });

  it('"keep both" with an existing id gives a fresh id and asks nothing', async () => {
    const q = questions();
    const r = await chargerUnDossier(plusAncien, [P], true, avec(q));
    expect(q.posees).toEqual([]);
    expect(r.type).toBe('ajoute');
    if (r.type === 'ajoute') expect(r.dossier.id).not.toBe(P.id);
  });

  it('an unknown id is kept when added', async () => {
    const r = await chargerUnDossier({ ...autre, id: 'libre' }, [P], false, avec(questions()));
    expect(r).toMatchObject({ type: 'ajoute', dossier: { id: 'libre', demo: false } });
  });
});

describe('replacing and restoring the before-image', () => {
  it('a before-image the store refuses is reported with the replacement', async () => {
    s.quotaOctets = 1;
    const r = await chargerUnDossier({ ...P }, [P], false, avec(questions()));
    expect(r).toMatchObject({ type: 'remplace', avantImage: false });
  });

  it('restore brings back the previous version once; nothing without a before-image', async () => {
    const r = await chargerUnDossier({ ...P, journal: [], libelle: 'x' }, [P], false, avec(questions(true)));
    if (r.type !== 'remplace') throw new Error('replace expected');
    expect(r.dossier.journal).toEqual([]);
    const restaure = restaurerAvant(magasin, r.liste, 0)!;
    expect(restaure[0].journal).toHaveLength(6);
    expect(restaure[0].id).toBe(P.id);
    expect(lireAvantImage(P.id!)).toBeNull();
    expect(restaurerAvant(magasin, restaure, 0)).toBeNull();
  });
});

describe('wallet merge', () => {
  it('nothing to do for an empty wallet', async () => {
    expect(await fusionnerPortefeuille([P], [], 0, ports)).toEqual({ type: 'rien' });
  });

  it('replaces whole by id, appends the rest, writes each record, reports counts', async () => {
    const nouveau = { ...autre, id: 'neuf', libelle: 'Neuf' } as Dossier;
    const maj = { ...P, libelle: 'Libellé du portefeuille' } as Dossier;
    const r = await fusionnerPortefeuille([P, autre], [maj, nouveau], 2, avec(questions()));
    expect(r).toMatchObject({ type: 'fusionne', ajoutes: 1, remplaces: 1 });
    if (r.type !== 'fusionne') return;
    expect(r.liste.map((d) => d.libelle)).toEqual(['Libellé du portefeuille', 'Autre', 'Neuf']);
    expect(lu(r.message)).toBe(
      "Portefeuille importé — 1 nouveau(x), 1 mis à jour, 2 ignoré(s) (version plus récente — mettez l'app à jour).",
    );
    expect(Object.keys(s.contenu()).sort()).toEqual([`orvane:dossier:${P.id}`, 'orvane:dossier:neuf']);
    expect(lireAvantImage(P.id!)).toBeNull();
  });

  it('a record the store refuses is reported, by label, in the decision and the message', async () => {
    const nouveau = { ...autre, id: 'neuf', libelle: 'Neuf' } as Dossier;
    s.echouer = true;
    const r = await fusionnerPortefeuille([P], [nouveau], 0, avec(questions()));
    expect(r).toMatchObject({ type: 'fusionne', ajoutes: 1, refuses: ['Neuf'] });
    if (r.type !== 'fusionne') return;
    expect(lu(r.message)).toMatch(/^Portefeuille importé — 1 nouveau\(x\), 0 mis à jour\.\n\n⚠ 1 dossier\(s\) n'ont pas pu être enregistrés sur cet appareil \(Neuf\)/);
  });

  it('asks before replacing older versions; refusing changes nothing', async () => {
    const q = questions(false);
    expect(await fusionnerPortefeuille([P], [plusAncien], 0, avec(q))).toEqual({ type: 'decline' });
    expect(q.posees).toEqual(['Attention : versions plus anciennes']);
    expect(s.contenu()).toEqual({});
  });

  it('from the home screen: reads, parses, counts newer-schema entries as ignored', async () => {
    const texte = JSON.stringify({ ...construirePortefeuille([autre]), dossiers: [autre, { profil: {}, schema: 9 }] });
    const r = await importerPortefeuilleAccueil({ lireTexte: async () => texte }, [], avec(questions()));
    expect(lu(r.message)).toBe(
      "Portefeuille importé — 1 nouveau(x), 0 mis à jour, 1 ignoré(s) (version plus récente — mettez l'app à jour).",
    );
    // A malformed case file in a wallet is unreadable, not newer.
    const abime = JSON.stringify({ ...construirePortefeuille([autre]), dossiers: [autre, { profil: {}, schema: 9 }, 'abîmé', { x: 1 }] });
    const r2 = await importerPortefeuilleAccueil({ lireTexte: async () => abime }, [], avec(questions()));
    expect(lu(r2.message)).toBe(
      "Portefeuille importé — 1 nouveau(x), 0 mis à jour, 1 ignoré(s) (version plus récente — mettez l'app à jour), "
      + '2 ignorés (illisibles : ce ne sont pas des dossiers Kermela).',
    );
    const illisible = await importerPortefeuilleAccueil({ lireTexte: async () => 'x' }, [], ports);
    expect(lu(illisible.message)).toBe("Fichier illisible : ce n'est pas un portefeuille Kermela.");
    const echec = await importerPortefeuilleAccueil({ lireTexte: () => Promise.reject(new Error('io')) }, [], ports);
    expect(lu(echec.message)).toBe('Impossible de lire le fichier.');
  });
});

describe('loading from the home screen', () => {
  const fichier = (nom: string, contenu: string | Uint8Array) => ({
    nom,
    lireTexte: async () => (typeof contenu === 'string' ? contenu : ''),
    lireOctets: async () => (typeof contenu === 'string' ? new TextEncoder().encode(contenu) : contenu),
  });

  it.each<[string, string, string]>([
    ['not JSON', '{', "Fichier illisible : ce n'est pas un dossier Kermela."],
    ['not a case file', '{"a":1}', "Fichier invalide : ce n'est pas un dossier Kermela."],
    [
      'from a newer version',
      '{"dossier":{"profil":{},"schema":6}}',
      "Ce fichier a été créé avec une version plus récente de l'application Kermela. Mettez à jour l'application pour l'ouvrir.\n\nAucune donnée n'a été modifiée.",
    ],
  ])('a JSON file %s is refused with its message', async (_c, texte, message) => {
    const r = await chargerFichierAccueil(fichier('x.json', texte), [P], ports);
    expect(r.decision).toBeNull();
    expect(lu(r.message)).toBe(message);
  });

  it('a full export is loaded and its documents restored into the target', async () => {
    const exp = assemblerExportComplet(autre, [
      { nom: 'a.pdf', octets: new Uint8Array([1]) },
      { nom: 'b.pdf', octets: new Uint8Array([2]) },
    ]);
    const r = await chargerFichierAccueil(fichier('Export.ZIP', exp.octets), [P], avec(questions()));
    expect(r.decision).toMatchObject({ type: 'ajoute', dossier: { id: 'autre' } });
    expect(lu(r.message)).toBe('Dossier complet chargé — 2 document(s) restauré(s).');
    expect([...(shell.coffre.get(cleCoffre(autre))?.keys() ?? [])]).toEqual(['a.pdf', 'b.pdf']);
  });

  it('document write failures are counted; a broken archive shows its own error', async () => {
    shell.echecCommandes.set('ecrire_document_coffre', 'disk full');
    const exp = assemblerExportComplet(autre, [{ nom: 'a.pdf', octets: new Uint8Array([1]) }]);
    const r = await chargerFichierAccueil(fichier('e.zip', exp.octets), [], avec(questions()));
    expect(lu(r.message)).toBe('Dossier complet chargé — 0 document(s) restauré(s) (1 échec).');
    const casse = await chargerFichierAccueil(fichier('e.zip', new Uint8Array([1, 2, 3])), [], ports);
    expect(lu(casse.message)).toBe('Archive illisible (fin introuvable).');
  });

  it('impossible entries are set aside, kept in the record, and the message says how many and why', async () => {
    const contenu = {
      profil: { nom: 'MARTIN', prenom: 'Ana' },
      journal: [
        { id: 'ok', sourceKey: 'salaire', montantBrut: 1200, mois: 2, annee: 2026 },
        { id: 'an', sourceKey: 'salaire', montantBrut: 1200, mois: 2, annee: 99999 },
        { id: 'mo', sourceKey: 'salaire', montantBrut: 1200, mois: 15, annee: 2026 },
        { id: 'ne', sourceKey: 'salaire', montantBrut: -300, mois: 3, annee: 2026 },
      ],
    };
    const r = await chargerFichierAccueil(fichier('x.json', JSON.stringify(contenu)), [], ports);
    expect(r.decision).toMatchObject({ type: 'ajoute' });
    const d = (r.decision as { dossier: Dossier }).dossier;
    expect(d.journal.map((e) => e.id)).toEqual(['ok']);
    expect(d.journalEcarte?.map((e) => e.id)).toEqual(['an', 'mo', 'ne']);
    expect(lu(r.message)).toBe(
      '3 saisies impossibles mises de côté (année impossible, mois inexistant, montant négatif ou invraisemblable) : '
      + 'conservées dans le dossier, ni comptées ni affichées.',
    );
    const un = { ...contenu, journal: contenu.journal.slice(0, 2) };
    const r1 = await chargerFichierAccueil(fichier('y.json', JSON.stringify(un)), [], ports);
    expect(lu(r1.message)).toBe('1 saisie impossible mise de côté (année impossible) : conservée dans le dossier, ni comptée ni affichée.');
    const sain = { ...contenu, journal: contenu.journal.slice(0, 1) };
    expect((await chargerFichierAccueil(fichier('z.json', JSON.stringify(sain)), [], ports)).message).toBeNull();
  });

  it('restoring documents outside the shell writes nothing', async () => {
    shell.dansLeShell = false;
    expect(await restaurerDocuments(autre, [{ nom: 'a', octets: new Uint8Array([1]) }], ports)).toEqual({ ecrits: 0, echecs: [] });
    expect(shell.appels).toEqual([]);
  });
});

describe('classification for the file-load dialog', () => {
  it.each<[string, Dossier, Dossier | null, string, boolean]>([
    ['same as the open one', P, P, 'ouvert', false],
    ['older than the open one', plusAncien, P, 'ouvert', true],
    ['another present case file', P, autre, 'autre', false],
    ['nobody', { ...autre, id: 'inconnu' } as Dossier, P, 'nouveau', false],
  ])('%s', (_c, f, ouvert, cas, regression) => {
    const r = classerChargement(magasin, f, ouvert, [P, autre]);
    expect(r.cas).toBe(cas);
    expect(r.regression).toBe(regression);
  });

  it('with unknown recency, a file dated before the latest snapshot is a regression', () => {
    const sansDate = { ...P, dateModif: undefined } as Dossier;
    tenterInstantane(magasin, sansDate, Date.parse('2026-03-01T00:00:00Z'));
    expect(classerChargement(magasin, sansDate, sansDate, [sansDate], '2026-02-01T00:00:00Z').regression).toBe(true);
    expect(classerChargement(magasin, sansDate, sansDate, [sansDate], '2026-03-02T00:00:00Z').regression).toBe(false);
    expect(classerChargement(magasin, sansDate, sansDate, [sansDate], null).regression).toBe(false);
  });
});
