// Takes the screenshots the metainfo lists, from the real application (the test build of the
// shell, same page) under a virtual display, with the demonstration case files:
//   scripts/test-env xvfb-run -a -s "-screen 0 1600x1000x24" npx tsx packaging/screenshots/take.ts
import { copyFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { Bureau } from '../../tests/e2e/pages/bureau';
import { Shell, Utilisateur } from '../../tests/e2e/support/shell';

const dossier = path.dirname(fileURLToPath(import.meta.url));
const u = new Utilisateur();
const pause = (ms: number) => new Promise((r) => setTimeout(r, ms));

async function prendre(b: Bureau, nom: string) {
  await pause(3500); // the window is captured as last painted: let animations (the gauge fills) settle
  const png = path.join(u.racine, nom);
  await b.capture(png);
  copyFileSync(png, path.join(dossier, nom));
  console.log(`packaging/screenshots/${nom}`);
}

const shell = await Shell.lancer(u);
try {
  const b = new Bureau(shell);
  await b.accepterAvertissement();

  await b.attendrePage(`bouton('Voir une démo')`);
  await b.page(`cliquer('Voir une démo'); return true`);
  await b.attendrePage(`document.querySelector('svg.jauge')`);
  await prendre(b, 'tableau-de-bord.png');

  await b.remplirPaiement('Salaire', '1000');
  await b.attendrePage(`texte('.sai-apercu')?.startsWith('✓')`);
  await prendre(b, 'saisie.png');

  await b.page(`cliquer('Annuler'); return true`);
  // The home screen with a case file of one's own beside the demonstration.
  await b.page(`cliquer('← Mes dossiers'); return true`);
  await b.attendrePage(`bouton('+ Nouveau')`);
  await b.creer('Martin', 'Claire');
  await b.attendrePage(`bouton('← Mes dossiers')`);
  await b.page(`cliquer('← Mes dossiers'); return true`);
  await b.attendrePage(`document.querySelectorAll('.carte-dossier').length === 2`);
  await prendre(b, 'accueil.png');
} finally {
  await shell.arreter();
  u.nettoyer();
}
