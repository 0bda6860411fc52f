// The check of French texts outside the tables reports what a person would read, and only that.
import { describe, expect, it } from 'vitest';
import { verifierSource } from '../../scripts/check-ui-texts';

const trouve = (source: string, fichier = 'ui/screens/x/X.tsx') => verifierSource(fichier, source).map((t) => t.texte);

describe('French texts outside the tables', () => {
  it.each<[string, string, string[]]>([
    ['a JSX text', 'export const A = () => <p>Enregistrer le dossier</p>;', ['Enregistrer le dossier']],
    ['an attribute', 'export const A = () => <b title="Basculer la langue" />;', ['Basculer la langue']],
    ['a string with accents', "export const s = 'Échec';", ['Échec']],
    ['a template text', 'export const s = (n: number) => `${n} dossiers à exporter`;', ['dossiers à exporter']],
    ['a translation key', "export const s = t('accueil.sansNom');", []],
    ['class names', 'export const A = () => <div className="carte-dossier carte-verre confirmation" />;', []],
    ['an event and a command name', "on('app:annuler'); invoquer('ecrire_fichier');", []],
    ['an English technical text', "throw new Error('byte channel missing');", []],
    ['data marked on its line', "const T = ['Prévoyance']; // texte-donnee: stored value", []],
    ['data marked above its declaration', "// texte-donnee: stored values\nconst T = [\n  'Prévoyance',\n  'Impôts',\n];", []],
    ['a mark that does not reach the next declaration', "// texte-donnee: stored value\nconst A = 1;\nconst B = 'Prévoyance';", ['Prévoyance']],
    ['an import path', "import x from './Écran';", []],
  ])('%s', (_c, source, attendu) => {
    expect(trouve(source)).toEqual(attendu);
  });
});
