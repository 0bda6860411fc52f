// Realistic case files for the store's tests, benchmarks and the quota measurement:
// a filled profile, a journal of n entries over several years, documents and notes.

import { assurerIdentite, normaliser, type Dossier } from '../../ui/model';

const SOURCES = ['salaire', 'pension', 'activite', 'chomage', 'prevoyance', 'autre'];

export function dossierRealiste(n: number, graine = 1, dateModif = '2026-03-05T13:07:09.123Z'): Dossier {
  let x = graine;
  const alea = () => {
    x = (x * 1103515245 + 12345) % 2147483648;
    return x / 2147483648;
  };
  const journal = Array.from({ length: n }, (_, i) => {
    const sourceKey = SOURCES[i % SOURCES.length];
    const e: Record<string, unknown> = {
      id: `${1_700_000_000_000 + i * 7919}-${Math.floor(alea() * 1e6).toString(36).padStart(4, '0').slice(0, 4)}`,
      sourceKey,
      montantBrut: Math.round(alea() * 250_000) / 100,
      montantNet: Math.round(alea() * 200_000) / 100,
      mois: i % 12,
      annee: 2018 + Math.floor(i / 12) % 9,
      date: `${2018 + Math.floor(i / 12) % 9}-${String((i % 12) + 1).padStart(2, '0')}-05`,
      ref: `BP-${2018 + Math.floor(i / 12)}-${i}`,
    };
    if (sourceKey === 'activite') Object.assign(e, { regime: 'Services (BIC)', activite: 'Cours particuliers', couleur: '#7c3aed' });
    if (sourceKey === 'autre') Object.assign(e, { autreLabel: 'Loyer perçu', autreCompte: true });
    return e;
  });
  const brut = {
    id: `d_test${graine.toString(36)}_0abcd`,
    libelle: `Camille Martin ${graine}`,
    dateModif,
    revision: n,
    profil: {
      civilite: 'Madame',
      nom: 'MARTIN',
      prenom: 'Camille',
      refDossier: `REF-${graine}`,
      nss: '2 85 07 75 123 456 78',
      naissance: '1985-07-14',
      adresse: '12 rue des Lilas, 75011 Paris',
      tel: '06 12 34 56 78',
      email: 'camille.martin@example.org',
      dateReco: '2019-04-01',
      caisse: 'CPAM',
      cat: 'CAT 2',
      taux: '80 %',
      pensionMensuelle: '1 012,50',
      smc: '24 300',
      smab: '21 870',
      annee: 2026,
      srcSalaire: true,
      srcIndep: true,
      plafonds: [
        { annee: 2025, smc: '23 900', smab: '21 500' },
        { annee: 2026, smc: '24 300', smab: '21 870' },
      ],
      situationPeriodes: [{ id: 'p1', debut: '2019-04', fin: null, cat: 'CAT 2' }],
      activites: [{ alias: 'Cours Particuliers', regime: 'Services (BIC)', couleur: '#7c3aed' }],
      suiviSocial: [{ id: 'sn1', date: '2026-01-10', auteur: 'A. Dupont', texte: 'Point sur la déclaration trimestrielle.' }],
    },
    journal,
    coffre: Array.from({ length: 10 }, (_, i) => ({
      id: `doc_${i}`,
      nomFichier: `bulletin_paie_${i}.pdf`,
      sousDossier: 'Camille Martin__d_test',
      source: 'Employeur',
      type: 'Fiche de paye',
      periode: { annee: '2025', mois: 'mars' },
      montant: '',
      note: '',
      ecritureId: null,
      dateAjout: '2026-01-01T10:00:00.000Z',
    })),
  };
  return assurerIdentite(normaliser(brut));
}
