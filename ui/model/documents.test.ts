import { describe, expect, it } from 'vitest';
import {
  anneesProposees, choixInitialEdition, choixInitialNouveau, construireClassement, devinerDocument, documentsAffiches,
  ecritureARattacher, extensionAcceptee, moisDuDocument, fileDepuisChemins, fileDepuisDossier, modifierDocument, nomDeChemin,
  optionsSource, rapprocherDossier, retirerDocument, sourcesConnues, sourcesDistinctes, nouveauDocument,
  type ChoixClassement, type DocumentCoffre, type Ecriture, type Profil,
} from './index';

describe('devinerDocument', () => {
  const vide = { source: '', type: '', annee: '', mois: '' };
  // [file name, known sources, expected guess]
  const cas: [string, string[], Partial<typeof vide>][] = [
    // Type, month word and year.
    ['bulletin_paie_mars_2025.pdf', [], { type: 'Fiche de paye', annee: '2025', mois: 'mars' }],
    ['Fiche-de-Paye Janvier 2026.pdf', [], { type: 'Fiche de paye', annee: '2026', mois: 'janvier' }],
    // Upper case and accents fold away; the stored month keeps its accent.
    ['DÉCISION_CPAM_Février_2024.PDF', [], { source: 'CPAM', type: 'Notification / décision', annee: '2024', mois: 'février' }],
    ['NOTIFICATION-MDPH-DÉCEMBRE-2023.pdf', [], { source: 'MDPH', type: 'Notification / décision', annee: '2023', mois: 'décembre' }],
    ['relevé_AOÛT_2024.pdf', [], { type: 'Relevé / décompte', annee: '2024', mois: 'août' }],
    ['ameli_decompte_janv2025.pdf', [], { source: 'CPAM', type: 'Relevé / décompte', annee: '2025', mois: 'janvier' }],
    ['Attestation Pôle Emploi 2022.pdf', [], { source: 'France Travail', type: 'Attestation', annee: '2022' }],
    ['courrier-urssaf.pdf', [], { source: 'URSSAF', type: 'Courrier' }],
    // A tax notice concerns the year before, as a whole.
    ['avis_imposition_2025.pdf', [], { source: 'Impôts', type: "Avis d'imposition", annee: '2024' }],
    ['Avis_Impot_MARS_2025.pdf', [], { source: 'Impôts', type: "Avis d'imposition", annee: '2024' }],
    ['avis_impot.pdf', [], { source: 'Impôts', type: "Avis d'imposition" }],
    // Month numbers before the year.
    ['releve-03-2024.pdf', [], { type: 'Relevé / décompte', annee: '2024', mois: 'mars' }],
    ['releve_11_2023.pdf', [], { type: 'Relevé / décompte', annee: '2023', mois: 'novembre' }],
    ['facture 07.2023.pdf', [], { annee: '2023', mois: 'juillet' }],
    ['releve032024.pdf', [], { type: 'Relevé / décompte', annee: '2024', mois: 'mars' }],
    ['12-2022 justif.jpg', [], { type: 'Justificatif', annee: '2022', mois: 'décembre' }],
    // ... and after it, with or without the day.
    ['releve_2024_03.pdf', [], { type: 'Relevé / décompte', annee: '2024', mois: 'mars' }],
    ['scan 2024-10-15.jpg', [], { annee: '2024', mois: 'octobre' }],
    ['IMG_20240315_101500.jpg', [], { annee: '2024', mois: 'mars' }],
    // Not months: 13, a month glued to more digits, a day where a month should be.
    ['releve-13-2024.pdf', [], { type: 'Relevé / décompte', annee: '2024' }],
    ['piece_2024_1234.pdf', [], { annee: '2024' }],
    ['bon_123-2024.pdf', [], { annee: '2024' }],
    // "mai" names May only as a word of its own, never inside mairie, maintien or email.
    ['attestation_mairie.pdf', [], { type: 'Attestation' }],
    ['attestation_maintien_salaire.pdf', [], { type: 'Fiche de paye' }],
    ['copie_email_2024.pdf', [], { annee: '2024' }],
    ['Attestation_MAI_2024.pdf', [], { type: 'Attestation', annee: '2024', mois: 'mai' }],
    ['BulletinMai2024.pdf', [], { type: 'Fiche de paye', annee: '2024', mois: 'mai' }],
    // The case file's own sources come first, and only when long enough to mean something.
    ['releve_malakoff_humanis_2024.pdf', ['Malakoff Humanis'], { source: 'Malakoff Humanis', type: 'Relevé / décompte', annee: '2024' }],
    ['malakoff_2024.pdf', ['Malakoff Humanis'], { source: 'Prévoyance', annee: '2024' }],
    ['facture_atelier-CÉRAMIQUE_juin_2025.pdf', ['', 'Atelier Céramique'], { source: 'Atelier Céramique', annee: '2025', mois: 'juin' }],
    ['fiche_bn_2024.pdf', ['BN'], { annee: '2024' }],
    ['cpam_et_acme.pdf', ['ACME', 'CPAM Paris'], { source: 'ACME' }],
    // Names that say nothing.
    ['photo.png', [], {}],
    ['IMG_1234.HEIC', [], {}],
    ['', [], {}],
    ['. .', ['Atelier'], {}],
  ];
  it.each(cas)('%s', (nom, sources, attendu) => {
    expect(devinerDocument(nom, sources)).toEqual({ ...vide, ...attendu });
  });
});

