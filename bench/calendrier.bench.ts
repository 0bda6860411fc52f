// Cost of the calendar's list on a heavily used case file: the tab recomputes it on every
// display, together with the history and the purge that runs when the tab opens.
// Prints per-call times; asserts nothing.
import {
  elementsCalendrier, historiqueCalendrier, normaliser, purgerCalendrier, texteDateLocale,
  type MarqueEcheance, type Organisme, type RdvPerso,
} from '../ui/model';
import { mesurer, type Mesure } from './mesure';

const MAINTENANT = new Date(2026, 11, 14, 10, 30);
const JOUR = 86_400_000;

/** Deterministic pseudo-random numbers, so every run measures the same case file. */
function aleatoire(graine: number): () => number {
  let x = graine;
  return () => ((x = (x * 1103515245 + 12345) % 2147483648) / 2147483648);
}

function dossierDeBench(nRdv: number, nPayeurs: number, nMarques: number) {
  const r = aleatoire(7);
  const rdvPerso: RdvPerso[] = Array.from({ length: nRdv }, (_, k) => ({
    id: `rdv${1_700_000_000_000 + k}`,
    titre: `Rendez-vous ${k}`,
    date: texteDateLocale(new Date(MAINTENANT.getTime() + Math.round((r() - 0.3) * 400) * JOUR)),
    heure: k % 3 ? '09:30' : '',
    lieu: '12 rue des Lilas, Lille',
    note: k % 2 ? 'Apporter les justificatifs' : '',
    recurrent: k % 5 === 0,
  }));
  const organismes: Organisme[] = Array.from({ length: nPayeurs }, (_, k) => ({
    type: k % 4 ? 'Employeur' : 'CPAM / CRAMIF', nom: `Organisme ${k}`, payeur: true, versDu: String(1 + (k % 9)), versAu: String(5 + (k % 27)),
  }));
  // One appointment in three marked (done or undone), the rest old marks of past payment checks.
  const echeances: Record<string, MarqueEcheance> = {};
  for (let k = 0; k < nMarques; k++) {
    const date = new Date(MAINTENANT.getTime() - Math.round(r() * 900) * JOUR);
    const rdv = k * 3 < nRdv ? rdvPerso[k * 3] : undefined;
    const cle = rdv ? `${rdv.id}@${rdv.date}` : `pay-${k % nPayeurs}@${texteDateLocale(date)}#${k}`;
    echeances[cle] = {
      fait: r() < 0.9, faitLe: date.getTime() + JOUR, t: `Élément ${k}`, dISO: date.toISOString(),
      origine: rdv ? 'perso' : 'versement', rvId: rdv ? rdv.id : null,
    };
  }
  return normaliser({ profil: { rdvPerso, organismes, echeances, srcIndep: true } });
}

const d = dossierDeBench(300, 20, 2000);
const nombre = elementsCalendrier(d, false, MAINTENANT).length;
const histo = historiqueCalendrier(d).length;
// The purge measured on a case file where nothing is left to purge: the usual case at each opening.
const purge = purgerCalendrier(d, MAINTENANT);
const dejaPurge = purgerCalendrier(purge, MAINTENANT);

const ms = (m: Mesure) => `${m.min.toFixed(4)} ms (med ${m.mediane.toFixed(4)} ms)`;
console.log(`case file: 300 appointments, 20 paying organisations, 2 000 occurrence states → ${nombre} upcoming, ${histo} in the history`);
console.log(`elementsCalendrier            ${ms(mesurer(() => elementsCalendrier(d, false, MAINTENANT)))}  (target < 1 ms)`);
console.log(`elementsCalendrier, paused    ${ms(mesurer(() => elementsCalendrier(d, true, MAINTENANT)))}`);
console.log(`historiqueCalendrier          ${ms(mesurer(() => historiqueCalendrier(d)))}`);
console.log(`purgerCalendrier, with work   ${ms(mesurer(() => purgerCalendrier(d, MAINTENANT)))}`);
console.log(`purgerCalendrier, nothing due ${ms(mesurer(() => purgerCalendrier(dejaPurge, MAINTENANT)))}`);
