import { describe, expect, it } from 'vitest';
import {
  DUREE_HISTORIQUE_MS, elementsCalendrier, enregistrerRdv, historiqueCalendrier, liensCarte, marquerFait,
  normaliser, purgerCalendrier, retablirEcheance, saisieRdvVide, supprimerDeHistorique, supprimerRdv,
  texteDateLocale, type Dossier, type ElementCalendrier, type Organisme, type Profil,
} from './index';

/** Local noon, so that "now" never sits on a day boundary. */
const le = (a: number, m: number, j: number, h = 12, min = 0) => new Date(a, m - 1, j, h, min);
const jour = (d: Date) => texteDateLocale(d);

function dossier(profil: Profil = {}, journal: Dossier['journal'] = []): Dossier {
  return normaliser({ profil: { organismes: [], ...profil }, journal });
}

const liste = (d: Dossier, maintenant: Date, enPause = false) => elementsCalendrier(d, enPause, maintenant);
const trouver = (d: Dossier, id: string, maintenant: Date, enPause = false) =>
  liste(d, maintenant, enPause).find((e) => e.id === id);

describe('official items', () => {
  it.each([
    ['the day after the CPAM check', le(2026, 4, 1), '2027-03-31', 364],
    ['the day of the CPAM check, late in the evening', le(2026, 3, 31, 23, 30), '2026-03-31', 0],
    ['a day before it', le(2026, 3, 30, 0, 5), '2026-03-31', 1],
  ])('%s', (_cas, maintenant, date, jours) => {
    const e = trouver(dossier(), 'cpam-controle', maintenant)!;
    expect([jour(e.date), e.jours, e.cle]).toEqual([date, jours, `cpam-controle@${date}`]);
    expect(e.date.getHours()).toBe(0);
  });

  it('lists every organisation, whatever the sources, and the CPAM declaration only with an independent activity', () => {
    const ids = (d: Dossier) => liste(d, le(2026, 6, 1)).map((e) => e.id).sort();
    const communs = ['as-rdv', 'cpam-controle', 'cpam-ressources', 'cramif-maj', 'impots-declaration', 'urssaf-t'];
    expect(ids(dossier())).toEqual(communs);
    for (const d of [
      dossier({ pensionOrigine: 'independant' }),
      dossier({ srcIndep: true }),
      dossier({}, [{ sourceKey: 'activite', montantBrut: 100, annee: 2026, mois: 0 }]),
    ]) {
      expect(ids(d)).toEqual([...communs, 'cpam-decla'].sort());
    }
  });

  it('titles and explains each item through the table, with the organisation it belongs to', () => {
    const e = trouver(dossier(), 'impots-declaration', le(2026, 1, 10))!;
    expect(e).toMatchObject({
      origine: 'officiel', organisme: 'impots', titre: [{ cle: 'cal.impotsDeclaT' }],
      info: [{ cle: 'cal.impotsDeclaInfo' }],
    });
  });

  it.each([
    ['quarterly, early February', undefined, le(2026, 2, 1), 'urssaf-t', '2026-04-30'],
    ['quarterly, on a closing day', 'trim', le(2026, 7, 31), 'urssaf-t', '2026-07-31'],
    ['quarterly, after the last one of the year', 'trim', le(2026, 11, 1), 'urssaf-t', '2027-01-31'],
    ['monthly, in February', 'mens', le(2026, 2, 10), 'urssaf-m', '2026-02-28'],
    ['monthly, on the last day', 'mens', le(2026, 4, 30), 'urssaf-m', '2026-04-30'],
  ])('URSSAF %s', (_cas, urssafPeriode, maintenant, id, date) => {
    const urssaf = liste(dossier({ urssafPeriode }), maintenant).filter((e) => e.organisme === 'urssaf');
    expect(urssaf.map((e) => [e.id, jour(e.date)])).toEqual([[id, date]]);
  });

  it('while paused, the CPAM check becomes a check for an overpayment', () => {
    const e = trouver(dossier(), 'cpam-controle', le(2026, 2, 1), true)!;
    expect([e.titre, e.info]).toEqual([[{ cle: 'cal.pauseCpamT' }], [{ cle: 'cal.pauseCpamInfo' }]]);
  });
});

