// Cost of the cumulation engine on large journals: the screens call it on
// every redraw, including each pointer move over the rolling chart.
// Prints per-call times and how they grow with the journal; asserts nothing.
import { etatCourant, evaluerEcriture, evaluerGlissant, mensualitesAVenir, normaliser, type Ecriture, type Profil } from '../ui/model';
import { mesurer, type Mesure } from './mesure';

const MAINTENANT = new Date(2026, 11, 14);
const SOURCES = ['salaire', 'pension', 'activite', 'rente_prev', 'interim', 'autre', 'chomage', 'fonciers'];
const REGIMES = ['Vente (BIC)', 'Services (BIC)', 'BNC (libéral)'];

/** Deterministic pseudo-random numbers, so every run measures the same journals. */
function aleatoire(graine: number): () => number {
  let x = graine;
  return () => ((x = (x * 1103515245 + 12345) % 2147483648) / 2147483648);
}

function profilDeBench(): Profil {
  return normaliser({
    profil: {
      smc: '21000', smab: '20000', annee: 2026, pensionOrigine: 'salarie',
      activites: [{ alias: 'Atelier', regime: 'Services (BIC)' }],
      situationPeriodes: [
        { id: 's1', debut: '2017-01', fin: '2021-03', cat: 'CAT 1', smc: '21000', smab: '20000' },
        { id: 's2', debut: '2021-04', fin: '2021-08', cat: 'Sans invalidité', smc: '', smab: '' },
        { id: 's3', debut: '2021-09', fin: '2024-06', cat: 'CAT 1', smc: '21000', smab: '20000' },
        { id: 's4', debut: '2024-07', fin: null, cat: 'CAT 2', smc: '21000', smab: '20000' },
      ],
      plafonds: Array.from({ length: 10 }, (_, k) => ({ annee: 2017 + k, smc: String(17000 + 450 * k), smab: String(16000 + 400 * k) })),
    },
  }).profil;
}

function journalDeBench(n: number): Ecriture[] {
  const r = aleatoire(n);
  return Array.from({ length: n }, (_, k) => {
    const sourceKey = SOURCES[Math.floor(r() * SOURCES.length)];
    const e: Ecriture = {
      id: `${k}-bnch`, sourceKey, montantBrut: Math.round(200 + r() * 1800), annee: 2017 + Math.floor(r() * 10), mois: Math.floor(r() * 12),
    };
    if (r() < 0.5) e.montantNet = Math.round(Number(e.montantBrut) * 0.8);
    if (sourceKey === 'activite') Object.assign(e, { regime: REGIMES[k % 3], activite: 'Atelier' });
    if (sourceKey === 'autre') Object.assign(e, { autreLabel: 'Prime', autreCompte: k % 2 === 0 });
    return e;
  });
}

const profil = profilDeBench();
const tailles = [500, 2000, 8000];
const resultats = tailles.map((n) => {
  const journal = journalDeBench(n);
  // Baseline: one bare pass reading every entry, the least any sum must cost.
  const base = mesurer(() => {
    let s = 0;
    for (const e of journal) s += Number(e.montantBrut) + Number(e.mois);
    return s;
  });
  const etat = mesurer(() => etatCourant(journal, profil, MAINTENANT));
  const glissant = mesurer(() => evaluerGlissant(journal, profil, MAINTENANT));
  const points = evaluerGlissant(journal, profil, MAINTENANT).courbe.length;
  // The dashboard's next three payments, each on the window the CPAM reads for it.
  const mensualites = mesurer(() => mensualitesAVenir(journal, profil, MAINTENANT, 3));
  // The entry list evaluates every row on each display.
  const lignes = mesurer(() => {
    let s = 0;
    for (const e of journal) s += evaluerEcriture(e, profil, MAINTENANT).comptePourCPAM;
    return s;
  });
  return { n, base, etat, glissant, points, lignes, mensualites };
});

const ms = (x: number) => `${x.toFixed(4)} ms`;
const col = (m: Mesure) => `${ms(m.min)} (med ${ms(m.mediane)})`.padStart(30);
console.log('entries                   baseline pass                     etatCourant                 evaluerGlissant  courbe');
for (const r of resultats) {
  console.log(`${String(r.n).padStart(7)}  ${col(r.base)}  ${col(r.etat)}  ${col(r.glissant)}  ${r.points}`);
}
for (let i = 1; i < resultats.length; i++) {
  const a = resultats[i - 1];
  const b = resultats[i];
  const x = b.n / a.n;
  console.log(
    `growth ${a.n} → ${b.n} (×${x}): etatCourant ×${(b.etat.min / a.etat.min).toFixed(2)}, ` +
      `evaluerGlissant ×${(b.glissant.min / a.glissant.min).toFixed(2)}, baseline ×${(b.base.min / a.base.min).toFixed(2)}`,
  );
}
for (const r of resultats) {
  console.log(`next three payments on ${r.n} entries (mensualitesAVenir): ${ms(r.mensualites.min)} (med ${ms(r.mensualites.mediane)})`);
}
for (const r of resultats) {
  console.log(`entry list of ${r.n} rows (evaluerEcriture per row): ${ms(r.lignes.min)} (med ${ms(r.lignes.mediane)})`);
}
// Worst case for the next payments: every entry falls inside the windows they read.
const dansLesFenetres = journalDeBench(2000).map((e, k) => ({ ...e, annee: 2026, mois: k % 12 }));
const pire = mesurer(() => mensualitesAVenir(dansLesFenetres, profil, MAINTENANT, 3));
console.log(`next three payments, all 2000 entries inside their windows: ${ms(pire.min)} (med ${ms(pire.mediane)})`);
const a2000 = resultats.find((r) => r.n === 2000)!;
console.log(
  `at 2 000 entries: etatCourant ${ms(a2000.etat.min)} (target 0.2 ms, ${(a2000.etat.min / a2000.base.min).toFixed(1)} × baseline), ` +
    `evaluerGlissant ${ms(a2000.glissant.min)} (target 1 ms, ${(a2000.glissant.min / a2000.base.min).toFixed(1)} × baseline), ` +
    `mensualitesAVenir ×3 ${ms(a2000.mensualites.min)} (target 0.5 ms, ${(a2000.mensualites.min / a2000.base.min).toFixed(1)} × baseline)`,
);
