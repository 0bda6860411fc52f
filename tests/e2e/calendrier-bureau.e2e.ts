// The "Calendrier" and "Suivi social" tabs in the real desktop shell under Xvfb: an appointment added
// on demonstration 0, its call and map links and an organisation's site handed to the system's
// opener (never opened inside the window), and a follow-up note; screenshots of both tabs.
import { existsSync } from 'node:fs';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { texteDateLocale } from '../../ui/model';
import { Shell, shellDeTest, Utilisateur } from './support/shell';
import { Bureau } from './pages/bureau';

const u = new Utilisateur();

describe.skipIf(!existsSync(shellDeTest))('calendar and follow-up in the desktop shell', () => {
  let shell: Shell;
  let b: Bureau;

  beforeAll(async () => {
    shell = await Shell.lancer(u);
    b = new Bureau(shell);
    await b.attendreCadre();
  });
  // Each test starts from an empty store with the warning accepted, and opens demonstration 0.
  beforeEach(() => b.repartirSurDemo());
  afterAll(async () => {
    await shell?.arreter();
    u.nettoyer();
  });

  it('an appointment added shows with its links, which go to the system opener', async () => {
    await b.ouvrirOnglet('Calendrier');
    await b.attendrePage(`document.querySelector('.cal-liste')`);
    await b.page(`cliquer('＋ Ajouter un rendez-vous'); return true`);
    await b.attendrePage(`document.querySelector('.cal-form')`);
    const date = texteDateLocale(new Date(Date.now() + 2 * 86_400_000));
    await b.page(`
      saisir('input[aria-label="Intitulé du rendez-vous"]', 'Médecin-conseil');
      saisir('input[aria-label="Date"]', ${JSON.stringify(date)});
      saisir('input[aria-label="Heure"]', '09:15');
      saisir('input[placeholder="Lieu ou adresse (facultatif)"]', 'CPAM, 2 rue de Valmy, Lille');
      saisir('input[placeholder="Téléphone (facultatif)"]', '36 46');
      return true`);
    await b.attendrePage(`!bouton('Ajouter le rendez-vous').disabled`);
    await b.page(`cliquer('Ajouter le rendez-vous'); return true`);
    await b.attendrePage(`[...document.querySelectorAll('.cal-carte .cal-titre')].some((t) => t.textContent === 'Médecin-conseil')`);
    expect(await b.page(`return texte('.cal-carte .cal-badge')`)).toBe('dans 2 j');
    await b.captureNommee(u.racine, 'calendrier-bureau-liste');

    const cliquerLien = (texteLien: string) => b.page(`
      [...document.querySelectorAll('.cal-carte a')].find((a) => a.textContent.includes(${JSON.stringify(texteLien)})).click();
      return true`);
    const avant = (await shell.faire<string[]>({ op: 'liens' })).length;
    await cliquerLien('Appeler');
    await cliquerLien('Waze');
    await cliquerLien('Ouvrir ameli.fr');
    await shell.attendre(async () => (await shell.faire<string[]>({ op: 'liens' })).length >= avant + 3);
    expect((await shell.faire<string[]>({ op: 'liens' })).slice(avant)).toEqual([
      'tel:3646',
      'https://waze.com/ul?q=CPAM%2C%202%20rue%20de%20Valmy%2C%20Lille&navigate=yes',
      'https://www.ameli.fr',
    ]);
    expect(await shell.script('return location.origin')).toBe('kermela://app');
  });

  it('a follow-up note is added with today\'s date and its French date line', async () => {
    await b.ouvrirOnglet('Suivi social');
    await b.attendrePage(`bouton('＋ Ajouter un commentaire')`);
    const avant = await b.page<number>(`return document.querySelectorAll('.suivi-note').length`);
    await b.page(`cliquer('＋ Ajouter un commentaire'); return true`);
    await b.attendrePage(`document.querySelectorAll('.suivi-note').length === ${avant + 1}`);
    expect(await b.page(`return document.querySelector('.suivi-note input[type="date"]').value`)).toBe(texteDateLocale(new Date()));
    await b.page(`saisir('.suivi-note textarea', 'Point sur le dossier MDPH.'); return true`);
    const longue = new Intl.DateTimeFormat('fr-FR', { day: 'numeric', month: 'long', year: 'numeric' }).format(new Date());
    expect(await b.page(`return texte('.suivi-note .suivi-date')`)).toBe(`📅 ${longue}`);
    await b.captureNommee(u.racine, 'calendrier-bureau-suivi');
  });
});