describe('payment checks', () => {
  const payeur = (o: Organisme): Organisme => ({ type: 'Employeur', payeur: true, ...o });
  const verif = (o: Organisme, maintenant: Date, enPause = false) =>
    liste(dossier({ organismes: [{ type: 'Mutuelle' }, payeur(o)] }), maintenant, enPause).filter((e) => e.origine === 'versement');

  it.each([
    ['a span 5–10 falls on its last day', { versDu: '5', versAu: '10' }, le(2026, 6, 7), '2026-06-10'],
    ['once the day has passed, next month', { versDu: '5', versAu: '10' }, le(2026, 6, 11), '2026-07-10'],
    ['day 31 falls on the 28th', { versAu: '31' }, le(2026, 1, 3), '2026-01-28'],
    ['day 0 is read as the 1st', { versAu: '0' }, le(2026, 1, 3), '2026-02-01'],
    ['only a start day', { versDu: '15' }, le(2026, 1, 3), '2026-01-15'],
    ['no day at all: the 1st', {}, le(2026, 12, 2), '2027-01-01'],
    ['an unreadable day: the 1st', { versAu: 'fin' }, le(2026, 12, 1), '2026-12-01'],
  ])('%s', (_cas, o, maintenant, date) => {
    const [e] = verif(o, maintenant);
    expect([e.id, jour(e.date)]).toEqual(['pay-1', date]);
  });

  it.each([
    ['both days, different', { nom: 'Atelier Nord', versDu: '5', versAu: '10' },
      ['Atelier Nord'], [{ cle: 'cal.verifiezReception' }, { cle: 'cal.verseEntre', valeurs: { a: '5', b: '10' } }, '.']],
    ['the same day on both sides', { nom: 'Atelier Nord', versDu: '10', versAu: '10' },
      ['Atelier Nord'], [{ cle: 'cal.verifiezReception' }, '.']],
    ['no name: the type', { versAu: '3' }, ['Employeur'], [{ cle: 'cal.verifiezReception' }, '.']],
    ['neither name nor type', { type: ' ', nom: '' }, [{ cle: 'cal.organisme' }], [{ cle: 'cal.verifiezReception' }, '.']],
  ])('title and information: %s', (_cas, o, nom, info) => {
    const [e] = verif(o, le(2026, 1, 3));
    expect(e.titre).toEqual([{ cle: 'cal.verifierVersement' }, ' — ', ...nom]);
    expect(e.info).toEqual(info);
  });

  it.each([
    ['CPAM / CRAMIF', true],
    ['cramif idf', true],
    ['Prévoyance', false],
  ])('while paused, a fund of type %s checks for an overpayment: %s', (type, trop) => {
    const [e] = verif({ type, nom: 'Caisse', versAu: '9' }, le(2026, 1, 3), true);
    expect(e.titre[0]).toEqual({ cle: trop ? 'cal.verifierTropPercu' : 'cal.verifierVersement' });
    expect(e.info).toEqual(trop ? [{ cle: 'cal.pauseVersInfo' }] : [{ cle: 'cal.verifiezReception' }, '.']);
    const [horsPause] = verif({ type, nom: 'Caisse', versAu: '9' }, le(2026, 1, 3));
    expect(horsPause.titre[0]).toEqual({ cle: 'cal.verifierVersement' });
  });

  it('ignores organisations that do not pay', () => {
    expect(verif({ payeur: false }, le(2026, 1, 3))).toEqual([]);
  });
});

