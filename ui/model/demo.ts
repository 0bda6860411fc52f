// The fifteen demonstration case files: typical situations of the
// cumulation rule, rebuilt from their template every time they are opened.
// They live in memory only and never get an id or a label.
// This module is a chunk of its own, loaded when a demonstration is opened: the home screen's
// tiles need only their icons (./demoTuiles) and their titles (the translation table).
import { CATEGORIES_DEPENSES, DOMAINE_EXEMPLE, SITE_IMPOTS } from './catalogue';
import { normaliser, profilParDefaut } from './dossier';
import type { Activite, Dossier, Ecriture, Organisme, PeriodeSituation, Profil, Reglages } from './types';

export interface ModeleDemo {
  titre: string;
  sousTitre: string;
  profil: () => Profil;
  journal: () => Ecriture[];
}

/** A two-letter logo: a rounded square of the colour with the letters in white. */
// texte-donnee: the demonstration case files are sample French case files: their content is data.
export function logoLettres(lettres: string, couleur: string): string {
  const svg =
    '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">' +
    `<rect width="64" height="64" rx="14" ry="14" fill="${couleur}"/>` +
    '<text x="32" y="42" text-anchor="middle" font-family="Helvetica, Arial, sans-serif" ' +
    `font-size="26" font-weight="bold" fill="#ffffff">${lettres}</text></svg>`;
  return 'data:image/svg+xml;base64,' + btoa(svg);
}

const ORG_CPAM = (): Organisme => ({ type: 'CPAM / CRAMIF', nom: 'CPAM', tel: '36 46', logo: logoLettres('CP', '#2E5FC4') });

// texte-donnee: sample data of the demonstration case files.
function organismesDemo(): Organisme[] {
  return [
    ORG_CPAM(),
    { type: 'Impôts', nom: 'Impôts', site: SITE_IMPOTS },
    {
      type: 'Assistante sociale',
      nom: 'Pôle social Ridezov (démo)',
      interlocuteur: 'Zerez Vavar',
      tel: '01 84 90 36 46',
      email: `pole.social@${DOMAINE_EXEMPLE}`,
      logo: logoLettres('PS', '#0E7C66'),
    },
  ];
}

const EMPLOYEURS_DEMO = ['Ateliers Darezo', 'Groupe Redezav', 'Viredarez uz Idiri', 'Menuiserie Dozevud', 'Studio Rovivu'];

// texte-donnee: sample data of the demonstration case files.
const SITUATIONS_FAM = [
  'Célibataire', 'Marié(e), 2 enfants à charge', 'En couple, 1 enfant à charge',
  'Divorcé(e), 1 enfant', 'Marié(e)', 'Pacsé(e)',
];

const VILLES: Record<string, string> = {
  '75': 'Paris', '69': 'Lyon', '33': 'Bordeaux', '44': 'Nantes', '93': 'Bobigny',
  '31': 'Toulouse', '13': 'Marseille', '35': 'Rennes', '59': 'Lille',
};

const ILE_DE_FRANCE = ['75', '77', '78', '91', '92', '93', '94', '95'];

const deuxChiffres = (n: number) => String(n).padStart(2, '0');

