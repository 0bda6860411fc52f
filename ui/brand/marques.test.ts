import { describe, expect, it } from 'vitest';
import identite from '../../identity.json';
import { MARQUES, VERSION, choisirMarque, choixOuverture, motComplet, nomMarque, titrePage, urlConditions } from './marques';

describe('brand records', () => {
  it('takes the product name, version and domain from the identity file the shell also reads', () => {
    expect(nomMarque(MARQUES.kermela)).toBe(identite.nom);
    expect(VERSION).toBe(identite.version);
    expect(MARQUES.kermela.domaine).toBe(identite.domaine);
  });

  it.each([
    ['kermela', 'Kermela', 'kermela', 'jauge'],
    ['orvane', 'orvane', 'bille', 'bille'],
    ['sotrane', 'Sotrane', 'sotrane-video', 'video'],
    ['inconnue', 'Kermela', 'kermela', 'jauge'],
    [undefined, 'Kermela', 'kermela', 'jauge'],
  ])('build setting %j gives %s with its opening', (choix, nom, ouverture, animation) => {
    const m = choisirMarque(choix);
    expect(nomMarque(m)).toBe(nom);
    expect(m.ouverture).toBe(ouverture);
    expect(choixOuverture(m.ouverture)).toBe(animation);
  });

  it('builds the Kermela word mark from its domain and the page title with the version', () => {
    const k = MARQUES.kermela;
    expect(k.motApres).toBe(k.domaine.slice(k.domaine.lastIndexOf('.')));
    expect(motComplet(k)).toBe(`Kermela${k.motApres}`);
    expect(titrePage(k)).toBe(`${motComplet(k)} — v${identite.version}`);
    expect(urlConditions(k)).toBe(`https://${k.domaine}/conditions.html`);
    expect(MARQUES.sotrane.motAccent).toBe('');
  });
});