describe('the month of a record', () => {
  it('reads the stored French name in any case, a number, or a name of the interface language', () => {
    const table: [unknown, number][] = [['mars', 2], ['Décembre', 11], [' août ', 7], ['3', 2], [12, 11], ['13', -1], ['', -1], [undefined, -1], ['March', 2], ['Smarch', -1]];
    for (const [mois, attendu] of table) {
      expect([mois, moisDuDocument({ periode: { mois: mois as string } }, ['January', 'February', 'March'])]).toEqual([mois, attendu]);
    }
  });
});

describe('sources of a case file', () => {
  it('lists organisation names then activity aliases, trimmed, without blanks or repeats', () => {
    const profil = {
      organismes: [{ nom: ' CPAM Paris ' }, { nom: '' }, {}, 'x', { nom: 'Malakoff' }],
      activites: [{ alias: 'Atelier' }, { alias: 'Malakoff' }, { alias: '  ' }],
    };
    expect(sourcesConnues(profil as unknown as Profil)).toEqual(['CPAM Paris', 'Malakoff', 'Atelier']);
    expect(sourcesConnues(undefined)).toEqual([]);
  });

  it('offers the own sources first, then the standard ones not already among them', () => {
    expect(optionsSource(['Atelier', 'CPAM'])).toEqual([
      'Atelier', 'CPAM', 'URSSAF', 'Impôts', 'Prévoyance', 'Mutuelle', 'MDPH', 'France Travail', 'Employeur', 'Autre',
    ]);
  });
});

describe('matching the folder against the records', () => {
  const coffre: DocumentCoffre[] = [
    { id: 'a', nomFichier: 'a.pdf' },
    { id: 'b', nomFichier: 'b.pdf' },
    { id: 'c', nomFichier: 'parti.pdf' },
  ];

  it('finds unfiled files in folder order and records whose file is gone', () => {
    const r = rapprocherDossier(['z.pdf', 'b.pdf', 'a.pdf', 'y.jpg'], coffre);
    expect(r.aClasser).toEqual(['z.pdf', 'y.jpg']);
    expect([...r.manquants]).toEqual(['parti.pdf']);
  });

  it('compares names exactly: case and accents make another file', () => {
    const r = rapprocherDossier(['A.pdf', 'b.pdf'], [{ nomFichier: 'a.pdf' }, { nomFichier: 'b.pdf' }]);
    expect(r.aClasser).toEqual(['A.pdf']);
    expect([...r.manquants]).toEqual(['a.pdf']);
  });

  it('an empty folder makes every record missing; no records make every file unfiled', () => {
    expect([...rapprocherDossier([], coffre).manquants]).toEqual(['a.pdf', 'b.pdf', 'parti.pdf']);
    expect(rapprocherDossier(['a.pdf'], []).aClasser).toEqual(['a.pdf']);
  });
});