describe('personal appointments', () => {
  const rdv = (r: Record<string, unknown>) => dossier({ rdvPerso: [{ id: 'rdv1', titre: 'Kiné', ...r }] });

  it.each([
    ['a one-off, ahead', { date: '2026-03-10' }, le(2026, 3, 1), '2026-03-10', 9],
    ['a one-off, past and never marked: still listed, overdue', { date: '2026-02-20' }, le(2026, 3, 1), '2026-02-20', -9],
    ['a recurrent one, later this year', { date: '2019-09-04', recurrent: true }, le(2026, 3, 1), '2026-09-04', 187],
    ['a recurrent one, already past this year', { date: '2019-02-04', recurrent: true }, le(2026, 3, 1), '2027-02-04', 340],
  ])('%s', (_cas, r, maintenant, date, jours) => {
    const [e] = liste(rdv(r), maintenant).filter((x) => x.origine === 'perso');
    expect([e.cle, jour(e.date), e.jours]).toEqual([`rdv1@${date}`, date, jours]);
  });

  it('keeps the record, the time and the note; an empty title reads as the default', () => {
    const [e] = liste(rdv({ titre: '  ', date: '2026-03-10', heure: '14:30', note: 'Ordonnance' }), le(2026, 3, 1));
    expect(e).toMatchObject({ titre: [{ cle: 'cal.rdvDefaut' }], info: ['Ordonnance'], heure: '14:30' });
    expect(e.rdv?.id).toBe('rdv1');
  });

  it.each([['no date', {}], ['an empty date', { date: '' }], ['an impossible day', { date: '2026-02-30' }], ['a month text', { date: '2026-03' }]])(
    'leaves out a record with %s',
    (_cas, r) => {
      expect(liste(rdv(r), le(2026, 3, 1)).filter((e) => e.origine === 'perso')).toEqual([]);
    },
  );
});

describe('order of the list', () => {
  it('sorts by date and, within a day, keeps appointments, payments, then official items', () => {
    const d = dossier({
      rdvPerso: [{ id: 'rdvB', titre: 'Bilan', date: '2026-05-25' }, { id: 'rdvA', titre: 'Avant', date: '2026-05-02' }],
      organismes: [{ type: 'Employeur', nom: 'Atelier', payeur: true, versAu: '25' }],
    });
    const ids = liste(d, le(2026, 5, 1)).map((e) => `${e.id}@${jour(e.date)}`);
    expect(ids.slice(0, 4)).toEqual(['rdvA@2026-05-02', 'rdvB@2026-05-25', 'pay-0@2026-05-25', 'impots-declaration@2026-05-25']);
    const dates = liste(d, le(2026, 5, 1)).map((e) => e.date.getTime());
    expect(dates).toEqual([...dates].sort((a, b) => a - b));
  });
});

