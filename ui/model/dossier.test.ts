import { describe, expect, it } from 'vitest';
import {
  assurerIdentite, budgetDuMois, ecartsDuContenu, creerDossier, libelleParDefaut, majCoffre, majDepenses, majJournal, majProfil,
  majReglages, normaliser, normaliserImporte, profilParDefaut, renommer, verifierAcceptation, type Dossier,
} from './index';

const MAINTENANT = new Date(Date.UTC(2026, 2, 5, 13, 7, 9, 123));

function gele<T>(x: T): T {
  if (x && typeof x === 'object') {
    Object.freeze(x);
    for (const v of Object.values(x)) gele(v);
  }
  return x;
}

describe('normaliser', () => {
  it('completes an empty or absent content with every default', () => {
    for (const contenu of [undefined, null, {}, 'texte', [1, 2]]) {
      const d = normaliser(contenu, MAINTENANT);
      expect(d.profil).toEqual(profilParDefaut());
      expect(d.journal).toEqual([]);
      expect(d.reglages).toEqual({
        modeRappelPause: null,
        carte: { partage: { nom: true, prenom: true, cat: true, dossierCRAMIF: true, situation: true, objet: true }, dest: '' },
      });
      expect(d.depenses).toEqual({ modele: [], snapshots: {} });
      expect(d).toMatchObject({ proprietaire: null, demo: false, schema: 5 });
      expect(d.id).toBeUndefined();
      expect(d.dateModif).toBeUndefined();
    }
  });

  it('sets aside entries that cannot be true, keeps them in the record and stays idempotent', () => {
    const maintenant = new Date(2026, 11, 14);
    const journal = [
      { id: 'ok', montantBrut: 100, mois: 0, annee: 2026 },
      { id: 'sans-annee', montantBrut: 100, mois: 0 },
      { id: 'texte', montantBrut: '1 200,50', mois: '11', annee: '2025' },
      { id: 'zero', montantBrut: 0, mois: 11, annee: 1950 },
      { id: 'an-loin', montantBrut: 100, mois: 0, annee: 99999 },
      { id: 'an-futur', montantBrut: 100, mois: 0, annee: 2032 },
      { id: 'an-vieux', montantBrut: 100, mois: 0, annee: 1949 },
      { id: 'an-texte', montantBrut: 100, mois: 0, annee: 'deux mille' },
      { id: 'mois-15', montantBrut: 100, mois: 15, annee: 2026 },
      { id: 'mois-neg', montantBrut: 100, mois: -1, annee: 2026 },
      { id: 'mois-demi', montantBrut: 100, mois: 1.5, annee: 2026 },
      { id: 'negatif', montantBrut: -300, mois: 0, annee: 2026 },
      { id: 'legacy-negatif', montant: '-5', mois: 0, annee: 2026 },
      { id: 'net-negatif', montantBrut: 100, montantNet: -1, mois: 0, annee: 2026 },
      { id: 'enorme', montantBrut: 1e12, mois: 0, annee: 2026 },
    ];
    const d = normaliser({ profil: {}, journal, journalEcarte: [{ id: 'avant' }] }, maintenant);
    expect(d.journal.map((e) => e.id)).toEqual(['ok', 'sans-annee', 'texte', 'zero']);
    expect(d.journalEcarte?.map((e) => e.id)).toEqual([
      'avant', 'an-loin', 'an-futur', 'an-vieux', 'an-texte', 'mois-15', 'mois-neg', 'mois-demi', 'negatif', 'legacy-negatif',
      'net-negatif', 'enorme',
    ]);
    expect(normaliser(d, maintenant)).toEqual(d);
    expect(ecartsDuContenu({ journal }, maintenant)).toEqual({ annee: 4, mois: 3, montant: 4 });
    expect(ecartsDuContenu(d, maintenant)).toEqual({ annee: 4, mois: 3, montant: 4 });
    expect(normaliser({ profil: {}, journal: journal.slice(0, 1) }, maintenant)).not.toHaveProperty('journalEcarte');
  });

  it('rewrites legacy amounts of entries and keeps their other fields', () => {
    const d = normaliser({
      profil: {},
      journal: [
        { id: 'a', sourceKey: 'salaire', montant: 500, net: 420, mois: 2, inconnu: { x: 1 } },
        { id: 'b', sourceKey: 'pension', mois: 1 },
        { id: 'c', montantBrut: 10, montant: 99, montantNet: 8, net: 7 },
        null,
      ],
    });
    expect(d.journal).toEqual([
      { id: 'a', sourceKey: 'salaire', montantBrut: 500, montantNet: 420, mois: 2, inconnu: { x: 1 } },
      { id: 'b', sourceKey: 'pension', mois: 1, montantBrut: 0 },
      { id: 'c', montantBrut: 10, montantNet: 8 },
    ]);
  });

  it('seeds the ceiling history from smc and annee', () => {
    expect(normaliser({ profil: { smc: '21 000', annee: 2024 } }, MAINTENANT).profil.plafonds)
      .toEqual([{ annee: 2024, smc: '21 000', smab: '' }]);
    expect(normaliser({ profil: { smab: '19000', annee: 0 } }, MAINTENANT).profil.plafonds)
      .toEqual([{ annee: 2026, smc: '', smab: '19000' }]);
    expect(normaliser({ profil: { smc: '   ' } }, MAINTENANT).profil.plafonds).toEqual([]);
    const rows = [{ annee: 2020, smc: '18000', smab: '17000' }];
    expect(normaliser({ profil: { smc: '21000', plafonds: rows } }).profil.plafonds).toEqual(rows);
  });

  it('builds the expense template from legacy charges, in category order', () => {
    const d = normaliser({ profil: { charges: { telecom: '40', loyer: 620, alim: 0 } } });
    expect(d.depenses.modele).toEqual([
      { id: 'chg_loyer', libelle: 'Loyer / prêt', montantDefaut: 620, compte: true },
      { id: 'chg_telecom', libelle: 'Tél., internet', montantDefaut: 40, compte: true },
    ]);
    const avecModele = normaliser({ profil: { charges: { loyer: 620 } }, depenses: { modele: [{ id: 'x' }], snapshots: 3 } });
    expect(avecModele.depenses).toEqual({ modele: [{ id: 'x' }], snapshots: {} });
  });

  it('moves legacy card and reminder fields from the profile into the settings', () => {
    const d = normaliser({ profil: { modeRappelPause: 'stop', carteDest: 'Pour la MDPH' } });
    expect(d.reglages).toEqual({
      modeRappelPause: 'stop',
      carte: { partage: { nom: true, prenom: true, cat: true, dossierCRAMIF: true, situation: true, objet: true }, dest: 'Pour la MDPH' },
    });
    expect(d.profil).not.toHaveProperty('modeRappelPause');
    expect(d.profil).not.toHaveProperty('carteDest');
    const stockes = normaliser({
      profil: { cartePartage: { nom: false }, modeRappelPause: 'stop' },
      reglages: { modeSaisie: 'guidee', modeRappelPause: 'troppercu', carte: { dest: 'ici' }, autre: 1 },
    });
    expect(stockes.reglages).toEqual({ modeSaisie: 'guidee', modeRappelPause: 'troppercu', carte: { partage: { nom: false }, dest: 'ici' } });
    expect(normaliser({ reglages: { modeSaisie: 'lente' } }).reglages).not.toHaveProperty('modeSaisie');
  });

  it('keeps unknown fields everywhere and is idempotent', () => {
    const contenu = gele({
      futur: { a: [1] },
      id: 'd_1',
      proprietaire: { qui: 'x' },
      demo: 1,
      schema: 'v4',
      profil: { nom: 'DURAND', champNouveau: 3, organismes: [] },
      journal: [{ id: 1, montant: 5, extra: true }],
      coffre: [{ id: 'doc_1' }],
    });
    const une = normaliser(contenu, MAINTENANT);
    expect(une).toMatchObject({ futur: { a: [1] }, id: 'd_1', proprietaire: { qui: 'x' }, demo: true, schema: 5, coffre: [{ id: 'doc_1' }] });
    expect(une.profil).toMatchObject({ nom: 'DURAND', champNouveau: 3, organismes: [] });
    expect(normaliser(une, MAINTENANT)).toEqual(une);
    expect(normaliserImporte(contenu).demo).toBe(false);
  });
});