describe('the classification queue', () => {
  it('takes the name after the last separator, slash or backslash', () => {
    expect(nomDeChemin('/home/l/Documents/fiche mars.pdf')).toBe('fiche mars.pdf');
    expect(nomDeChemin('C:\\Users\\l\\avis.PDF')).toBe('avis.PDF');
    expect(nomDeChemin('seul.pdf')).toBe('seul.pdf');
  });

  it('accepts dropped files by their extension only', () => {
    const table: [string, boolean][] = [
      ['/x/a.pdf', true], ['/x/a.PDF', true], ['/x/a.JpEg', true], ['/x/a.heic', true], ['/x/a.webp', true], ['/x/a.png', true],
      ['/x/a.docx', false], ['/x/pdf', false], ['/x/a.pdf.zip', false], ['/x.pdf/notes', false], ['/x/a.', false],
    ];
    for (const [chemin, ok] of table) expect([chemin, extensionAcceptee(chemin)]).toEqual([chemin, ok]);
  });

  it('guesses each chosen file from its own name; a drop keeps only the accepted kinds', () => {
    const chemins = ['/d/releve-03-2024.pdf', '/d/notes.txt', '/d/avis_imposition_2025.PDF'];
    const choisis = fileDepuisChemins(chemins, []);
    expect(choisis.map((f) => [f.chemin, f.nom, f.devine.type, f.dansLeCoffre])).toEqual([
      ['/d/releve-03-2024.pdf', 'releve-03-2024.pdf', 'Relevé / décompte', false],
      ['/d/notes.txt', 'notes.txt', '', false],
      ['/d/avis_imposition_2025.PDF', 'avis_imposition_2025.PDF', "Avis d'imposition", false],
    ]);
    expect(fileDepuisChemins(chemins, [], true).map((f) => f.nom)).toEqual(['releve-03-2024.pdf', 'avis_imposition_2025.PDF']);
    expect(fileDepuisChemins(['/d/a.txt'], [], true)).toEqual([]);
  });

  it('marks files found in the folder as already in the vault', () => {
    expect(fileDepuisDossier(['cpam_2024.pdf'], [])).toEqual([
      { chemin: null, nom: 'cpam_2024.pdf', dansLeCoffre: true, devine: { source: 'CPAM', type: '', annee: '2024', mois: '' } },
    ]);
  });
});

describe('the classification dialog', () => {
  const ANNEE = 2026;
  const journal: Ecriture[] = [
    { id: 'e-mars', sourceKey: 'salaire', mois: 2, annee: 2025, montantBrut: 1200 },
    { id: 'e-avril-a', sourceKey: 'salaire', mois: 3, annee: 2025, montantBrut: 1200 },
    { id: 'e-avril-b', sourceKey: 'pension', mois: 3, annee: 2025, montantBrut: 600 },
    { id: 7, sourceKey: 'salaire', mois: 0 }, // no year: the current one
  ];
  const choix = (c: Partial<ChoixClassement>): ChoixClassement => ({
    source: '', type: '', annee: '2025', mois: '', lier: true, montant: '', note: '', ...c,
  });

  it('links to the single entry of the month only', () => {
    const table: [string, string, string | number | null][] = [
      ['mars', '2025', 'e-mars'],
      ['avril', '2025', null], // two entries that month
      ['mai', '2025', null], // none
      ['mars', '2024', null], // another year
      ['', '2025', null], // the whole year never links
      ['janvier', '2026', 7], // an entry without year counts as this year
      ['janvier', '2025', null],
    ];
    for (const [mois, annee, id] of table) {
      expect([mois, annee, ecritureARattacher(journal, mois, annee, ANNEE)?.id ?? null]).toEqual([mois, annee, id]);
    }
  });

  it('builds the classification: "Autre" for unchosen parts, trimmed texts, link only when ticked', () => {
    expect(construireClassement(choix({ mois: 'mars', montant: ' 1 240 € ', note: '  reçu tard ' }), journal, ANNEE)).toEqual({
      source: 'Autre', type: 'Autre', periode: { annee: '2025', mois: 'mars' }, montant: '1 240 €', note: 'reçu tard', ecritureId: 'e-mars',
    });
    expect(construireClassement(choix({ source: 'CPAM', type: 'Attestation', mois: 'mars', lier: false }), journal, ANNEE)).toMatchObject({
      source: 'CPAM', type: 'Attestation', ecritureId: null,
    });
  });

  it('starts a new file from its guess, this year when none was guessed', () => {
    const [f] = fileDepuisChemins(['/d/bulletin_paie_mars_2025.pdf'], []);
    expect(choixInitialNouveau(f, ANNEE)).toEqual({
      choix: { source: '', type: 'Fiche de paye', annee: '2025', mois: 'mars', lier: true, montant: '', note: '' },
      devine: { source: false, type: true, periode: true },
    });
    const [g] = fileDepuisChemins(['/d/photo.png'], []);
    expect(choixInitialNouveau(g, ANNEE)).toEqual({
      choix: { source: '', type: '', annee: '2026', mois: '', lier: true, montant: '', note: '' },
      devine: { source: false, type: false, periode: false },
    });
  });

  it('starts an edit from the record; the link box is ticked only for a linked record', () => {
    const d: DocumentCoffre = {
      id: 'doc_1', nomFichier: 'x.pdf', source: 'CPAM', type: 'Attestation', periode: { annee: '', mois: 'Mars' },
      montant: '12', note: 'n', ecritureId: 'e-mars',
    };
    expect(choixInitialEdition(d, ANNEE)).toEqual({
      source: 'CPAM', type: 'Attestation', annee: '2026', mois: 'mars', lier: true, montant: '12', note: 'n',
    });
    expect(choixInitialEdition({ ...d, ecritureId: null }, ANNEE).lier).toBe(false);
  });

  it('editing a linked record after a second entry came into its month unlinks it', () => {
    const d = nouveauDocument('x.pdf', 'K', construireClassement(choix({ mois: 'mars' }), journal, ANNEE));
    expect(d.ecritureId).toBe('e-mars');
    const plus = [...journal, { id: 'e-mars-2', sourceKey: 'aah', mois: 2, annee: 2025, montantBrut: 90 }];
    const [apres] = modifierDocument([d], d.id!, construireClassement(choixInitialEdition(d, ANNEE), plus, ANNEE));
    expect(apres.ecritureId).toBeNull();
  });

  it('offers this year and the ten before, newest first, plus a stored year outside them', () => {
    expect(anneesProposees(2026)).toEqual(['2026', '2025', '2024', '2023', '2022', '2021', '2020', '2019', '2018', '2017', '2016']);
    expect(anneesProposees(2026, '2012').slice(-2)).toEqual(['2016', '2012']);
    expect(anneesProposees(2026, '2024')).toHaveLength(11);
  });
});