describe('marking done, history and restore', () => {
  const avecProfil = (d: Dossier, profil: Profil): Dossier => ({ ...d, profil });
  const marquer = (d: Dossier, e: ElementCalendrier, titre: string, maintenant: Date) =>
    avecProfil(d, marquerFait(d.profil, e, titre, maintenant));

  it("this year's tax declaration marked done is hidden; next year's comes back by itself once the date has passed", () => {
    const d0 = dossier();
    const e = trouver(d0, 'impots-declaration', le(2026, 5, 20))!;
    const d1 = marquer(d0, e, 'Déclarer vos revenus aux impôts', le(2026, 5, 20));
    expect(trouver(d1, 'impots-declaration', le(2026, 5, 24))).toBeUndefined();
    expect(jour(trouver(d1, 'impots-declaration', le(2026, 5, 26))!.date)).toBe('2027-05-25');
  });

  it('writes the occurrence state field by field, keeping what it did not write', () => {
    const d0 = dossier({
      rdvPerso: [{ id: 'rdv7', titre: 'Kiné', date: '2026-03-10' }],
      echeances: { 'rdv7@2026-03-10': { rappel: true, champFutur: 1 } },
    });
    const e = trouver(d0, 'rdv7', le(2026, 3, 1))!;
    const maintenant = le(2026, 3, 2);
    const d1 = marquer(d0, e, 'Kiné', maintenant);
    expect(d1.profil.echeances!['rdv7@2026-03-10']).toEqual({
      rappel: true, champFutur: 1, fait: true, faitLe: maintenant.getTime(), t: 'Kiné',
      dISO: e.date.toISOString(), origine: 'perso', rvId: 'rdv7',
    });
    expect(d0.profil.echeances!['rdv7@2026-03-10']).toEqual({ rappel: true, champFutur: 1 });
  });

  it('an appointment marked done shows in the history, restoring brings it back, a payment check records no appointment', () => {
    const d0 = dossier({
      rdvPerso: [{ id: 'rdv7', titre: 'Kiné', date: '2026-03-10' }],
      organismes: [{ type: 'Employeur', nom: 'Atelier', payeur: true, versAu: '5' }],
    });
    const rdv = trouver(d0, 'rdv7', le(2026, 3, 1))!;
    const pay = trouver(d0, 'pay-0', le(2026, 3, 1))!;
    const d1 = marquer(marquer(d0, rdv, 'Kiné', le(2026, 3, 1, 9)), pay, 'Vérifier le versement — Atelier', le(2026, 3, 1, 10));
    expect(liste(d1, le(2026, 3, 1)).map((e) => e.id)).not.toContain('rdv7');
    expect(historiqueCalendrier(d1)).toEqual([
      { cle: 'pay-0@2026-03-05', titre: 'Vérifier le versement — Atelier', date: pay.date, faitLe: le(2026, 3, 1, 10).getTime(), origine: 'versement', rvId: null },
      { cle: 'rdv7@2026-03-10', titre: 'Kiné', date: rdv.date, faitLe: le(2026, 3, 1, 9).getTime(), origine: 'perso', rvId: 'rdv7' },
    ]);
    const d2 = avecProfil(d1, retablirEcheance(d1.profil, 'rdv7@2026-03-10'));
    expect(historiqueCalendrier(d2).map((h) => h.cle)).toEqual(['pay-0@2026-03-05']);
    expect(trouver(d2, 'rdv7', le(2026, 3, 1))).toBeDefined();
  });

  it('leaves out of the history marks not done, without title, or hidden; unknown marks sort last', () => {
    const d = dossier({
      echeances: {
        a: { fait: true, t: 'A', faitLe: 5 },
        b: { fait: false, t: 'B', faitLe: 9 },
        c: { fait: true, faitLe: 9 },
        d: { fait: true, t: 'D', faitLe: 9, histoOff: true },
        e: { fait: true, t: 'E', faitLe: null, dISO: 'pas une date' },
        f: { fait: true, t: 'F', faitLe: 7 },
        'cpam-controle': { rappel: true },
      },
    });
    const h = historiqueCalendrier(d);
    expect(h.map((x) => x.cle)).toEqual(['f', 'a', 'e']);
    expect(h[2].date).toBeNull();
  });

  it('deleting from the history removes an appointment with its mark, and only hides any other item', () => {
    const d0 = dossier({ rdvPerso: [{ id: 'rdv7', titre: 'Kiné', date: '2026-03-10' }, { id: 'rdv8', titre: 'Autre', date: '2026-04-01' }] });
    const d1 = marquer(d0, trouver(d0, 'rdv7', le(2026, 3, 1))!, 'Kiné', le(2026, 3, 1));
    const d2 = marquer(d1, trouver(d1, 'cpam-controle', le(2026, 3, 1))!, 'La CPAM va vérifier vos revenus', le(2026, 3, 1));
    const p3 = supprimerDeHistorique(supprimerDeHistorique(d2.profil, 'rdv7@2026-03-10'), 'cpam-controle@2026-03-31');
    expect(p3.rdvPerso!.map((r) => r.id)).toEqual(['rdv8']);
    expect(Object.keys(p3.echeances!)).toEqual(['cpam-controle@2026-03-31']);
    expect(p3.echeances!['cpam-controle@2026-03-31']).toMatchObject({ fait: true, histoOff: true });
    const d3 = avecProfil(d2, p3);
    expect(historiqueCalendrier(d3)).toEqual([]);
    expect(trouver(d3, 'cpam-controle', le(2026, 3, 2))).toBeUndefined();
  });
});

