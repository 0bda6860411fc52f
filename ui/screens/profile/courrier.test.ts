import { afterEach, describe, expect, it } from 'vitest';
import { definirLangue } from '../../i18n';
import { installerTable } from '../../i18n/tables';
import { courrierCpam } from './courrier';

afterEach(() => {
  definirLangue('fr');
  installerTable('en', undefined);
});

describe('courrierCpam', () => {
  it('names the person, the social-security number and the reference', () => {
    const lignes = courrierCpam({ prenom: 'Léa', nom: 'GARNIER', nss: '2 85 03 75 123 456 78', refDossier: 'R-12' }).split('\n');
    expect(lignes[0]).toBe("Objet : Pension d'invalidité — demande de renseignements — Léa GARNIER, n° SS 2 85 03 75 123 456 78");
    expect(lignes.slice(1, 4)).toEqual(['', 'Madame, Monsieur,', '']);
    expect(lignes[4]).toBe(
      "Titulaire d'une pension d'invalidité (dossier réf. R-12), je souhaite suivre précisément le cumul de ma pension avec mes revenus. Je vous remercie de bien vouloir me communiquer, pour l'année en cours :",
    );
    expect(lignes.filter((l) => /^\d\. /.test(l))).toHaveLength(4);
    expect(lignes.slice(-4)).toEqual(['Je vous remercie par avance de votre retour.', '', 'Cordialement,', 'Léa GARNIER']);
  });

  it('leaves placeholders for what is not known, and stays French in another interface language', () => {
    // An interface language that translates these keys still gets the French letter.
    installerTable('en', {
      courrier: { lettreAppel: 'Dear Sir or Madam,', lettreNssInconnu: '[your number]' },
      accueil: { sansNom: 'No name' },
    });
    definirLangue('en');
    const texte = courrierCpam({ nss: ' ', refDossier: '' });
    expect(texte).toContain('— Sans nom, n° SS [votre n° de sécurité sociale]');
    expect(texte).toContain('(dossier réf. [votre référence dossier])');
    expect(texte).toContain('\nMadame, Monsieur,\n');
  });
});