describe('verifierAcceptation', () => {
  it.each([
    [{ profil: {} }, { ok: true }],
    [{ profil: {}, schema: 5 }, { ok: true }],
    [{ profil: {}, schema: 'six' }, { ok: true }],
    [{ profil: {}, schema: 6 }, { ok: false, raison: 'futur' }],
    [{ journal: [] }, { ok: false, raison: 'format' }],
    [{ profil: null }, { ok: false, raison: 'format' }],
    [[{ profil: {} }], { ok: false, raison: 'format' }],
    ['{}', { ok: false, raison: 'format' }],
    [null, { ok: false, raison: 'format' }],
  ])('%j → %j', (contenu, attendu) => {
    expect(verifierAcceptation(contenu)).toEqual(attendu);
  });
});

describe('identity and labels', () => {
  it('labels by name, then reference, then "Mon dossier"', () => {
    expect(libelleParDefaut({ prenom: 'Léa', nom: 'G.' })).toBe('Léa G.');
    expect(libelleParDefaut({ prenom: '', nom: '', refDossier: '  R-12 ' })).toBe('R-12');
    expect(libelleParDefaut({})).toBe('Mon dossier');
  });

  it('gives a missing id and label, and returns the same record when nothing is missing', () => {
    const d = assurerIdentite(normaliser({ profil: { prenom: 'Léa', nom: 'G.' } }), MAINTENANT);
    expect(d.id).toMatch(/^d_[0-9a-z]+_[0-9a-z]+[0-9a-z]{4}$/);
    expect(d.libelle).toBe('Léa G.');
    expect(assurerIdentite(d)).toBe(d);
    const autre = assurerIdentite(normaliser({ profil: {} }), MAINTENANT);
    expect(autre.id).not.toBe(d.id);
    expect(assurerIdentite({ ...d, libelle: '  Maman  ' }).libelle).toBe('Maman');
    expect(assurerIdentite({ ...d, libelle: '   ' }).libelle).toBe('Léa G.');
  });

  it('creates a case file with a social-worker organisation when none is there', () => {
    const d = creerDossier({ ...profilParDefaut(), prenom: 'Léa', nom: 'G.' }, MAINTENANT);
    expect(d.profil.organismes?.map((o) => o.type)).toEqual(['CPAM / CRAMIF', 'Impôts', 'Assistante sociale']);
    expect(d.libelle).toBe('Léa G.');
    expect(d.revision).toBeUndefined();
    expect(d.journal).toEqual([]);
    const deja = creerDossier({ organismes: [{ type: 'Assistante sociale', nom: 'CCAS' }] });
    expect(deja.profil.organismes).toEqual([{ type: 'Assistante sociale', nom: 'CCAS' }]);
  });
});

