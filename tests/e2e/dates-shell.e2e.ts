// Date fields in the real desktop shell under Xvfb. WebKitGTK draws them in the web engine's
// preferred language (the page's lang attribute plays no part), which otherwise follows the
// process locale: the shell sets it to the interface language at start and at each change. The
// engine's language is read back through navigator.language, which comes from the same setting;
// the screenshots show the fields themselves (14/12/2026 in French, 12/14/2026 in English,
// 14.12.2026 in German).
import { existsSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { Shell, shellDeTest, Utilisateur } from './support/shell';
import { Bureau } from './pages/bureau';
import { AVERTISSEMENT_ACCEPTE, contenuMagasin, dossierDeTest } from './pages/dossiers';
import de from '../../ui/i18n/tables/de.json';

const u = new Utilisateur();
const STOCKE = { ...AVERTISSEMENT_ACCEPTE, ...contenuMagasin([{ ...dossierDeTest({ nom: 'ROUX', prenom: 'Inès', dateReco: '2026-12-14' }), id: 'd_dates' }]) };

describe.skipIf(!existsSync(shellDeTest))('date fields in the desktop shell', () => {
  let shell: Shell;
  let b: Bureau;

  /** Opens the profile's recognition section, whose first field is the recognition date. */
  async function ouvrirReconnaissance(onglet: string, section: string): Promise<void> {
    await b.ouvrirOnglet(onglet);
    await b.attendrePage(`[...document.querySelectorAll('.prf-entete')].some((x) => x.textContent.includes(${JSON.stringify(section)}))`);
    await b.page(`const e = [...document.querySelectorAll('.prf-entete')].find((x) => x.textContent.includes(${JSON.stringify(section)}));
      if (e.getAttribute('aria-expanded') !== 'true') e.click();
      return true`);
    await b.attendrePage(`document.querySelector('.prf-corps input[type="date"]')`);
    await b.page(`document.querySelector('.prf-corps input[type="date"]').scrollIntoView({ block: 'center' }); return true`);
  }

  beforeAll(async () => {
    shell = await Shell.lancer(u);
    b = new Bureau(shell);
    await b.attendreCadre();
  });
  afterAll(async () => {
    await shell?.arreter();
    u.nettoyer();
  });

  it('follow the interface language: French at start, English once switched, French again', async () => {
    await b.repartir(STOCKE);
    await b.attendrePage(`!document.getElementById('ov-ouverture') && texte('.entete-nom') === 'Inès ROUX'`, 20_000);
    await ouvrirReconnaissance('Profil', 'Reconnaissance');
    expect(await b.page(`return [navigator.language, document.querySelector('.prf-corps input[type="date"]').value]`)).toEqual(['fr', '2026-12-14']);
    await b.captureNommee(u.racine, 'dates-shell-fr');

    await b.page(`document.querySelector('.prf-corps input[type="date"]').dataset.avant = 'fr'; return true`);
    // The switcher comes some seconds after the content; its swap button goes to English.
    await b.attendrePage(`document.querySelector('[aria-label="Langues"]')`, 20_000);
    await b.page(`document.querySelector('[aria-label="Langues"]').click(); return true`);
    await b.attendrePage(`document.querySelector('[aria-label="Basculer la langue"]')`);
    await b.page(`document.querySelector('[aria-label="Basculer la langue"]').click(); return true`);
    await b.attendrePage(`document.documentElement.lang === 'en' && navigator.language === 'en'`);
    await b.page(`document.querySelector('.prf-corps input[type="date"]').scrollIntoView({ block: 'center' }); return true`);
    // A field keeps the order it was drawn with: the page draws its date fields afresh once the
    // engine has the new language.
    await b.attendrePage(`!document.querySelector('.prf-corps input[type="date"]').dataset.avant`);
    expect(await b.page(`return document.querySelector('.prf-corps input[type="date"]').value`)).toBe('2026-12-14');
    await b.captureNommee(u.racine, 'dates-shell-en');

    await b.page(`document.querySelector('[aria-label="Langues"], .pin').click(); return true`);
    await b.attendrePage(`document.querySelector('[title="Français"]')`);
    await b.page(`document.querySelector('[title="Français"]').click(); return true`);
    await b.attendrePage(`document.documentElement.lang === 'fr' && navigator.language === 'fr'`);
  });

  it('start in the stored interface language', async () => {
    await b.repartir({ ...STOCKE, ov_langue: 'de' });
    await b.attendrePage(`!document.getElementById('ov-ouverture') && texte('.entete-nom') === 'Inès ROUX'`, 20_000);
    await b.attendrePage(`document.documentElement.lang === 'de' && navigator.language === 'de'`);
    await ouvrirReconnaissance(de.nav.profil, de.prof.scReco);
    await b.captureNommee(u.racine, 'dates-shell-de');
  });
});
