import { describe, expect, it } from 'vitest';
import { ICONES_DEMO, etatCourant, evaluerAnnee, evaluerEcriture, evaluerGlissant, normaliser } from './index';
import { MODELES_DEMO, construireDemo } from './demo';

const MAINTENANT = new Date(2026, 11, 14);
const demo = (k: number, maintenant = MAINTENANT) => construireDemo(k, maintenant);

describe('demonstration case files', () => {
  it('builds fifteen in-memory case files with no identity', () => {
    expect(MODELES_DEMO).toHaveLength(15);
    expect(ICONES_DEMO).toHaveLength(MODELES_DEMO.length); // one home-screen tile per template
    for (let k = 0; k < 15; k++) {
      const d = demo(k);
      expect(d).toMatchObject({ demo: true, demoIndex: k, schema: 5, proprietaire: null });
      expect(d.id).toBeUndefined();
      expect(d.libelle).toBeUndefined();
      expect(d.profil.refDossier).toBe(`DÉMO ${k + 1}`);
      expect(d.journal.map((e) => e.id)).toEqual(d.journal.map((_, i) => i + 1));
      expect(d.reglages.carte.dest).toBe('CPAM — rendez-vous de suivi');
      expect(d.depenses.modele.map((l) => l.montantDefaut)).toEqual([620, 95, 40, 70, 110, 300, 150, 0]);
      expect(normaliser(d)).toEqual(d);
      const [, annee, mois, jour] = /^(\d{4})-(\d{2})-(\d{2})$/.exec(String(d.profil.naissance))!.map(Number);
      expect(annee).toBeGreaterThanOrEqual(1960);
      expect(mois).toBeGreaterThanOrEqual(1);
      expect(mois).toBeLessThanOrEqual(12);
      expect(jour).toBeGreaterThanOrEqual(1);
      expect(jour).toBeLessThanOrEqual(27);
    }
    expect(() => construireDemo(15)).toThrow(RangeError);
  });

  it('generates the profile details from the name (Amel D., seed 497)', () => {
    const p = demo(0).profil;
    expect(p).toMatchObject({
      prenom: 'Amel', nom: 'D.', naissance: '1977-06-12', situationFam: 'Pacsé(e)',
      adresse: '29 rue des Lilas, 75012 Paris', tel: '06 62 77 18 48', email: 'amel.d@example.org', taux: '66 %',
      rqth: 'Oui — depuis 2023', dossierCRAMIF: '75-2020-1497', dossierMDPH: '75-2018-03', protection: 'Curatelle renforcée',
      employeur: 'Viredarez uz Idiri (démo)', poste: 'Poste aménagé (mi-temps thérapeutique)',
      situation: "Invalidité CAT 1 reconnue en 2020. Je reprends une activité salariée à temps partiel. J'ai une activité indépendante en parallèle. Je souhaite y voir clair sur ce que je peux cumuler sans dépasser mon plafond.",
      plafonds: [{ annee: 2026, smc: '22200', smab: '21000' }],
    });
    expect(p.contacts?.map((c) => c.id)).toEqual(['dc1', 'dc2']);
    expect(p.organismes?.map((o) => o.type)).toEqual(['CPAM / CRAMIF', 'Impôts', 'Assistante sociale']);
    expect(atob(String(p.organismes?.[0].logo).replace('data:image/svg+xml;base64,', ''))).toContain('>CP</text>');
    expect(demo(5).profil).toMatchObject({ taux: '90 %', employeur: '(ancien employeur)', poste: 'Sans activité (CAT 3)' });
  });

  it('estimates the missing nets and keeps the given ones', () => {
    const d0 = demo(0);
    expect(d0.journal[0]).toMatchObject({ sourceKey: 'pension', montantBrut: 525, montantNet: 488 });
    const d1 = demo(1);
    const net = (k: string) => d1.journal.filter((e) => e.sourceKey === k).map((e) => e.montantNet);
    expect(net('salaire')).toEqual([710, 710, 710]);
    expect(net('ijss')).toEqual([577]);
    expect(net('maintien')).toEqual([279]);
    expect(d1.journal.some((e) => 'montant' in e || 'net' in e)).toBe(false);
  });

  it('puts entries without a year in the current year, and dated ones in theirs', () => {
    const en2031 = new Date(2031, 6, 1);
    const d1 = demo(1, en2031);
    expect(d1.journal.every((e) => e.annee === undefined)).toBe(true);
    expect(etatCourant(d1.journal, d1.profil, en2031)).toMatchObject({ totalCompte: 5540, moisRemplis: 4 });
    const d0 = demo(0, en2031);
    expect(new Set(d0.journal.map((e) => e.annee))).toEqual(new Set([2025, 2026]));
  });

  it('keeps demonstration 0 near 88 % "vigilance" in both of its years', () => {
    const d = demo(0);
    for (const annee of [2025, 2026]) {
      const ev = evaluerAnnee(d.journal, d.profil, annee, MAINTENANT);
      expect(ev.totalCompte).toBe(19612.5);
      expect(ev.seuil).toBe(22200);
      expect(ev.pct).toBeCloseTo(88.34, 2);
      expect(ev.statut).toBe('vigilance');
      expect(ev.rows[4].compte).toBe(1600 + 6.25 * 4);
    }
  });

  it('puts demonstration 13 at 112.5 % with a reduction of 125 € a month, 96 % without the coefficient', () => {
    const d = demo(13);
    const ev = evaluerAnnee(d.journal, d.profil, 2026, MAINTENANT);
    expect(ev).toMatchObject({ totalCompte: 27000, pct: 112.5, statut: 'depassement', depassement: 3000, reduction: 125 });
    expect(ev.rows.every((r) => r.compte === 2250)).toBe(true);
    const sansCoef = evaluerAnnee(d.journal, { ...d.profil, pensionOrigine: 'independant' }, 2026, MAINTENANT);
    expect(sansCoef).toMatchObject({ totalCompte: 23040, pct: 96, statut: 'alerte' });
  });

  it('counts 1 452 € in the January of demonstration 3', () => {
    const d = demo(3);
    expect(evaluerAnnee(d.journal, d.profil, MAINTENANT.getFullYear(), MAINTENANT).rows[0].compte).toBe(1452);
  });

  it('leaves the January salary of demonstration 14 outside invalidity', () => {
    const d = demo(14);
    const janvier = d.journal.find((e) => e.mois === 0)!;
    expect(evaluerEcriture(janvier, d.profil, MAINTENANT)).toMatchObject({
      compte: false, comptePourCPAM: 0, horsInvalidite: true, horsPeriode: { debut: '', fin: null },
    });
    const ev = evaluerAnnee(d.journal, d.profil, 2026, MAINTENANT);
    expect(ev.rows[0]).toMatchObject({ compte: 0, poche: 1720 });
    expect(ev.totalCompte).toBe(2 * (480 + 900));
  });

  it('counts nothing during the pause of demonstration 12', () => {
    const d = demo(12);
    expect(d.journal.length).toBeGreaterThan(160);
    const ev = evaluerAnnee(d.journal, d.profil, 2025, MAINTENANT);
    expect(ev.rows.slice(3, 8).map((r) => r.compte)).toEqual([0, 0, 0, 0, 0]);
    expect(ev.rows.slice(3, 8).every((r) => r.poche > 0)).toBe(true);
    // The 2025 history row (20 800) applies to the seven months inside invalidity.
    expect(ev.parPeriode).toBe(true);
    expect(ev.periodes.map((p) => [p.moisDebut, p.moisFin, p.plafond])).toEqual([[0, 2, 5200], [8, 11, 6933.33]]);
    expect(ev.totalCompte).toBe(7 * (480 + 1100 * 0.66));
    expect(evaluerAnnee(d.journal, d.profil, 2020, MAINTENANT)).toMatchObject({ seuil: 18000, totalCompte: 12 * (480 + 700 * 0.66) });
    const g = evaluerGlissant(d.journal, d.profil, new Date(2025, 11, 1));
    expect(g.total).toBe(ev.totalCompte);
  });

  it('keeps the ASI of demonstration 11 in the net but out of the ceiling', () => {
    const d = demo(11);
    const ev = evaluerAnnee(d.journal, d.profil, 2026, MAINTENANT);
    expect(ev.parSource.asi).toEqual({ label: 'ASI (allocation supplémentaire)', compte: 0, poche: 12 * 220 });
    expect(ev.totalCompte).toBe(12 * 700);
  });

  it('gives independent copies on every opening', () => {
    const a = demo(4);
    const b = demo(4);
    expect(a).toEqual(b);
    expect(a.journal).not.toBe(b.journal);
    expect(a.profil.tropPercus).not.toBe(b.profil.tropPercus);
    (a.profil.organismes as object[]).push({});
    (a.journal[0] as Record<string, unknown>).montantBrut = 1;
    expect(demo(4)).toEqual(b);
  });
});