/** Fills a demonstration profile with plausible, repeatable identity details. */
// texte-donnee: sample data of the demonstration case files.
export function construireProfilDemo(donnes: Profil): Profil {
  const base: Profil = { ...profilParDefaut(), ...donnes };
  const prenom = typeof donnes.prenom === 'string' ? donnes.prenom : '';
  const nom = typeof donnes.nom === 'string' ? donnes.nom : '';
  let i = 0;
  for (const c of prenom + nom) i += c.charCodeAt(0);
  if (i === 0) i = 7;
  const n = typeof donnes.cat === 'string' && donnes.cat ? donnes.cat : 'CAT 1';
  const s = (donnes.organismes ?? []).map((o) => (typeof o.dept === 'string' ? o.dept : '')).find((d) => d !== '') ?? '75';
  const idf = ILE_DE_FRANCE.includes(s);
  const A = typeof donnes.dateReco === 'string' && donnes.dateReco ? donnes.dateReco.slice(0, 4) : '2020';
  const p = (y: number) => deuxChiffres(10 + ((i * y) % 89));
  const codePostal = idf ? `${s}0${deuxChiffres(1 + (i % 18))}` : `${s}000`;
  const email = `${prenom || 'prenom'}.${nom || 'nom'}`
    .toLowerCase()
    .replace(/[^a-z]+/g, '.')
    .replace(/^\.+|\.+$/g, '');
  const genere: Profil = {
    naissance: `${1960 + (i % 30)}-${deuxChiffres(1 + (i % 12))}-${deuxChiffres(1 + (i % 27))}`,
    situationFam: SITUATIONS_FAM[i % 6],
    adresse: `${12 + (i % 80)} rue des Lilas, ${codePostal} ${VILLES[s] ?? '(ville)'}`,
    tel: `06 ${p(1)} ${p(3)} ${p(7)} ${p(11)}`,
    email: `${email}@${DOMAINE_EXEMPLE}`,
    taux: n === 'CAT 3' ? '90 %' : n === 'CAT 2' ? '80 %' : '66 %',
    rqth: i % 3 === 0 ? 'Non' : `Oui — depuis ${2018 + (i % 6)}`,
    dossierCRAMIF: `${s}-${A}-${1000 + (i % 8999)}`,
    dossierMDPH: `${s}-${2017 + (i % 8)}-${deuxChiffres(1 + (i % 99))}`,
    protection: i % 7 === 0 ? 'Curatelle renforcée' : 'Aucune',
    employeur: donnes.srcSalaire ? `${EMPLOYEURS_DEMO[i % 5]} (démo)` : '(ancien employeur)',
    poste: donnes.srcSalaire ? 'Poste aménagé (mi-temps thérapeutique)' : `Sans activité (${n})`,
    situation:
      `Invalidité ${n} reconnue en ${A}. ` +
      (donnes.srcSalaire ? 'Je reprends une activité salariée à temps partiel. ' : '') +
      (donnes.srcIndep ? "J'ai une activité indépendante en parallèle. " : '') +
      (donnes.srcPrevoyance ? 'Je perçois une rente de prévoyance. ' : '') +
      'Je souhaite y voir clair sur ce que je peux cumuler sans dépasser mon plafond.',
    objetVisite: 'Faire le point sur mon cumul pension + revenus et vérifier que je reste sous mon plafond CPAM.',
    contacts: [
      {
        id: 'dc1', type: 'Personne de confiance', prenom: 'Deraruv', nom: 'Martin',
        tel: '06 11 22 33 44', email: `deraruv.martin@${DOMAINE_EXEMPLE}`, inclure: true,
      },
      { id: 'dc2', type: 'Médecin traitant', prenom: 'Dr', nom: 'Lefèvre', tel: '01 23 45 67 89', email: '', inclure: false },
    ],
  };
  return { ...genere, ...base };
}

// texte-donnee: sample data of the demonstration case files.
function reglagesDemo(): Reglages {
  const partage = Object.fromEntries(
    ['nom', 'prenom', 'naissance', 'situationFam', 'cat', 'taux', 'rqth', 'dossierCRAMIF', 'situation', 'objet']
      .map((k) => [k, true]),
  );
  return { modeRappelPause: null, carte: { dest: 'CPAM — rendez-vous de suivi', partage } };
}

const MONTANTS_DEPENSES_DEMO: Record<string, number> = {
  loyer: 620, energie: 95, telecom: 40, assur: 70, transport: 110, alim: 300, credits: 150, autres: 0,
};

function depensesDemo() {
  return {
    modele: CATEGORIES_DEPENSES.map((c) => ({
      id: `d_${c.key}`, libelle: c.label, compte: true, montantDefaut: MONTANTS_DEPENSES_DEMO[c.key],
    })),
    snapshots: {},
  };
}

/** Share of the gross usually received, by source, for entries given without a net. */
const COEF_NET: Record<string, number> = {
  salaire: 0.8, interim: 0.8, activite: 0.8,
  pension: 0.93, ijss: 0.93, ij_prev: 0.93, maintien: 0.93, rente_prev: 0.93, chomage: 0.93,
};

// ---- Journal helpers: e(source, gross, month, year?, net?) ---------------

type Brute = Ecriture;

function e(sourceKey: string, montantBrut: number, mois: number, annee?: number, montantNet?: number): Brute {
  const x: Brute = { sourceKey, montantBrut, mois };
  if (annee !== undefined) x.annee = annee;
  if (montantNet !== undefined) x.montantNet = montantNet;
  return x;
}

function act(a: Activite, montantBrut: number, mois: number, annee?: number, montantNet?: number): Brute {
  return { ...e('activite', montantBrut, mois, annee, montantNet), regime: a.regime, activite: a.alias, couleur: a.couleur };
}

