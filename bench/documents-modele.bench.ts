// The page's own share of a documents-folder scan: matching a listing of 1 000 file names against
// 500 records both ways, then guessing what each unfiled file is. The scan runs on every opening
// of the tab and after every change of the number of records, so this is the floor under the
// end-to-end scan measured through the shell. Prints best and median; asserts nothing.
import { devinerDocument, fileDepuisDossier, rapprocherDossier, type DocumentCoffre } from '../ui/model';
import { mesurer, type Mesure } from './mesure';

const SOURCES = ['Malakoff Humanis', 'Atelier Céramique', 'CPAM Paris', 'Mairie de Lyon'];
const MODELES = [
  'bulletin_paie_{m}_{a}.pdf', 'avis_imposition_{a}.pdf', 'releve-{n}-{a}.pdf', 'Décision CPAM {M} {a}.PDF',
  'scan {a}-{n}-15.jpg', 'IMG_{a}{n}12_0930.heic', 'attestation_malakoff_{m}{a}.pdf', 'photo {i}.png',
];
const MOIS = ['janvier', 'février', 'mars', 'avril', 'mai', 'juin', 'juillet', 'août', 'septembre', 'octobre', 'novembre', 'décembre'];

function nom(i: number): string {
  const m = i % 12;
  return MODELES[i % MODELES.length]
    .replace('{m}', MOIS[m]).replace('{M}', MOIS[m].toUpperCase()).replace('{n}', String(m + 1).padStart(2, '0'))
    .replace('{a}', String(2016 + (i % 11))).replace('{i}', String(i))
    .replace(/(\.[a-zA-Z]+)$/, `_${i}$1`);
}

// 1 000 files in the folder; 500 records, 450 of them for files that are there and 50 whose file is gone.
const fichiers = Array.from({ length: 1000 }, (_, i) => nom(i));
const coffre: DocumentCoffre[] = [
  ...fichiers.slice(0, 450).map((n, i) => ({ id: `doc_${i}`, nomFichier: n, source: 'CPAM', type: 'Attestation' })),
  ...Array.from({ length: 50 }, (_, i) => ({ id: `doc_x${i}`, nomFichier: `parti_${i}.pdf`, source: 'URSSAF', type: 'Courrier' })),
];

const r = rapprocherDossier(fichiers, coffre);
if (r.aClasser.length !== 550 || r.manquants.size !== 50) throw new Error('the bench data is not what it claims');

const ms = (m: Mesure) => `${m.min.toFixed(3)} ms (med ${m.mediane.toFixed(3)} ms)`;
const base = mesurer(() => new Set(fichiers).size);
const rapprochement = mesurer(() => rapprocherDossier(fichiers, coffre));
const scan = mesurer(() => fileDepuisDossier(rapprocherDossier(fichiers, coffre).aClasser, SOURCES));
const une = mesurer(() => {
  let n = 0;
  for (let i = 0; i < 100; i++) n += devinerDocument(fichiers[i], SOURCES).mois.length;
  return n;
});
console.log(`baseline: a set of the 1 000 names        ${ms(base)}`);
console.log(`matching 1 000 files against 500 records  ${ms(rapprochement)}`);
console.log(`matching + guessing the 550 unfiled files ${ms(scan)} (the page's share of the 100 ms scan)`);
console.log(`one guess                                 ${(une.min / 100).toFixed(4)} ms (med ${(une.mediane / 100).toFixed(4)} ms)`);
