// The documents tab's folder scan end to end in the real desktop shell (test build) under Xvfb:
// a vault folder of 1 000 files and a case file of 500 records (450 of them for files that are
// there, 50 whose file is gone), so 550 files come out "à classer" and 50 records "introuvable".
//  - "↻ Actualiser": from the click to the toast that follows the scan (list through the bridge,
//    matching both ways, guesses of the 550 unfiled files, redraw); target < 100 ms; median of 15;
//  - opening the tab: from the click to "550 fichiers à classer" shown (the folder's re-attachment
//    and path come first, then the same scan, and the first draw); median of 15;
//  - floor: the listing command alone through the bridge, median of 15.
// Nothing fails on a time.
import { existsSync, mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { normaliser, type DocumentCoffre } from '../ui/model';
import { Shell, shellDeTest, Utilisateur } from '../tests/e2e/support/shell';
import { chargerPont } from '../tests/e2e/support/pont';
import { Bureau } from '../tests/e2e/pages/bureau';
import { mediane } from './page';

const TOURS = 15;
const ID = 'd_bench_scan';
const CLE = `Banc__${ID}`;

const MODELES = ['bulletin_paie_{m}_{a}_{i}.pdf', 'avis_imposition_{a}_{i}.pdf', 'releve-{n}-{a}_{i}.pdf', 'scan {a}-{n}-15 {i}.jpg', 'photo {i}.png'];
const MOIS = ['janvier', 'février', 'mars', 'avril', 'mai', 'juin', 'juillet', 'août', 'septembre', 'octobre', 'novembre', 'décembre'];
const nom = (i: number) =>
  MODELES[i % MODELES.length].replace('{m}', MOIS[i % 12]).replace('{n}', String((i % 12) + 1).padStart(2, '0')).replace('{a}', String(2016 + (i % 11))).replace('{i}', String(i));

function preparer(u: Utilisateur): void {
  const fichiers = Array.from({ length: 1000 }, (_, i) => nom(i));
  const dossier = path.join(u.home, 'Documents', 'orvane', 'documents', CLE);
  mkdirSync(dossier, { recursive: true });
  for (const f of fichiers) writeFileSync(path.join(dossier, f), '%PDF');
  const coffre: DocumentCoffre[] = [
    ...fichiers.slice(0, 450).map((f, i) => ({ id: `doc_${i}`, nomFichier: f, sousDossier: CLE, source: 'CPAM', type: 'Attestation', periode: { annee: '2025', mois: '' } })),
    ...Array.from({ length: 50 }, (_, i) => ({ id: `doc_x${i}`, nomFichier: `parti_${i}.pdf`, sousDossier: CLE, source: 'URSSAF', type: 'Courrier', periode: { annee: '2024', mois: 'mai' } })),
  ];
  const d = { ...normaliser({ profil: { prenom: 'Banc', nom: 'ESSAI', smc: '22200' } }), id: ID, libelle: 'Banc', demo: false, coffre };
  const espace = path.join(u.env.XDG_CONFIG_HOME!, 'Kermela - sauvegarde locale');
  mkdirSync(espace, { recursive: true });
  writeFileSync(
    path.join(espace, 'espace-local.json'),
    JSON.stringify({ [`orvane:dossier:${ID}`]: JSON.stringify(d), 'orvane:bac': JSON.stringify({ schemaBac: 1, ids: [ID], actifId: ID }) }),
  );
}

/** In the page: click, then wait (without polling delays) until `condition` holds; the elapsed time. */
const chrono = (clic: string, condition: string) => `
  const attendre = () => new Promise((ok) => {
    const fini = () => ${condition};
    if (fini()) return ok();
    const o = new MutationObserver(() => { if (fini()) { o.disconnect(); ok(); } });
    o.observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
  });
  const t0 = performance.now();
  ${clic};
  await attendre();
  void document.body.offsetHeight;
  return performance.now() - t0;
`;

const onglet = (nom: string) => `[...document.querySelectorAll('[role="tab"]')].find((x) => x.textContent.trim() === '${nom}').click()`;

if (!existsSync(shellDeTest)) {
  console.log('documents (shell): build/kermela-test missing; skipped');
} else if (!process.env.DISPLAY) {
  console.log('documents (shell): no display (run under xvfb-run); skipped');
} else {
  const u = new Utilisateur();
  preparer(u);
  const shell = await Shell.lancer(u);
  try {
    const b = new Bureau(shell);
    await b.accepterAvertissement();
    await b.attendrePage(`document.querySelector('[role="tab"]')`);
    const ouverture: number[] = [];
    const actualiser: number[] = [];
    const liste: number[] = [];
    for (let i = 0; i < TOURS; i++) {
      await b.page(`${onglet('Saisie')}; return true`);
      await b.attendrePage(`document.querySelector('.sai')`);
      await new Promise((r) => setTimeout(r, 150));
      ouverture.push(await b.page<number>(chrono(onglet('Mes documents'), `document.querySelector('.doc-a-classer b')?.textContent === '550 fichiers à classer'`)));
      const introuvables = await b.page<number>(`return document.querySelectorAll('.doc-introuvable').length`);
      const lignes = await b.page<string>(`return document.querySelector('.doc-lignes').dataset.lignes`);
      if (lignes !== '500' || introuvables === 0) throw new Error(`the tab shows ${lignes} records, ${introuvables} missing`);
    }
    for (let i = 0; i < TOURS; i++) {
      await b.page(`document.querySelector('.doc-toast-fermer')?.click(); return true`);
      await b.attendrePage(`!document.querySelector('.doc-toast')`);
      actualiser.push(await b.page<number>(chrono(`cliquer('↻ Actualiser')`, `!!document.querySelector('.doc-toast')`)));
    }
    await chargerPont(shell);
    for (let i = 0; i < TOURS; i++) {
      liste.push(await shell.script<number>(`const t0 = performance.now();
        const r = await pont.appeler('lister_documents_coffre', { sousDossier: '${CLE}' });
        if (!r.ok || r.valeur.length !== 1000) throw new Error(r.ok ? r.valeur.length + ' files listed' : r.erreur);
        return performance.now() - t0;`));
    }
    console.log(`listing 1 000 files through the bridge (floor):         ${mediane(liste).toFixed(1)} ms`);
    console.log(`scan on "↻ Actualiser" (1 000 files, 500 records):     ${mediane(actualiser).toFixed(1)} ms (target < 100 ms)`);
    console.log(`opening the tab to "550 fichiers à classer":           ${mediane(ouverture).toFixed(1)} ms`);
    console.log(`best runs: floor ${Math.min(...liste).toFixed(1)}, scan ${Math.min(...actualiser).toFixed(1)}, opening ${Math.min(...ouverture).toFixed(1)} ms`);
  } finally {
    await shell.arreter();
    u.nettoyer();
  }
}
