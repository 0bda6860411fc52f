// The income screens in the real desktop shell under Xvfb: demonstration 0's dashboard with its next
// payments, and a salary entered through the quick form, driven through the page as a person would click.
import { existsSync } from 'node:fs';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { Shell, shellDeTest, Utilisateur } from './support/shell';
import { Bureau } from './pages/bureau';
import { indexMois, moisDeIndex } from '../../ui/model';
import { fr } from '../../ui/i18n/tables';

const NNBSP = '\u202f';
const u = new Utilisateur();

describe.skipIf(!existsSync(shellDeTest))('income screens in the desktop shell', () => {
  let shell: Shell;
  let b: Bureau;

  beforeAll(async () => {
    shell = await Shell.lancer(u);
    b = new Bureau(shell);
    await b.attendreCadre();
  });
  // Each test starts from an empty store with the warning accepted, and opens demonstration 0.
  beforeEach(async () => {
    await b.repartirSurDemo();
    await b.attendrePage(`document.querySelector('svg.jauge')`);
  });
  afterAll(async () => {
    await shell?.arreter();
    u.nettoyer();
  });

  it('demonstration 0 shows about 88 % and "Vigilance" on the dashboard', async () => {
    const etiquette = await b.page<string>(`return document.querySelector('svg.jauge').getAttribute('aria-label')`);
    expect(etiquette).toMatch(new RegExp(`^Cadran du plafond : 88 % utilisé \\(.* sur 22${NNBSP}200 €\\)\\. Statut : Vigilance\\.$`));
    // The gauge fills in 1.1 s: captured once it shows its value.
    await b.attendrePage(`texte('svg.jauge text') === '88 %'`);
    await b.captureNommee(u.racine, 'ecrans-bureau-tableau');
  });

  it('the dashboard lists the next three payments, each with the twelve months it is computed on', async () => {
    const lignes = await b.page<string[]>(
      `return [...document.querySelectorAll('[data-testid="mensualites"] li')].map((li) => li.innerText.trim().split(/\\s*\\n\\s*/).join(' | '))`,
    );
    const maintenant = new Date();
    const suivant = indexMois(maintenant.getFullYear(), maintenant.getMonth()) + 1;
    // Short month names are the French locale's own ("janv.", "juin", "juil.").
    const moisCourt = new Intl.DateTimeFormat('fr-FR', { month: 'short', timeZone: 'UTC' });
    const court = (idx: number) => `${moisCourt.format(new Date(Date.UTC(2026, moisDeIndex(idx).mois, 15)))} ${moisDeIndex(idx).annee}`;
    expect(lignes).toHaveLength(3);
    lignes.forEach((l, j) => {
      const paiement = moisDeIndex(suivant + j);
      expect(l.startsWith(`${fr.mois[paiement.mois]} ${paiement.annee} | `), l).toBe(true);
      expect(l).toContain(`revenus de ${court(suivant + j - 13)} à ${court(suivant + j - 2)} | comptés : `);
    });
    // The opening animation plays again over the restarted page: captured once it has gone.
    await b.attendrePage(`!document.getElementById('ov-ouverture')`, 15_000);
    await b.page(`document.querySelector('[data-testid="mensualites"]').scrollIntoView(); return true`);
    await b.captureNommee(u.racine, 'ecrans-bureau-mensualites');
  });

  it('a salary entered through the quick form updates the key figures', async () => {
    const lire = () => b.page<string>(`return texte('.tdb-kpi b')`);
    const chiffre = (s: string) => Number(s.replace(/[^\d]/g, ''));
    const avant = await lire();
    await b.remplirPaiement('Salaire', '1000');
    await b.attendrePage(`texte('.sai-apercu') === ${JSON.stringify(`✓ Pris en compte par la CPAM : 1${NNBSP}000 €`)}`);
    await b.captureNommee(u.racine, 'ecrans-bureau-formulaire');
    await b.page(`cliquer('Enregistrer'); return true`);
    await b.attendrePage(`texte('.toast') === ${JSON.stringify(`✓ Salaire : 1${NNBSP}000 € pris en compte par la CPAM`)}`);
    await b.ouvrirOnglet('Tableau de bord');
    await b.attendrePage(`document.querySelector('.tdb-kpi b')`);
    expect(chiffre(await lire()) - chiffre(avant)).toBe(1000);
  });
});
