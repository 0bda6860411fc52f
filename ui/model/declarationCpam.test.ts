import { describe, expect, it } from 'vitest';
import {
  ID_DECLARATION_RESSOURCES, choisirRythmeDeclaration, elementsCalendrier, marquerFait, normaliser, prochaineDeclaration,
  retablirEcheance, rythmeDeclaration, texteDateLocale, type Dossier, type Ecriture, type Profil,
} from './index';
import { ajouterMois } from './declarationCpam';

/** 15 June 2026 at noon, so that "now" never sits on a day boundary. */
const MAINTENANT = new Date(2026, 5, 15, 12);
const jour = (d: Date | null) => (d ? texteDateLocale(d) : null);

/** The same gross amount each month from (year, month) for n months. */
function mensuel(sourceKey: string, montant: number, annee: number, mois: number, n: number): Ecriture[] {
  return Array.from({ length: n }, (_, i) => ({
    sourceKey, montantBrut: montant, annee: annee + Math.floor((mois + i) / 12), mois: (mois + i) % 12,
  }));
}

function dossier(profil: Profil = {}, journal: Ecriture[] = []): Dossier {
  return normaliser({
    profil: { dateReco: '2020-01-10', smc: '22000', annee: 2026, pensionMensuelle: '900', organismes: [], ...profil },
    journal,
  });
}

// The payment of July 2026 is judged on June 2025 – May 2026: 36 000 € of salary against a
// ceiling of 22 000 € is an excess; 12 000 € is not.
const salaireExces = mensuel('salaire', 3000, 2025, 5, 12);
const salaireSansExces = mensuel('salaire', 1000, 2025, 5, 12);

describe('rythmeDeclaration and the next declaration', () => {
  it.each<[string, Dossier, string, string, string, string, string]>([
    // case, case file, rhythm, rule, next date, first and last month covered
    ['recognised two months ago', dossier({ dateReco: '2026-04-10' }), 'trimestriel-debut', 'debut', '2026-07-10', '2026-04', '2026-06'],
    ['recognised four months ago: the first is past, the second is next',
      dossier({ dateReco: '2026-02-20' }), 'trimestriel-debut', 'debut', '2026-08-20', '2026-05', '2026-07'],
    ['recognised six months and a day ago, without activity', dossier({ dateReco: '2025-12-14' }), 'annuel', 'sans-activite', '2027-01-01', '2026-01', '2026-12'],
    ['no recognition date: the first period in invalidity stands for it',
      dossier({ dateReco: '', situationPeriodes: [{ debut: '2026-03', fin: null, cat: 'CAT 2' }] }),
      'trimestriel-debut', 'debut', '2026-09-01', '2026-06', '2026-08'],
    ['receiving the ASI', dossier({ asi: true }, salaireExces), 'trimestriel', 'asi', '2026-07-01', '2026-04', '2026-06'],
    ['an ASI period holding this month', dossier({ asiPeriodes: [{ debut: '2026-01', fin: null }] }), 'trimestriel', 'asi', '2026-07-01', '2026-04', '2026-06'],
    ['an ASI period that has ended', dossier({ asiPeriodes: [{ debut: '2024-01', fin: '2025-12' }] }), 'annuel', 'sans-activite', '2027-01-01', '2026-01', '2026-12'],
    ['a salary whose excess reduces the next payment', dossier({}, salaireExces), 'mensuel', 'salaire-reduction', '2026-07-01', '2026-06', '2026-06'],
    ['a salary without excess', dossier({}, salaireSansExces), 'semestriel', 'activite-sans-reduction', '2026-07-01', '2026-01', '2026-06'],
    ['temping without entries yet, declared at onboarding', dossier({ srcInterim: true }), 'semestriel', 'activite-sans-reduction', '2026-07-01', '2026-01', '2026-06'],
    ['a salary 13 months ago only', dossier({}, mensuel('salaire', 9000, 2025, 4, 1)), 'annuel', 'sans-activite', '2027-01-01', '2026-01', '2026-12'],
    ['only a self-employed activity', dossier({}, mensuel('activite', 4000, 2025, 9, 9)), 'annuel', 'independant-seul', '2027-01-01', '2026-01', '2026-12'],
    ['self-employed and salaried', dossier({ srcIndep: true }, salaireSansExces), 'semestriel', 'activite-sans-reduction', '2026-07-01', '2026-01', '2026-06'],
    ['nothing at all', dossier(), 'annuel', 'sans-activite', '2027-01-01', '2026-01', '2026-12'],
    ['the rhythm of the letter wins over an excess', dossier({ rythmeDeclarationCourrier: 'trimestriel' }, salaireExces),
      'trimestriel', 'courrier', '2026-07-01', '2026-04', '2026-06'],
    ['an unknown rhythm in the profile is not a letter', dossier({ rythmeDeclarationCourrier: 'hebdo' }, salaireExces),
      'mensuel', 'salaire-reduction', '2026-07-01', '2026-06', '2026-06'],
    ['monthly, last one sent on 31 May: due on 30 June, for May', dossier({ derniereDeclaration: '2026-05-31' }, salaireExces),
      'mensuel', 'salaire-reduction', '2026-06-30', '2026-05', '2026-05'],
    ['half-yearly, last one sent in November: late since May, still shown', dossier({ derniereDeclaration: '2025-11-20' }, salaireSansExces),
      'semestriel', 'activite-sans-reduction', '2026-05-20', '2025-11', '2026-04'],
  ])('%s', (_cas, d, rythme, raison, date, debut, fin) => {
    expect(rythmeDeclaration(d, MAINTENANT)).toEqual({ rythme, raison });
    const p = prochaineDeclaration(d, MAINTENANT);
    const mois = (m: { annee: number; mois: number }) => `${m.annee}-${String(m.mois + 1).padStart(2, '0')}`;
    expect([jour(p.date), mois(p.periode.debut), mois(p.periode.fin)]).toEqual([date, debut, fin]);
  });

  it('month arithmetic stops at the last day of a shorter month', () => {
    expect(jour(ajouterMois(new Date(2026, 0, 31), 1))).toBe('2026-02-28');
    expect(jour(ajouterMois(new Date(2024, 7, 31), 6))).toBe('2025-02-28');
    expect(jour(ajouterMois(new Date(2026, 10, 30), 3))).toBe('2027-02-28');
  });

  it('choosing the rhythm of the letter, then going back to the worked-out one', () => {
    const choisi = choisirRythmeDeclaration({ nom: 'X' }, 'semestriel');
    expect(choisi).toEqual({ nom: 'X', rythmeDeclarationCourrier: 'semestriel' });
    expect(choisirRythmeDeclaration(choisi, null)).toEqual({ nom: 'X' });
  });

  it('the letter rhythm and the last declaration survive normalisation', () => {
    const d = dossier({ rythmeDeclarationCourrier: 'mensuel', derniereDeclaration: '2026-05-02' });
    expect(normaliser(JSON.parse(JSON.stringify(d))).profil).toMatchObject({
      rythmeDeclarationCourrier: 'mensuel', derniereDeclaration: '2026-05-02',
    });
  });
});

