import { describe, expect, it } from 'vitest';
import type { Dossier } from '../../model';
import { aspectOnglet, defilementPourCentrer, fondusBords } from './defilementOnglets';
import { HistoriqueNavigation } from './historiqueNavigation';
import { anneePlafondVieillie, initiale } from './Entete';
import { delaiAvantAffichage } from './SelecteurLangue';

describe('tab bar geometry', () => {
  it('draws the centre tab at full size and the farthest ones at 97 % and 91.75 % opacity', () => {
    expect(aspectOnglet(500, 500, 400)).toEqual({ echelle: 1, opacite: 1 });
    const loin = aspectOnglet(1500, 500, 400);
    expect(loin.echelle).toBeCloseTo(0.97, 10);
    expect(loin.opacite).toBeCloseTo(0.9175, 10);
    expect(aspectOnglet(300, 500, 400).echelle).toBeCloseTo(1 - 0.2 * 0.5 * 0.15, 10);
  });
  it('shows each edge fade only past the 4 px tolerance', () => {
    expect(fondusBords(0, 400, 1000)).toEqual({ gauche: false, droite: true });
    expect(fondusBords(4, 400, 1000)).toEqual({ gauche: false, droite: true });
    expect(fondusBords(5, 400, 1000)).toEqual({ gauche: true, droite: true });
    expect(fondusBords(597, 400, 1000)).toEqual({ gauche: true, droite: false });
    expect(fondusBords(-600, 400, 1000)).toEqual({ gauche: true, droite: false });
    expect(fondusBords(0, 400, 300)).toEqual({ gauche: false, droite: false });
  });
  it('centres the selected tab, never before the start', () => {
    expect(defilementPourCentrer(700, 100, 400)).toBe(550);
    expect(defilementPourCentrer(10, 100, 400)).toBe(0);
  });
});

describe('navigation history', () => {
  it('replaces the first entry, pushes each change once, and restores on back', () => {
    const appels: string[] = [];
    const h = new HistoriqueNavigation({
      pushState: (s: unknown) => appels.push(`push ${JSON.stringify(s)}`),
      replaceState: (s: unknown) => appels.push(`replace ${JSON.stringify(s)}`),
    });
    let ecoute: ((e: PopStateEvent) => void) | null = null;
    const restaures: unknown[] = [];
    h.installer((p) => restaures.push(p), {
      addEventListener: (_: string, f: EventListener) => (ecoute = f as (e: PopStateEvent) => void),
      removeEventListener: () => {},
    } as unknown as Window);
    h.suivre({ ecran: 'dossiers', actif: null });
    h.suivre({ ecran: 'dossiers', actif: null });
    h.suivre({ ecran: 'app', actif: 0 });
    expect(appels).toEqual(['replace {"ecran":"dossiers","actif":null}', 'push {"ecran":"app","actif":0}']);
    ecoute!({ state: null } as PopStateEvent);
    expect(restaures).toEqual([{ ecran: 'dossiers', actif: null }]);
    // the change that going back caused is not pushed again
    h.suivre({ ecran: 'dossiers', actif: null });
    expect(appels).toHaveLength(2);
  });
});

describe('header', () => {
  it.each([
    [' jean', 'DUPONT', 'J'],
    ['', 'dupont', 'D'],
    [undefined, undefined, '?'],
  ])('avatar letter of (%j, %j) is %s', (prenom, nom, lettre) => {
    expect(initiale(prenom, nom)).toBe(lettre);
  });

  const maintenant = new Date(2026, 4, 1);
  const avec = (profil: object) => ({ profil } as unknown as Dossier);
  it.each([
    [{ smc: '22 200', annee: 2024 }, 2024],
    [{ smc: '22 200', annee: '2025' }, 2025],
    [{ smc: '22 200', annee: 2026 }, null],
    [{ smc: '', annee: 2020 }, null],
    [{ smc: '22 200', annee: 0 }, null],
    [{ smc: '22 200' }, null],
  ])('stale ceiling badge for %j: %j', (profil, attendu) => {
    expect(anneePlafondVieillie(avec(profil), maintenant)).toBe(attendu);
  });
});

describe('language switcher timing', () => {
  it.each([
    [true, 0, 7000],
    [true, 6999, 1],
    [true, 7000, 0],
    [true, 9000, 0],
    [false, 7000, 6000],
    [false, 12999, 1],
    [false, 13000, 0],
  ])('content ready %s, %i ms after the start: shows in %i ms', (pret, ms, attendu) => {
    expect(delaiAvantAffichage(pret, ms)).toBe(attendu);
  });
});
