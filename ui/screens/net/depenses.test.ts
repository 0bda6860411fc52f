import { describe, expect, it } from 'vitest';
import { depensesVides, normaliser, type Depenses, type Dossier } from '../../model';
import { construireDemo } from '../../model/demo';
import { bornesDernierMois, hauteurBarre, versementDecale } from '../../charts/barres';
import { bilanDuMois } from '../common/bilanMois';
import { avecMontantCategorie, casesDuMois, ecrireCases, nouvelleCase, repartir } from './depenses';

const MAINTENANT = new Date(2026, 4, 15);

const modele: Depenses = {
  modele: [
    { id: 'std_loyer', libelle: 'Loyer / prêt', montantDefaut: '600', compte: true },
    { id: 'dabc', libelle: 'Cantine', montantDefaut: '80', compte: true },
  ],
  snapshots: { '2026-01': [{ id: 'std_loyer', libelle: 'Loyer / prêt', montant: '550', compte: true }] },
};

describe('expense boxes', () => {
  it('editing last month’s rent writes that month’s snapshot with every shown line, and nothing else', () => {
    const cases = casesDuMois(modele, 2026, 3, MAINTENANT);
    const apres = ecrireCases(modele, 2026, 3, avecMontantCategorie(cases, 'Loyer / prêt', '650'), MAINTENANT);
    expect(apres.modele).toBe(modele.modele);
    expect(apres.snapshots['2026-01']).toBe(modele.snapshots['2026-01']);
    expect(apres.snapshots['2026-04']).toEqual([
      { id: 'std_loyer', libelle: 'Loyer / prêt', montant: '650', compte: true },
      { id: 'dabc', libelle: 'Cantine', montant: '80', compte: true },
    ]);
    expect(Object.keys(apres.snapshots).sort()).toEqual(['2026-01', '2026-04']);
  });

  it('the current and later months edit the template; a past month shows its snapshot', () => {
    const apres = ecrireCases(modele, 2026, 4, [{ id: 'x', libelle: 'Loyer / prêt', montant: '700' }], MAINTENANT);
    expect(apres.modele).toEqual([{ id: 'x', libelle: 'Loyer / prêt', montantDefaut: '700', compte: true }]);
    expect(apres.snapshots).toBe(modele.snapshots);
    expect(casesDuMois(modele, 2026, 0, MAINTENANT)).toEqual([{ id: 'std_loyer', libelle: 'Loyer / prêt', montant: '550' }]);
    expect(casesDuMois(modele, 2026, 7, MAINTENANT)[0].montant).toBe('600');
  });

  it('splits category boxes from the others and creates a missing category line with its fixed id', () => {
    const cases = casesDuMois(modele, 2026, 4, MAINTENANT);
    const { categories, autres } = repartir(cases);
    expect(categories).toHaveLength(8);
    expect(categories[0]?.montant).toBe('600');
    expect(categories[1]).toBeUndefined();
    expect(autres.map((c) => c.libelle)).toEqual(['Cantine']);
    expect(avecMontantCategorie(cases, 'Transport', '40').at(-1)).toEqual({ id: 'std_Transport', libelle: 'Transport', montant: '40' });
    expect(nouvelleCase().id).toMatch(/^d[0-9a-z]{7}$/);
  });
});

describe('month balance', () => {
  function dossier(depenses: Depenses, tailleFoyer: unknown = 1): Dossier {
    return normaliser({
      profil: { tailleFoyer: tailleFoyer as number },
      journal: [{ id: 'a', sourceKey: 'salaire', montantBrut: 2000, montantNet: 1600, mois: 4, annee: 2026 }],
      depenses,
    }, MAINTENANT);
  }

  it('reads 1 200 and 95,50 in the charges, and unreadable amounts as 0', () => {
    const b = bilanDuMois(dossier({
      modele: [
        { id: '1', libelle: 'Loyer / prêt', montantDefaut: '1\u202f200', compte: true },
        { id: '2', libelle: 'Énergie, eau', montantDefaut: '95,50', compte: true },
        { id: '3', libelle: 'x', montantDefaut: 'n/a', compte: true },
        { id: '4', libelle: 'y', montantDefaut: '500', compte: false },
      ],
      snapshots: {},
    }), 2026, 4, MAINTENANT);
    expect(b).toMatchObject({ ressources: 1600, chargesComptees: 1295.5, resteAVivre: 304.5, tailleFoyer: 1, seuilRSA: 651.69, sousPlancherRSA: true });
    expect(b.parJour).toBeCloseTo(10.15);
  });

  it('divides the daily amount by a household of 2,5 persons', () => {
    const b = bilanDuMois(dossier(depensesVides(), '2,5'), 2026, 4, MAINTENANT);
    expect(b.tailleFoyer).toBe(2.5);
    expect(b.parJourParPersonne).toBeCloseTo(1600 / 2.5 / 30);
    expect(bilanDuMois(dossier(depensesVides(), 'beaucoup'), 2026, 4, MAINTENANT).tailleFoyer).toBe(1);
    expect(bilanDuMois(dossier(depensesVides(), 0), 2026, 4, MAINTENANT).tailleFoyer).toBe(1);
  });

  it('agrees with the demonstration budget', () => {
    const d = construireDemo(0, MAINTENANT);
    const b = bilanDuMois(d, 2026, 4, MAINTENANT);
    expect(b.resteAVivre).toBeCloseTo(b.ressources - b.chargesComptees);
    expect(b.chargesComptees).toBeGreaterThan(0);
  });
});

describe('net bars', () => {
  it('keeps the last month between a year after the earliest entry minus one and two years ahead', () => {
    const j = [{ mois: 2, annee: 2025 }];
    expect(bornesDernierMois(j, MAINTENANT)).toEqual({ min: 2025 * 12 + 2 - 1, max: 2026 * 12 + 4 + 24 });
    expect(bornesDernierMois([], MAINTENANT).min).toBe(2026 * 12 + 4 - 1);
  });

  it('draws bars of at least 8 units out of 120', () => {
    expect([hauteurBarre(0, 100), hauteurBarre(108, 100), hauteurBarre(1, 1000), hauteurBarre(5, 0)].map(Math.round)).toEqual([8, 120, 8, 8]);
  });

  it('marks a month paid in another month', () => {
    const j = [{ mois: 11, annee: 2025, date: '2026-01-05' }, { mois: 0, annee: 2026, date: '2026-01-20' }];
    expect(versementDecale(j, 2025, 11, 2026)).toBe(true);
    expect(versementDecale(j, 2026, 0, 2026)).toBe(false);
  });
});