const mois = (de: number, a: number) => Array.from({ length: a - de + 1 }, (_, k) => de + k);
const DOUZE = mois(0, 11);

function periode(id: string, debut: string, fin: string | null, cat: string, smc: string, smab: string): PeriodeSituation {
  return { id, debut, fin, cat, smc, smab };
}

// texte-donnee: sample data of the demonstration case files.
function commun(numero: number, g: Profil): Profil {
  return { refDossier: `DÉMO ${numero + 1}`, organismes: organismesDemo(), ...g };
}

// texte-donnee: sample data of the demonstration case files (aliases and stored regime names).
const A0: Activite = { alias: 'Activité A', regime: 'Services (BIC)', couleur: '#0071e3' };
const A3: Activite = { alias: 'Activité A', regime: 'BNC (libéral)', couleur: '#34c759' }; // texte-donnee: sample data
const B3: Activite = { alias: 'Activité B', regime: 'Vente (BIC)', couleur: '#ff9500' }; // texte-donnee: sample data
const A4: Activite = { alias: 'Activité A', regime: 'Services (BIC)', couleur: '#ff2d55' }; // texte-donnee: sample data
const A12: Activite = { alias: 'Activité A', regime: 'BNC (libéral)', couleur: '#34c759' }; // texte-donnee: sample data
const A13: Activite = { alias: 'Activité A', regime: 'BNC (libéral)', couleur: '#ff2d55' }; // texte-donnee: sample data

