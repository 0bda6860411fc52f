// A heavily used calendar for the benchmarks: 300 appointments (one in five recurrent), 20 paying
// organisations and 2 000 occurrence states, one appointment in three among them.
import { normaliser, texteDateLocale, type Dossier, type MarqueEcheance, type Organisme, type RdvPerso } from '../ui/model';

const JOUR = 86_400_000;

/** Deterministic pseudo-random numbers, so every run measures the same case file. */
function aleatoire(graine: number): () => number {
  let x = graine;
  return () => ((x = (x * 1103515245 + 12345) % 2147483648) / 2147483648);
}

/** `joursMarques`: how far back the marks were made (beyond 60 days, the next opening purges them). */
export function dossierCalendrierLourd(maintenant: Date, joursMarques: number): Dossier {
  const r = aleatoire(7);
  const rdvPerso: RdvPerso[] = Array.from({ length: 300 }, (_, k) => ({
    id: `rdv${1_700_000_000_000 + k}`,
    titre: `Rendez-vous ${k}`,
    date: texteDateLocale(new Date(maintenant.getTime() + Math.round((r() - 0.3) * 400) * JOUR)),
    heure: k % 3 ? '09:30' : '',
    lieu: '12 rue des Lilas, Lille',
    tel: k % 4 ? '03 20 00 00 00' : '',
    note: k % 2 ? 'Apporter les justificatifs' : '',
    recurrent: k % 5 === 0,
  }));
  const organismes: Organisme[] = Array.from({ length: 20 }, (_, k) => ({
    type: k % 4 ? 'Employeur' : 'CPAM / CRAMIF', nom: `Organisme ${k}`, payeur: true, versDu: String(1 + (k % 9)), versAu: String(5 + (k % 27)),
  }));
  const echeances: Record<string, MarqueEcheance> = {};
  for (let k = 0; k < 2000; k++) {
    const date = new Date(maintenant.getTime() - Math.round(r() * joursMarques) * JOUR);
    const rdv = k * 3 < rdvPerso.length ? rdvPerso[k * 3] : undefined;
    const cle = rdv ? `${rdv.id}@${rdv.date}` : `pay-${k}@${texteDateLocale(date)}`;
    echeances[cle] = {
      fait: r() < 0.9, faitLe: date.getTime(), t: `Élément ${k}`, dISO: date.toISOString(),
      origine: rdv ? 'perso' : 'versement', rvId: rdv ? rdv.id : null,
    };
  }
  const d = normaliser({ profil: { prenom: 'Banc', nom: 'CALENDRIER', rdvPerso, organismes, echeances, srcIndep: true } });
  return { ...d, id: 'd_bench_calendrier', libelle: 'Banc calendrier', demo: false };
}