describe('stamped updates', () => {
  const base = (): Dossier => gele(assurerIdentite(normaliser({ profil: { prenom: 'Léa', nom: 'G.' }, extra: 'garde' }), MAINTENANT));

  it('stamps every update without touching the original', () => {
    const d = base();
    const apres = [
      majJournal(d, (j) => [...j, { id: 1, sourceKey: 'salaire', montantBrut: 1, mois: 0 }], MAINTENANT),
      majReglages(d, (r) => ({ ...r, modeSaisie: 'guidee' }), MAINTENANT),
      majDepenses(d, (b) => ({ ...b, modele: [{ id: 'l' }] }), MAINTENANT),
      majCoffre(d, (c) => [...c, { id: 'doc_1' }], MAINTENANT),
      majProfil(d, (p) => ({ ...p, tel: '36 46' }), MAINTENANT),
      renommer(d, 'Autre', MAINTENANT),
    ];
    for (const x of apres) {
      expect(x).toMatchObject({ dateModif: '2026-03-05T13:07:09.123Z', revision: 1, extra: 'garde', id: d.id });
      expect(x).not.toBe(d);
    }
    expect(d.revision).toBeUndefined();
    expect(majJournal(apres[0], (j) => j, MAINTENANT).revision).toBe(2);
    expect(majJournal({ ...d, revision: 'x' as unknown as number }, (j) => j).revision).toBe(1);
  });

  it('hands absent members to the function as empty values', () => {
    const { coffre: _c, ...sansCoffre } = base();
    let vu: unknown;
    majCoffre(sansCoffre as Dossier, (c) => ((vu = c), c));
    expect(vu).toEqual([]);
    majDepenses({ ...base(), depenses: undefined as unknown as Dossier['depenses'] }, (b) => ((vu = b), b));
    expect(vu).toEqual({ modele: [], snapshots: {} });
  });

  it('lets the label follow the name until the user chooses one', () => {
    const d = base();
    const suivi = majProfil(d, (p) => ({ ...p, prenom: 'Léo' }));
    expect(suivi.libelle).toBe('Léo G.');
    const renomme = renommer(suivi, '  Mon frère ');
    expect(renomme.libelle).toBe('Mon frère');
    expect(majProfil(renomme, (p) => ({ ...p, nom: 'H.' })).libelle).toBe('Mon frère');
    expect(renommer(renomme, '   ').libelle).toBe('Léo G.');
  });
});

describe('budgetDuMois', () => {
  const d = normaliser({
    depenses: {
      modele: [
        { id: 'l', libelle: 'Loyer', montantDefaut: '620', compte: true },
        { id: 'x', libelle: 'Illisible', montantDefaut: 'n/a' },
        { id: 'n', libelle: 'Négatif', montantDefaut: '-300', compte: true },
      ],
      snapshots: { '2026-03': [{ id: 'l', libelle: 'Loyer', montant: '1 650,5', montantDefaut: 620, compte: true }] },
    },
  });

  it('reads the snapshot of the month when there is one, else the template', () => {
    expect(budgetDuMois(d, 2026, 2)).toEqual([{ id: 'l', libelle: 'Loyer', montant: 1650.5, compte: true }]);
    expect(budgetDuMois(d, 2026, 3)).toEqual([
      { id: 'l', libelle: 'Loyer', montant: 620, compte: true },
      { id: 'x', libelle: 'Illisible', montant: 0, compte: false },
      // A negative expense would lower the charges: it counts nothing.
      { id: 'n', libelle: 'Négatif', montant: 0, compte: true },
    ]);
  });
});