// texte-donnee: the templates' sample data (their titles are shown through `demoP.*` keys).
export const MODELES_DEMO: readonly ModeleDemo[] = [
  {
    titre: 'CAT 1 · salarié + micro-activité',
    sousTitre: 'Cumul classique — proche du plafond, en zone de vigilance (~88 %)',
    profil: () => commun(0, {
      prenom: 'Amel', nom: 'D.', cat: 'CAT 1', pensionOrigine: 'salarie', srcSalaire: true, srcIndep: true,
      smc: '22200', smab: '21000', activites: [{ ...A0 }],
    }),
    journal: () => [2025, 2026].flatMap((an) => DOUZE.flatMap((m) => [
      e('pension', 525, m, an), e('salaire', 700, m, an, 550), act(A0, 600 + 10 * m, m, an, 520 + 8 * m),
    ])),
  },
  {
    titre: 'CAT 1 · salarié seul', sousTitre: 'Situation simple, large marge sous le plafond',
    profil: () => commun(1, {
      prenom: 'Karim', nom: 'B.', cat: 'CAT 1', pensionOrigine: 'salarie', srcSalaire: true, smc: '24000', smab: '23000',
    }),
    journal: () => [
      ...mois(0, 2).flatMap((m) => [e('pension', 480, m), e('salaire', 900, m, undefined, 710)]),
      e('pension', 480, 3), e('ijss', 620, 3), e('maintien', 300, 3),
    ],
  },
  {
    titre: 'CAT 2 · salaire + prévoyance', sousTitre: "La rente de prévoyance n'est pas comptée par la CPAM",
    profil: () => commun(2, {
      prenom: 'Sonia', nom: 'M.', cat: 'CAT 2', pensionOrigine: 'salarie', srcSalaire: true, srcPrevoyance: true,
      prevoyanceType: 'rente', smc: '26000', smab: '24000',
      organismes: [ORG_CPAM(), { type: 'Prévoyance', nom: 'Prévoyance du Zaziv (démo)', tel: '', logo: logoLettres('PC', '#1B5078') }],
    }),
    journal: () => mois(0, 1).flatMap((m) => [
      e('pension', 980, m), e('salaire', 600, m, undefined, 470), e('rente_prev', 400, m),
    ]),
  },
  {
    titre: 'CAT 1 · indépendant · 2 activités', sousTitre: 'Pension indépendante (pas de majoration) — activités A & B',
    profil: () => commun(3, {
      prenom: 'Théo', nom: 'R.', cat: 'CAT 1', pensionOrigine: 'independant', srcIndep: true,
      smc: '21876', smab: '20000', activites: [{ ...A3 }, { ...B3 }],
    }),
    journal: () => [
      e('pension', 510, 0), act(A3, 900, 0), act(B3, 1200, 0),
      e('pension', 510, 1), act(A3, 850, 1), act(B3, 1100, 1),
    ],
  },
  {
    titre: 'CAT 1 · proche du dépassement', sousTitre: "Dépassement réel sur l'année + trop-perçu à régulariser",
    profil: () => commun(4, {
      prenom: 'Inès', nom: 'L.', cat: 'CAT 1', pensionOrigine: 'salarie', srcSalaire: true, srcIndep: true,
      smc: '21876', smab: '20000', activites: [{ ...A4 }],
      tropPercus: [{
        id: 'tp-d5', ref: null, label: 'Trop-perçu pension (dépassement de cumul)', an: 2026, mo: 5, montant: 1662, statut: 'a_traiter',
      }],
    }),
    journal: () => DOUZE.flatMap((m) => [e('pension', 500, m), e('salaire', 1100, m, undefined, 870), act(A4, 800, m)]),
  },
  {
    titre: 'CAT 3 · majoration tierce personne', sousTitre: 'Même plafond que CAT 1/2, pension plus élevée',
    profil: () => commun(5, { prenom: 'Marc', nom: 'V.', cat: 'CAT 3', pensionOrigine: 'salarie', smc: '28000', smab: '26000' }),
    journal: () => mois(0, 2).map((m) => e('pension', 1900, m)),
  },
  {
    titre: 'Avec AAH', sousTitre: "L'AAH n'est pas comptée dans le plafond CPAM",
    profil: () => commun(6, {
      prenom: 'Nadia', nom: 'S.', cat: 'CAT 2', pensionOrigine: 'salarie', srcAAH: true, smc: '22000', smab: '20000',
      organismes: [ORG_CPAM(), { type: 'MDPH', nom: 'MDPH', tel: '', dept: '', logo: logoLettres('MD', '#7C3AED') }],
    }),
    journal: () => mois(0, 1).flatMap((m) => [e('pension', 700, m), e('aah', 450, m)]),
  },
  {
    titre: 'Avec revenus fonciers',
    sousTitre: 'Loyers, capital et pension alimentaire perçus (dans le net) mais non comptés CPAM',
    profil: () => commun(7, { prenom: 'Farid', nom: 'P.', cat: 'CAT 1', pensionOrigine: 'salarie', srcSalaire: true, smc: '23000', smab: '21000' }),
    journal: () => mois(0, 1).flatMap((m) => [
      e('pension', 520, m), e('salaire', 800, m, undefined, 630), e('fonciers', 650, m), e('capital', 200, m), e('pension_alim', 300, m),
    ]),
  },
  {
    titre: "Reprise d'activité progressive", sousTitre: 'Chômage, puis intérim, puis salaire qui monte vers le seuil',
    profil: () => commun(8, { prenom: 'Léa', nom: 'G.', cat: 'CAT 1', pensionOrigine: 'salarie', srcSalaire: true, smc: '22200', smab: '21000' }),
    journal: () => [
      e('pension', 525, 0), e('chomage', 800, 0),
      e('pension', 525, 1), e('chomage', 850, 1),
      e('pension', 525, 2), e('interim', 1000, 2),
      e('pension', 525, 3), e('interim', 1150, 3),
      e('pension', 525, 4), e('salaire', 1300, 4, undefined, 1020),
      e('pension', 525, 5), e('salaire', 1500, 5, undefined, 1180),
    ],
  },
  {
    titre: 'Dossier tout juste créé', sousTitre: "Quasi vide — pour voir l'état de départ",
    profil: () => commun(9, { prenom: 'Yanis', nom: 'T.', cat: 'CAT 1', pensionOrigine: 'salarie', srcSalaire: true, smc: '22000', smab: '20000' }),
    journal: () => [e('pension', 500, 0)],
  },
  {
    titre: 'CAT 1 → CAT 2 · aggravation',
    sousTitre: 'Aggravation en cours de route : le plafond ne change pas, seule la pension augmente',
    profil: () => commun(10, {
      prenom: 'Sophie', nom: 'L.', cat: 'CAT 2', pensionOrigine: 'salarie', srcSalaire: true, smc: '24000', smab: '24000',
      situationPeriodes: [
        periode('s1', '2023-01', '2024-06', 'CAT 1', '24000', '24000'),
        periode('s2', '2024-07', null, 'CAT 2', '24000', '24000'),
      ],
    }),
    journal: () => [2025, 2026].flatMap((an) => DOUZE.flatMap((m) => [e('pension', 900, m, an), e('salaire', 650, m, an, 510)])),
  },
  {
    titre: 'CAT 2 · avec ASI',
    sousTitre: "L'ASI est reçue (comptée dans le net) mais n'entre pas dans le plafond CPAM",
    profil: () => commun(11, {
      prenom: 'Yann', nom: 'M.', cat: 'CAT 2', pensionOrigine: 'salarie', srcSalaire: true, asi: true, smc: '23000', smab: '22000',
      situationPeriodes: [periode('s1', '2023-09', null, 'CAT 2', '23000', '22000')],
    }),
    journal: () => [2025, 2026].flatMap((an) => DOUZE.flatMap((m) => [
      e('pension', 500, m, an), e('salaire', 200, m, an, 160), e('asi', 220, m, an),
    ])),
  },
  {
    titre: "CAT 1 · pause d'invalidité en 2025", sousTitre: 'Suivi depuis 2020 · pause avr.→août 2025 non comptée',
    profil: () => commun(12, {
      prenom: 'Claire', nom: 'R.', cat: 'CAT 1', pensionOrigine: 'independant', srcIndep: true, smc: '21000', smab: '20000',
      situationPeriodes: [
        periode('s1', '2020-01', '2025-03', 'CAT 1', '21000', '20000'),
        periode('s2', '2025-04', '2025-08', 'Sans invalidité', '', ''),
        periode('s3', '2025-09', null, 'CAT 1', '21000', '20000'),
      ],
      activites: [{ ...A12 }],
      plafonds: [
        [2020, '18000', '17000'], [2021, '18500', '17400'], [2022, '19000', '17800'], [2023, '19800', '18400'],
        [2024, '20400', '19000'], [2025, '20800', '19400'], [2026, '21000', '20000'],
      ].map(([annee, smc, smab]) => ({ annee: annee as number, smc: smc as string, smab: smab as string })),
    }),
    journal: () => mois(2020, 2026).flatMap((an) => DOUZE.flatMap((m) => {
      const enPause = an === 2025 && m >= 3 && m <= 7;
      const ca = an <= 2021 ? 700 : an <= 2023 ? 900 : 1100;
      return [...(enPause ? [] : [e('pension', 480, m, an)]), act(A12, ca, m, an)];
    })),
  },
  {
    titre: 'CAT 1 · salarié devenu micro-entrepreneur',
    sousTitre: 'Le revenu indépendant compté à +25 % fait passer au-dessus du plafond',
    profil: () => commun(13, {
      prenom: 'Hugo', nom: 'C.', cat: 'CAT 1', pensionOrigine: 'salarie', srcIndep: true, smc: '24000', smab: '24000',
      activites: [{ ...A13 }],
    }),
    journal: () => DOUZE.flatMap((m) => [e('pension', 600, m, 2026), act(A13, 2000, m, 2026)]),
  },
  {
    titre: "Revenu avant le début de l'invalidité",
    sousTitre: "Salaire d'avant juin (hors invalidité, non compté) puis pension + salaire à temps partiel",
    profil: () => commun(14, {
      prenom: 'Sofia', nom: 'R.', cat: 'CAT 1', pensionOrigine: 'salarie', srcSalaire: true, smc: '20000', smab: '19000',
      situationPeriodes: [periode('s1', '2026-06', null, 'CAT 1', '20000', '19000')],
    }),
    journal: () => [
      e('salaire', 2200, 0, 2026, 1720),
      ...mois(5, 6).flatMap((m) => [e('pension', 480, m, 2026), e('salaire', 900, m, 2026, 710)]),
    ],
  },
];

/** Numbers the entries 1, 2, 3 … and estimates the net of those given without one. */
function numeroterJournal(brutes: Ecriture[]): Ecriture[] {
  return brutes.map((b, k) => {
    const x: Ecriture = { id: k + 1, ...b };
    if (x.montantNet === undefined && x['net'] === undefined) {
      const brut = Number(x.montantBrut !== undefined ? x.montantBrut : x['montant']) || 0;
      const net = Math.round((COEF_NET[String(x.sourceKey)] ?? 1) * brut);
      if (x.montantBrut !== undefined) x.montantNet = net;
      else x['net'] = net;
    }
    return x;
  });
}

/** A fresh demonstration case file number 0–14. */
// texte-donnee: sample data of the demonstration case files.
export function construireDemo(index: number, maintenant: Date = new Date()): Dossier {
  const modele = MODELES_DEMO[index];
  if (!modele) throw new RangeError(`Démonstration inconnue : ${index}`);
  return normaliser({
    profil: construireProfilDemo(modele.profil()),
    journal: numeroterJournal(modele.journal()),
    reglages: reglagesDemo(),
    depenses: depensesDemo(),
    demo: true,
    demoIndex: index,
  }, maintenant);
}
