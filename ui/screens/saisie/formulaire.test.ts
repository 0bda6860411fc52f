import { describe, expect, it } from 'vitest';
import { profilParDefaut, type DocumentCoffre, type Ecriture, type Profil } from '../../model';
import {
  appliquerEcriture, apercu, avecIdentifiant, construireEcriture, documentsProposes, libelleDocument, lierDocument,
  messageEnregistrement, montantValide, ouvreGuide, peutEnregistrer, sourcesDuProfil, valeursInitiales,
} from './formulaire';

const MAINTENANT = new Date(2026, 4, 15);
const MOIS = ['Janvier', 'Février', 'Mars', 'Avril', 'Mai', 'Juin', 'Juillet', 'Août', 'Septembre', 'Octobre', 'Novembre', 'Décembre'];

function profil(p: Partial<Profil> = {}): Profil {
  return { ...profilParDefaut(), smc: '22200', annee: 2026, ...p };
}

describe('sources offered', () => {
  it('lists the declared sources in the form order, the pension always', () => {
    expect(sourcesDuProfil(profil())).toEqual(['pension']);
    expect(sourcesDuProfil(profil({
      srcSalaire: true, srcInterim: true, srcIndep: true, srcChomage: true, srcPrevoyance: true, prevoyanceType: 'ij', srcAAH: true,
    }))).toEqual(['salaire', 'interim', 'pension', 'activite', 'chomage', 'ij_prev', 'aah']);
    expect(sourcesDuProfil(profil({ srcPrevoyance: true, prevoyanceType: 'rente' }))).toEqual(['pension', 'rente_prev']);
  });
});

describe('validity and the entry built', () => {
  it.each([
    ['1 200,50', true], ['0', true], ['-3', false], ['abc', false], ['', false], ['  ', false], ['12 €', true],
    ['10000000', true], ['10000001', false], ['99999999999999999999', false], ['1e12', false],
  ])('gross text %j is valid: %s', (texte, attendu) => {
    expect(montantValide(texte)).toBe(attendu);
  });

  it('needs a source as well as a valid amount', () => {
    const v = valeursInitiales(profil(), [], null, MAINTENANT);
    expect(peutEnregistrer({ ...v, brut: '100' })).toBe(false);
    expect(peutEnregistrer({ ...v, brut: '100', source: 'salaire' })).toBe(true);
    expect(peutEnregistrer({ ...v, brut: '100', source: 'salaire', net: '-80' })).toBe(false);
    expect(peutEnregistrer({ ...v, brut: '100', source: 'salaire', net: '1e12' })).toBe(false);
  });

  it('reads 1 200,50 as 1200.5 and keeps no net when it is empty or 0', () => {
    const v = { ...valeursInitiales(profil(), [], null, MAINTENANT), source: 'salaire', brut: '1\u202f200,50' };
    expect(construireEcriture(v, profil())).toEqual({ sourceKey: 'salaire', montantBrut: 1200.5, mois: 4, annee: 2026, date: '', ref: '' });
    expect(construireEcriture({ ...v, net: '0' }, profil())).not.toHaveProperty('montantNet');
    expect(construireEcriture({ ...v, net: '950' }, profil()).montantNet).toBe(950);
  });

  it('carries the chosen activity and its colour, or the other income name (default "Autre")', () => {
    const p = profil({ activites: [{ alias: 'Atelier', regime: 'Vente (BIC)', couleur: '#34c759' }, { alias: 'Cours', regime: 'BNC (libéral)', couleur: '#ff9500' }] });
    const v = valeursInitiales(p, [], null, MAINTENANT);
    expect(v.regime).toBe('Vente (BIC)');
    const e = construireEcriture({ ...v, source: 'activite', brut: '1000', activite: 1, regime: 'BNC (libéral)' }, p);
    expect(e).toMatchObject({ regime: 'BNC (libéral)', activite: 'Cours', couleur: '#ff9500' });
    expect(construireEcriture({ ...v, source: 'autre', brut: '50', autreLabel: '  ' }, p)).toMatchObject({ autreLabel: 'Autre', autreCompte: false });
  });

  it('editing starts from the entry and keeps its id', () => {
    const p = profil({ activites: [{ alias: 'A', regime: 'Vente (BIC)' }, { alias: 'B', regime: 'CIPAV' }] });
    const e: Ecriture = { id: 'x1', sourceKey: 'activite', montantBrut: 1234.5, montantNet: 1000, mois: 2, annee: 2025, activite: 'B', regime: 'CIPAV', date: '2025-04-02' };
    const coffre: DocumentCoffre[] = [{ id: 'doc1', ecritureId: 'x1' }];
    const v = valeursInitiales(p, coffre, e, MAINTENANT);
    expect(v).toMatchObject({ source: 'activite', brut: '1\u202f234,5', net: '1\u202f000', mois: 2, annee: 2025, activite: 1, regime: 'CIPAV', documentId: 'doc1', id: 'x1' });
    expect(construireEcriture(v, p).id).toBe('x1');
  });
});