describe('purgerCalendrier', () => {
  const maintenant = le(2026, 6, 1);
  const il_y_a = (jours: number) => maintenant.getTime() - jours * 86_400_000;

  it('drops marks done more than 60 days ago with their one-off appointments; a recurrent one stays and comes back', () => {
    const d = dossier({
      rdvPerso: [
        { id: 'rdvUnique', titre: 'Expertise', date: '2026-03-20' },
        { id: 'rdvAnnuel', titre: 'Bilan annuel', date: '2025-03-25', recurrent: true },
        { id: 'rdvRecent', titre: 'Kiné', date: '2026-05-01' },
      ],
      echeances: {
        'rdvUnique@2026-03-20': { fait: true, faitLe: il_y_a(61), t: 'Expertise', rvId: 'rdvUnique' },
        'rdvAnnuel@2026-03-25': { fait: true, faitLe: il_y_a(61), t: 'Bilan annuel', rvId: 'rdvAnnuel' },
        'rdvRecent@2026-05-01': { fait: true, faitLe: il_y_a(59), t: 'Kiné', rvId: 'rdvRecent' },
        'cpam-controle@2026-03-31': { fait: true, faitLe: il_y_a(61), t: 'La CPAM va vérifier vos revenus', histoOff: true },
        'impots-declaration@2025-05-25': { fait: false, faitLe: null },
        'pay-0@2026-01-05': { fait: true, t: 'Versement' },
      },
    });
    const p = purgerCalendrier(d, maintenant).profil;
    expect(Object.keys(p.echeances!).sort()).toEqual(['impots-declaration@2025-05-25', 'pay-0@2026-01-05', 'rdvRecent@2026-05-01']);
    expect(p.rdvPerso!.map((r) => r.id)).toEqual(['rdvAnnuel', 'rdvRecent']);
    const annuel = trouver({ ...d, profil: p }, 'rdvAnnuel', maintenant)!;
    expect(jour(annuel.date)).toBe('2027-03-25');
  });

  it('gives back the very same case file when nothing expired, so opening the tab changes nothing', () => {
    const d = dossier({ echeances: { x: { fait: true, faitLe: maintenant.getTime() - DUREE_HISTORIQUE_MS, t: 'X' } } });
    expect(purgerCalendrier(d, maintenant)).toBe(d);
  });
});

describe('appointments from the form', () => {
  const maintenant = le(2026, 3, 1, 9, 15);
  const saisie = { ...saisieRdvVide(), titre: '  Kiné ', date: '2026-03-10', heure: '09:00', lieu: ' 3 rue Haute ', tel: ' 01 02 ', email: ' a@b.fr ', note: ' Ordonnance ' };

  it('adds a trimmed record with a time-based id, then merges an edit into it, keeping unknown fields', () => {
    const p1 = enregistrerRdv({ rdvPerso: [] }, saisie, null, maintenant);
    expect(p1.rdvPerso).toEqual([{
      id: `rdv${maintenant.getTime()}`, titre: 'Kiné', date: '2026-03-10', heure: '09:00', lieu: '3 rue Haute', tel: '01 02',
      email: 'a@b.fr', note: 'Ordonnance', recurrent: false,
    }]);
    const id = p1.rdvPerso![0].id!;
    const avecChamp = { rdvPerso: [{ ...p1.rdvPerso![0], couleur: 'bleu' }] };
    const p2 = enregistrerRdv(avecChamp, { ...saisie, titre: 'Kiné (2)', recurrent: true }, id, le(2026, 3, 2));
    expect(p2.rdvPerso).toEqual([{ ...avecChamp.rdvPerso[0], titre: 'Kiné (2)', recurrent: true }]);
    expect(supprimerRdv(p2, id).rdvPerso).toEqual([]);
  });

  it('saves an edited appointment deleted meanwhile as a new one rather than losing it', () => {
    const p = enregistrerRdv({}, saisie, 'rdvDisparu', maintenant);
    expect(p.rdvPerso!.map((r) => r.id)).toEqual([`rdv${maintenant.getTime()}`]);
  });
});

describe('liensCarte', () => {
  it('searches the place, URL-encoded, in each map service', () => {
    const l = liensCarte(" 12 rue de l'Église & Fils, Saint-Étienne ");
    const q = '12%20rue%20de%20l\'%C3%89glise%20%26%20Fils%2C%20Saint-%C3%89tienne';
    expect(l).toEqual({
      google: `https://www.google.com/maps/search/?api=1&query=${q}`,
      openStreetMap: `https://www.openstreetmap.org/search?query=${q}`,
      waze: `https://waze.com/ul?q=${q}&navigate=yes`,
    });
  });
});
