// The web edition in Debian's Firefox, driven over WebDriver BiDi (tests/e2e/support/bidi.ts):
// after a first visit online, the program starts with its origin unreachable, and after a
// restart of the browser on the same profile it still shows the stored case file.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { servirWeb } from '../../scripts/servir-web';
import { Firefox } from './support/bidi';
import { AVERTISSEMENT_ACCEPTE, contenuMagasin, dossierDeTest } from './pages/dossiers';

let profil: string;

beforeAll(() => {
  profil = mkdtempSync(join(tmpdir(), 'kermela-firefox-'));
});

afterAll(() => {
  rmSync(profil, { recursive: true, force: true });
});

function poser(contenu: Record<string, string>) {
  if (localStorage.getItem('essai:pose')) return;
  for (const [k, v] of Object.entries(contenu)) localStorage.setItem(k, v);
  localStorage.setItem('essai:pose', '1');
}

describe('the web edition in Firefox', () => {
  it('starts offline after a first visit, and again after a browser restart on the same profile', { timeout: 300_000 }, async () => {
    const serveur = await servirWeb();
    const lea = dossierDeTest({ prenom: 'Léa', nom: 'MARTIN' });
    let ff = await Firefox.lancer(profil);
    try {
      await ff.avantChaquePage(poser.toString(), { ...contenuMagasin([lea]), ...AVERTISSEMENT_ACCEPTE });
      await ff.aller(serveur.url);
      await ff.attendre("document.querySelector('.entete-nom')?.textContent === 'Léa MARTIN'");
      await ff.attendre('navigator.serviceWorker.controller');
      // The private file system answers in this browser too.
      await expect(ff.evaluer("navigator.storage.getDirectory().then((d) => d.kind)")).resolves.toBe('directory');
    } finally {
      // No server any more: the origin cannot be reached.
      await serveur.fermer();
    }
    await ff.recharger();
    await ff.attendre("document.querySelector('.entete-nom')?.textContent === 'Léa MARTIN'");
    await ff.fermer();

    ff = await Firefox.lancer(profil);
    try {
      await ff.aller(serveur.url);
      await ff.attendre("document.querySelector('.entete-nom')?.textContent === 'Léa MARTIN'");
    } finally {
      await ff.fermer();
    }
  });
});