describe('live preview', () => {
  it('shows the counted amount after allowance and the +25 % for a salaried pension', () => {
    const v = { ...valeursInitiales(profil(), [], null, MAINTENANT), source: 'activite', brut: '2000', regime: 'Services (BIC)' };
    expect(apercu(v, profil({ pensionOrigine: 'salarie' }), MAINTENANT)?.comptePourCPAM).toBe(1250);
    expect(apercu(v, profil({ pensionOrigine: 'independant' }), MAINTENANT)?.comptePourCPAM).toBe(1000);
    expect(apercu({ ...v, brut: '' }, profil(), MAINTENANT)).toBeNull();
  });

  it('says a month of a pause is outside invalidity', () => {
    const p = profil({ situationPeriodes: [{ debut: '2020-01', fin: null, cat: 'CAT 1' }, { debut: '2026-03', fin: '2026-05', cat: 'Sans invalidité' }] });
    const v = { ...valeursInitiales(p, [], null, MAINTENANT), source: 'salaire', brut: '800', mois: 3 };
    expect(apercu(v, p, MAINTENANT)).toMatchObject({ horsInvalidite: true, comptePourCPAM: 0 });
  });
});

describe('saving', () => {
  it('gives a new entry an id of time, "-" and four base-36 characters, and appends it; an edit replaces in place', () => {
    const e = avecIdentifiant({ sourceKey: 'salaire', montantBrut: 1 }, MAINTENANT);
    expect(String(e.id)).toMatch(new RegExp(`^${MAINTENANT.getTime()}-[0-9a-z]{4}$`));
    const journal: Ecriture[] = [{ id: 'a', montantBrut: 1 }, { id: 'b', montantBrut: 2 }];
    expect(appliquerEcriture(journal, e)).toEqual([...journal, e]);
    expect(appliquerEcriture(journal, { id: 'a', montantBrut: 9 })).toEqual([{ id: 'a', montantBrut: 9 }, { id: 'b', montantBrut: 2 }]);
  });

  it('links the chosen document and unlinks the one that pointed at the entry, also when none is chosen', () => {
    const coffre: DocumentCoffre[] = [{ id: 'd1', ecritureId: 'e1' }, { id: 'd2', ecritureId: null }, { id: 'd3', ecritureId: 'autre' }];
    expect(lierDocument(coffre, 'e1', 'd2').map((d) => d.ecritureId)).toEqual([null, 'e1', 'autre']);
    expect(lierDocument(coffre, 'e1', null).map((d) => d.ecritureId)).toEqual([null, null, 'autre']);
  });

  it('confirms in fixed French', () => {
    expect(messageEnregistrement(true, { compte: true, comptePourCPAM: 1, label: 'Salaire', icon: '', horsInvalidite: false })).toBe('✓ Paiement modifié');
    expect(messageEnregistrement(false, { compte: true, comptePourCPAM: 1250.4, label: 'Salaire', icon: '', horsInvalidite: false }))
      .toBe('✓ Salaire : 1\u202f250 € pris en compte par la CPAM');
    expect(messageEnregistrement(false, { compte: false, comptePourCPAM: 0, label: 'AAH', icon: '', horsInvalidite: false }))
      .toBe('ℹ AAH : perçu mais NON pris en compte par la CPAM (net en poche seulement)');
  });

  it('opens guided when the mode says so, or with no mode and an empty journal', () => {
    expect([ouvreGuide('guidee', false), ouvreGuide(undefined, true), ouvreGuide(undefined, false), ouvreGuide('rapide', true)])
      .toEqual([true, true, false, false]);
  });
});

describe('attachment list', () => {
  const v = { ...valeursInitiales(profil(), [], null, MAINTENANT), mois: 2, annee: 2026 };
  const docs: DocumentCoffre[] = [
    { id: 'autreMois', type: 'Bulletin', periode: { annee: '2026', mois: 'janvier' }, nomFichier: 'a.pdf' },
    { id: 'lieAilleurs', type: 'Bulletin', periode: { annee: '2026', mois: 'mars' }, nomFichier: 'b.pdf', ecritureId: 'zz' },
    { id: 'libre', type: 'Bulletin', periode: { annee: '2026', mois: 'mars' }, nomFichier: 'c.pdf' },
    { id: 'anneeSeule', type: 'Avis', periode: { annee: '2026', mois: '' }, nomFichier: 'd.pdf' },
  ];

  it('offers only free documents, those of the form month (or of its year without month) first', () => {
    expect(documentsProposes(docs, v, MOIS).map((d) => d.id)).toEqual(['libre', 'anneeSeule', 'autreMois']);
    expect(documentsProposes(docs, { ...v, id: 'zz' }, MOIS).map((d) => d.id)).toEqual(['lieAilleurs', 'libre', 'anneeSeule', 'autreMois']);
  });

  it('labels a document by type, period and file name, skipping empty parts', () => {
    const an = (a: string) => `année ${a}`;
    expect(libelleDocument(docs[2], MOIS, an)).toBe('Bulletin · Mars 2026 · c.pdf');
    expect(libelleDocument(docs[3], MOIS, an)).toBe('Avis · année 2026 · d.pdf');
    expect(libelleDocument({ nomFichier: 'e.pdf' }, MOIS, an)).toBe('e.pdf');
  });
});
