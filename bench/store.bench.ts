// Store benchmarks (run: npx tsx bench/store.bench.ts). Prints figures; asserts nothing.
//  1. Full export holding 50 MB of documents, built and parsed in memory (MB/s), against
//     a copy of the same bytes into a fresh buffer as the same-run baseline.
//  2. The save cycle's synchronous work for one change, with 30 case files of 200
//     entries: update, save (record + index), durable-space content, snapshot attempt.

import { majJournal, type Dossier } from '../ui/model';
import {
  analyserExportComplet,
  assemblerExportComplet,
  contenuEspaceDurable,
  crc32,
  Magasin,
  tenterInstantane,
} from '../ui/store';
import { dossierRealiste } from '../tests/support/fixtures';
import { stockageMemoire } from '../tests/support/stockage-memoire';

const mediane = (xs: number[]) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const fmt = (x: number, d = 1) => x.toFixed(d);

function mesurer(fn: () => void, n: number): number {
  const temps: number[] = [];
  for (let i = 0; i < n; i++) {
    const t = performance.now();
    fn();
    temps.push(performance.now() - t);
  }
  return mediane(temps);
}

// --- 1. full export ---------------------------------------------------------------
{
  const tailleDoc = 2_500_000;
  const docs = Array.from({ length: 20 }, (_, i) => {
    const o = new Uint8Array(tailleDoc);
    for (let j = 0; j < o.length; j += 4096) o[j] = (i * 31 + j) & 0xff;
    return { nom: `document-${i}.pdf`, octets: o };
  });
  const totalMo = (docs.length * tailleDoc) / 1e6;
  const dossier = dossierRealiste(200, 1);
  // Baseline: what any builder must at least do — copy the documents into a freshly
  // allocated buffer (on this machine the first touch of new memory dominates).
  const copie = mesurer(() => {
    const tampon = new Uint8Array(docs.length * tailleDoc);
    let p = 0;
    for (const d of docs) {
      tampon.set(d.octets, p);
      p += d.octets.length;
    }
  }, 7);
  const crc = mesurer(() => docs.forEach((d) => crc32(d.octets)), 5);
  let exp = assemblerExportComplet(dossier, docs);
  const construction = mesurer(() => {
    exp = assemblerExportComplet(dossier, docs);
  }, 5);
  const analyse = mesurer(() => {
    const r = analyserExportComplet(exp.octets);
    if (typeof r === 'string') throw new Error(r);
  }, 5);
  console.log(`full export, ${fmt(totalMo)} MB of documents (median of 5):`);
  console.log(`  baseline fresh copy     ${fmt(copie, 2)} ms  (${fmt(totalMo / (copie / 1000), 0)} MB/s)`);
  console.log(`  CRC-32 alone       ${fmt(crc, 2)} ms  (${fmt(totalMo / (crc / 1000), 0)} MB/s)`);
  console.log(`  build              ${fmt(construction, 2)} ms  (${fmt(totalMo / (construction / 1000), 0)} MB/s)`);
  console.log(`  parse              ${fmt(analyse, 2)} ms  (${fmt(totalMo / (analyse / 1000), 0)} MB/s)`);
  const total = construction + analyse;
  console.log(
    `  build + parse      ${fmt(total, 2)} ms  (${fmt(totalMo / (total / 1000), 0)} MB/s; target ≥ 300 MB/s; ${fmt(total / copie)}× the copy)`,
  );
}

// --- 2. save cycle ----------------------------------------------------------------
{
  const medium = stockageMemoire();
  const m = new Magasin(medium);
  let liste: Dossier[] = Array.from({ length: 30 }, (_, i) => dossierRealiste(200, i + 1));
  // A lived-in store: every record, 12 snapshots of the active one, a before-image.
  liste.forEach((_d, i) => m.enregistrer(liste, i));
  for (let k = 0; k < 12; k++) tenterInstantane(m, { ...liste[0], revision: k } as Dossier, 1e12 + k * 400_000);
  medium.setItem(`orvane:avant:${liste[0].id}`, JSON.stringify(liste[0]));

  let n = 0;
  const tempsSerialisation = mesurer(() => JSON.stringify(liste[0]), 51);
  const cycle = mesurer(() => {
    n++;
    const actif = majJournal(liste[0], (j) => j.map((e, i) => (i === 0 ? { ...e, montantBrut: n } : e)));
    liste = [actif, ...liste.slice(1)];
    m.enregistrer(liste, 0, []);
    contenuEspaceDurable(m);
    tenterInstantane(m, actif, 1e12 + 12 * 400_000 + n); // within five minutes: the usual case
  }, 51);
  const durable = mesurer(() => contenuEspaceDurable(m), 51);
  console.log(`save cycle, 30 case files × 200 entries (median of 51):`);
  console.log(`  baseline: serialise the active case file  ${fmt(tempsSerialisation, 3)} ms`);
  console.log(`  durable-space content alone               ${fmt(durable, 3)} ms`);
  console.log(`  whole synchronous cycle                   ${fmt(cycle, 3)} ms  (target < 5 ms; ${fmt(cycle / tempsSerialisation)}× the baseline)`);
  console.log(`  store size ${fmt(medium.octetsUtilises() / 1e6, 2)} MB (UTF-16), record ${fmt(JSON.stringify(liste[0]).length / 1000)} k chars`);
}
