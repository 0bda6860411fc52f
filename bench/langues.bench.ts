// Start-up in a stored language other than French against French, in the same run, on the built
// page in Chromium (build/ui-dist, served locally), with one stored case file opened at start:
// from the page's navigation to its first drawing, and to the case file's screen. The other
// language's table is fetched before the first drawing; the target is under 1.1 times French.
// Runs alternate between the two languages; each figure is the median of RUNS (the machine is
// shared: fewer runs swing by ±30 %). Also prints the
// sizes of the start-up script (French table inside) and of each language's chunk.
// Nothing fails on a time.
import { existsSync, readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { construireDemo } from '../ui/model/demo';
import { DOSSIER_PAGE, servirPage } from '../tests/e2e/pages/serveur';
import { LANGUES_EN_ATTENTE } from '../ui/i18n/verification';
import { LANGUES } from '../ui/i18n/langues';
import { mediane, ouvrirAvecDossier } from './page';

const RUNS = 30;

const PREMIER_DESSIN = `
  window.__premierDessin = null;
  new MutationObserver((_, o) => {
    const racine = document.getElementById('root');
    if (!racine || !racine.childElementCount) return;
    window.__premierDessin = performance.now();
    o.disconnect();
  }).observe(document, { childList: true, subtree: true });
`;

if (!existsSync(join(DOSSIER_PAGE, 'index.html'))) throw new Error('Build the page first: npx vite build');

// The largest complete table is the heaviest case; while all are waiting, English (its name only).
const ASSETS = join(DOSSIER_PAGE, 'assets');
const fichiers = readdirSync(ASSETS);
const taille = (n: string) => statSync(join(ASSETS, n)).size;
const chunk = (code: string) => fichiers.find((n) => n.startsWith(`${code}-`) && n.endsWith('.js'));
const completes = LANGUES.map((l) => l.code).filter((c) => c !== 'fr' && !LANGUES_EN_ATTENTE.includes(c));
const autre = [...completes].sort((a, b) => taille(chunk(b)!) - taille(chunk(a)!))[0] ?? 'en';

const serveur = await servirPage();
const { page, fermer } = await ouvrirAvecDossier(serveur.url, construireDemo(0));
try {
  await page.addInitScript(PREMIER_DESSIN);
  const mesures: Record<string, { dessin: number[]; ecran: number[] }> = { fr: { dessin: [], ecran: [] }, [autre]: { dessin: [], ecran: [] } };
  for (let i = 0; i < 2 * RUNS + 2; i++) {
    const code = i % 2 ? autre : 'fr';
    await page.evaluate((c) => localStorage.setItem('ov_langue', c), code);
    await page.reload();
    await page.waitForSelector('.entete');
    const r = (await page.evaluate('({ dessin: window.__premierDessin, ecran: performance.now(), lang: document.documentElement.lang })')) as {
      dessin: number;
      ecran: number;
      lang: string;
    };
    if (r.lang !== code) throw new Error(`started in ${r.lang}, not ${code}`);
    if (i < 2) continue; // the first of each warms the caches up
    mesures[code].dessin.push(r.dessin);
    mesures[code].ecran.push(r.ecran);
  }
  const fr = { dessin: mediane(mesures.fr.dessin), ecran: mediane(mesures.fr.ecran) };
  const x = { dessin: mediane(mesures[autre].dessin), ecran: mediane(mesures[autre].ecran) };
  const ko = (n: number) => `${(n / 1024).toFixed(1)} KB`;
  console.log(`start-up, median of ${RUNS} alternating runs (navigation → first drawing / → case file screen):`);
  console.log(`  fr: ${fr.dessin.toFixed(0)} ms / ${fr.ecran.toFixed(0)} ms`);
  console.log(
    `  ${autre}${completes.length ? '' : ' (table still waiting: its name only)'}: ${x.dessin.toFixed(0)} ms / ${x.ecran.toFixed(0)} ms` +
      ` — ${(x.dessin / fr.dessin).toFixed(2)}× / ${(x.ecran / fr.ecran).toFixed(2)}× French (target < 1.1×)`,
  );
  // The small entry, then the interface's code it imports at once (the French table inside).
  const depart = fichiers.filter((n) => /^(index|app)-.*\.js$/.test(n));
  console.log(`start-up scripts (French table inside): ${depart.map((n) => `${n} ${ko(taille(n))}`).join(', ')}`);
  console.log(
    `language chunks: ${LANGUES.filter((l) => l.code !== 'fr')
      .map((l) => `${l.code} ${chunk(l.code) ? ko(taille(chunk(l.code)!)) : 'missing'}`)
      .join(', ')}`,
  );
} finally {
  await fermer();
  await serveur.fermer();
}