describe('records', () => {
  const c = { source: 'CPAM', type: 'Attestation', periode: { annee: '2025', mois: 'mai' }, montant: '', note: '', ecritureId: null };

  it('a new record carries its file, folder key, classification and filing time', () => {
    const t = new Date(Date.UTC(2026, 2, 5, 10, 0, 0, 5));
    const d = nouveauDocument('x.pdf', 'Léa__d_1', c, t);
    expect(d).toEqual({ id: expect.stringMatching(/^doc_[0-9a-z]+$/), nomFichier: 'x.pdf', sousDossier: 'Léa__d_1', ...c, dateAjout: '2026-03-05T10:00:00.005Z' });
  });

  it('an edit keeps the file, folder key, filing date and unknown fields', () => {
    const avant: DocumentCoffre = {
      id: 'doc_1', nomFichier: 'x.pdf', sousDossier: 'Ancien__d_1', dateAjout: '2024-01-01T00:00:00.000Z', futur: 3,
      source: 'Autre', type: 'Autre', periode: { annee: '2024', mois: '', plus: 1 }, ecritureId: 'e',
    };
    const [apres, autre] = modifierDocument([avant, { id: 'doc_2' }], 'doc_1', c);
    expect(apres).toEqual({ ...avant, ...c, periode: { annee: '2025', mois: 'mai', plus: 1 } });
    expect(autre).toEqual({ id: 'doc_2' });
    expect(retirerDocument([avant, { id: 'doc_2' }], 'doc_1')).toEqual([{ id: 'doc_2' }]);
  });

  it('lists the last filed first, by source, and names each source once for the chips', () => {
    const coffre: DocumentCoffre[] = [
      { id: '1', source: 'URSSAF' }, { id: '2', source: 'CPAM' }, { id: '3', source: 'Impôts' }, { id: '4', source: 'CPAM' }, { id: '5', source: '' },
    ];
    expect(documentsAffiches(coffre, null).map((d) => d.id)).toEqual(['5', '4', '3', '2', '1']);
    expect(documentsAffiches(coffre, 'CPAM').map((d) => d.id)).toEqual(['4', '2']);
    expect(documentsAffiches(coffre, 'MDPH')).toEqual([]);
    expect(sourcesDistinctes(coffre)).toEqual(['CPAM', 'Impôts', 'URSSAF']);
  });
});
