import { describe, expect, it } from 'vitest';
import type { Dossier } from '../model';
import {
  ETAT_INITIAL, ajouterEtOuvrir, chargerDemos, dossierActif, ecranAffiche, ouvrir, rangerDemos, reinitialiserDemo,
  remplacerActif, retirer, type EtatCadre,
} from './etat';

const reel = (id: string): Dossier => ({ id, libelle: id, profil: {}, journal: [], demo: false } as unknown as Dossier);
const demo = (i: number, n = 0): Dossier =>
  ({ id: `demo${i}-${n}`, libelle: `démo ${i}`, profil: {}, journal: [], demo: true, demoIndex: i } as unknown as Dossier);
const ids = (e: EtatCadre) => e.dossiers.map((d) => d.id);

function etat(dossiers: Dossier[], actif: number | null, ecran: EtatCadre['ecran'] = 'app'): EtatCadre {
  return { ...ETAT_INITIAL, dossiers, actif, ecran };
}

describe('screen shown', () => {
  it.each([
    ['onboarding wins', etat([reel('a')], 0, 'onboarding'), 'onboarding'],
    ['home when selected', etat([reel('a')], 0, 'dossiers'), 'dossiers'],
    ['home when nothing is active', etat([reel('a')], null, 'app'), 'dossiers'],
    ['home when the index is out of the list', etat([reel('a')], 3, 'app'), 'dossiers'],
    ['the case file otherwise', etat([reel('a')], 0, 'app'), 'app'],
  ] as const)('%s', (_, e, attendu) => {
    expect(ecranAffiche(e)).toBe(attendu);
  });
});

describe('deleting', () => {
  const trois = () => etat([reel('a'), reel('b'), reel('c')], 1);
  it('keeps the same case file open when one before it goes', () => {
    const e = retirer(trois(), 0);
    expect(ids(e)).toEqual(['b', 'c']);
    expect(dossierActif(e)?.id).toBe('b');
    expect(ecranAffiche(e)).toBe('app');
  });
  it('goes home when the open one goes', () => {
    const e = retirer(trois(), 1);
    expect(e.actif).toBeNull();
    expect(ecranAffiche(e)).toBe('dossiers');
  });
  it('leaves the index alone when one after it goes', () => {
    expect(retirer(trois(), 2).actif).toBe(1);
  });
  it('goes home when the list becomes empty', () => {
    const e = retirer(etat([reel('a')], null, 'dossiers'), 0);
    expect(e.dossiers).toEqual([]);
    expect(e.actif).toBeNull();
  });
  it('ignores a position outside the list', () => {
    const e = trois();
    expect(retirer(e, 7)).toBe(e);
  });
});

describe('demos', () => {
  const construire = (i: number) => demo(i, 1);
  it('"Charger les 15" replaces demos opened one by one by fifteen fresh ones after the real case files', () => {
    const e = chargerDemos(etat([demo(2), reel('a'), demo(5), reel('b')], 1), construire);
    expect(e.dossiers).toHaveLength(17);
    expect(ids(e).slice(0, 2)).toEqual(['a', 'b']);
    expect(e.dossiers.slice(2).map((d) => d.demoIndex)).toEqual([...Array(15).keys()]);
    expect(e.demosAffichees).toBe(true);
    expect(e.actif).toBe(1);
  });
  it('"Ranger les 15" removes every demo and keeps the real ones', () => {
    const e = rangerDemos({ ...etat([reel('a'), demo(1), reel('b'), demo(9)], 0), demosAffichees: true });
    expect(ids(e)).toEqual(['a', 'b']);
    expect(e.demosAffichees).toBe(false);
  });
  it('reset rebuilds only the open demo, from its own template', () => {
    const e = etat([demo(4), demo(4)], 1);
    const r = reinitialiserDemo(e, construire);
    expect(ids(r)).toEqual(['demo4-0', 'demo4-1']);
    expect(reinitialiserDemo(etat([reel('a')], 0), construire).dossiers[0].id).toBe('a');
  });
});

describe('opening and replacing', () => {
  it('appends and opens', () => {
    const e = ajouterEtOuvrir(etat([reel('a')], null, 'dossiers'), reel('b'));
    expect(e.actif).toBe(1);
    expect(ecranAffiche(e)).toBe('app');
  });
  it('opens only positions in the list', () => {
    const e = etat([reel('a')], null, 'dossiers');
    expect(ouvrir(e, 4)).toBe(e);
    expect(ecranAffiche(ouvrir(e, 0))).toBe('app');
  });
  it('replaces the open case file only', () => {
    const e = remplacerActif(etat([reel('a'), reel('b')], 1), (d) => ({ ...d, libelle: 'changé' }));
    expect(e.dossiers.map((d) => d.libelle)).toEqual(['a', 'changé']);
  });
});