describe('the declaration in the calendar', () => {
  const item = (d: Dossier, maintenant = MAINTENANT, enPause = false) =>
    elementsCalendrier(d, enPause, maintenant).find((e) => e.id === ID_DECLARATION_RESSOURCES);

  it('is a CPAM item at the rhythm, with the months it covers', () => {
    const e = item(dossier({}, salaireExces))!;
    expect([e.origine, e.organisme, e.cle, e.jours]).toEqual(['officiel', 'cpam', 'cpam-ressources@2026-07-01', 16]);
    expect(e.titre).toEqual([{ cle: 'cal.declRessourcesT' }]);
    expect(e.info).toEqual([{ cle: 'cal.declRaisonSalaireReduction' }]);
    expect(e.declaration).toMatchObject({ rythme: 'mensuel', periode: { debut: { annee: 2026, mois: 5 }, fin: { annee: 2026, mois: 5 } } });
  });

  it('is not asked during a pause', () => {
    expect(item(dossier(), MAINTENANT, true)).toBeUndefined();
  });

  it('marked done, it is sent today and the next follows from it; "Rétablir" gives the old date back', () => {
    const d = dossier({ derniereDeclaration: '2025-11-20' }, salaireSansExces);
    const e = item(d)!;
    expect(e.jours).toBe(-26);
    const fait = { ...d, profil: marquerFait(d.profil, e, 'Déclaration de situation et de ressources', MAINTENANT) };
    expect(fait.profil.derniereDeclaration).toBe('2026-06-15');
    const suivante = item(fait)!;
    expect([jour(suivante.date), jour(suivante.declaration!.derniere)]).toEqual(['2026-12-15', '2026-06-15']);
    const retabli = retablirEcheance(fait.profil, e.cle);
    expect(retabli.derniereDeclaration).toBe('2025-11-20');
    expect(retabli.echeances).toEqual({});

    // A first declaration marked by mistake leaves no last date behind.
    const neuf = dossier({}, salaireSansExces);
    const premier = item(neuf)!;
    const marque = marquerFait(neuf.profil, premier, 'x', MAINTENANT);
    expect(Object.hasOwn(retablirEcheance(marque, premier.cle), 'derniereDeclaration')).toBe(false);
  });
});
