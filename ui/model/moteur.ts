// Cumulation engine: from a journal and a profile, what the CPAM counts,
// against which ceiling, and what follows (status, projection, reduction).
//
// Choices this engine makes where the rule leaves room:
// - Months. Every month has a category from the situation periods (the
//   latest-starting period containing it). A month in a "Sans invalidité"
//   period, or outside every period (before the first one, in a gap, after
//   an ended last one), is outside invalidity: nothing of it is counted and
//   no ceiling applies to it. Without stored periods the profile is read as
//   one running period of its `cat` from the month of `dateReco` (from
//   always when that date is unknown).
// - Ceiling of a month, first that is known (> 0): the period's own `smc`
//   when the periods carry several different ceilings (`plafondsParPeriode`);
//   the profile's `smc` for the profile's `annee` (the figure the user keeps
//   up to date); the history row of that year; the period's own `smc`; the
//   profile's `smc`; the nearest history row (earlier years first). The SAMB
//   of a month follows the same order with `smab`.
// - Sub-periods. A year or a rolling window is cut into runs of months with
//   the same ceiling; each run gets ceiling × months ÷ 12. The ceiling of the
//   span (`seuil`) is the sum of those, so it equals the yearly ceiling when
//   it never changes. Months outside invalidity make no run: a pause or a
//   start mid-year lowers the span's ceiling and sets `parPeriode`.
// - With `parPeriode`, `pct` is the span's counted total over its summed
//   ceiling; `statut` is the worse of that percentage's status and of every
//   sub-period's; the excess is the sum of the sub-periods' own excesses
//   (each sub-period is judged against its own ceiling).
// - Projection of the current state: the counted total divided by the
//   months inside invalidity that have entries, times the months inside
//   invalidity of the year.
// - `courbe` runs from the earlier of the first entry's month and twelve
//   months before the current one (the chart's default thirteen months), to
//   the current month, or, when entries lie in the future (the simulation's
//   hypothetical ones), to eleven months after the last of them, so a
//   simulated income shows in every window that holds it. Entries more than
//   a hundred years away from today (mistyped years) are left out of it.
// - Estimators use the PASS and SMIC of the profile's `annee` (the current
//   year when it is not set) for the ceiling, and of the year of `dateReco`
//   (else that same year) for the first year's pension; years outside the
//   table take the nearest year.
// - `asi`, `asiPeriodes`, `saufAsi`, `rare` and `special` change nothing
//   here: they concern the ASI means test, not the CPAM ceiling. The ASI and
//   the `saufAsi` sources are never counted against the ceiling; the rare
//   life annuity counts like any counted source; the AAH never counts.
import {
  ABATTEMENTS, COULEURS_STATUT, COULEUR_STATUT_PAR_DEFAUT, ICONE_AUTRE, LABEL_AUTRE, PASS_SMIC,
  REGIME_PAR_DEFAUT, SOURCES_PAR_CLE, SOURCE_AUTRE, TAUX_CATEGORIE, type ReferenceAnnuelle,
} from './catalogue';
import { brutEcriture, nombreOuZero, parseNombre, recuEcriture } from './formats';
import { Calendrier, calendrierDe, indexMois, moisDeIndex, periodesLues } from './calendrier';
import { estObjet, tableau, texte } from './lecture';
import type {
  Activite, Ecriture, EstimationPension, EstimationPlafond, EtatCourant, EvaluationAnnee,
  EvaluationEcriture, EvaluationGlissante, Mensualite, NetDuMois, PensionAttendue, PeriodeEnVigueur,
  PeriodeSituation, PointCourbe, Profil, SousPeriodeAnnee, SousPeriodeGlissante, Statut, TotalSource,
} from './types';

export { plafondsParPeriode } from './calendrier';

const RANG_STATUT: Record<Statut, number> = { ok: 0, vigilance: 1, alerte: 2, depassement: 3 };

export function statutDe(pct: number): Statut {
  if (pct > 100) return 'depassement';
  if (pct > 90) return 'alerte';
  if (pct > 70) return 'vigilance';
  return 'ok';
}

function pire(a: Statut, b: Statut): Statut {
  return RANG_STATUT[b] > RANG_STATUT[a] ? b : a;
}

export function couleurStatut(statut: string): string {
  return (COULEURS_STATUT as Record<string, string>)[statut] ?? COULEUR_STATUT_PAR_DEFAUT;
}

/**
 * Rounds to the cent, halves away from zero. Arithmetic only (no text round
 * trip as in `arrondi`): it runs for every entry of every redraw; the tiny
 * nudge makes 1.005 round up like the decimal value it stands for.
 */
function centimes(n: number): number {
  const r = Math.round(Math.abs(n) * 100 + 1e-7) / 100;
  return n < 0 ? -r : r;
}
const pourcent = (cumul: number, plafond: number) => (plafond > 0 ? (cumul / plafond) * 100 : 0);
/** The CPAM takes back half of a yearly excess, spread over the twelve monthly payments. */
const reductionMensuelle = (depassementAnnuel: number) => centimes(depassementAnnuel / 12 / 2);

/** Month index of an entry; an entry without year belongs to the current year. NaN when it has no readable month. */
export function indexEcriture(e: Ecriture, anneeCourante: number): number {
  const mois = Number(e.mois);
  if (!Number.isInteger(mois) || mois < 0 || mois > 11) return NaN;
  const annee = e.annee == null || (e.annee as unknown) === '' ? anneeCourante : Number(e.annee);
  return Number.isInteger(annee) ? indexMois(annee, mois) : NaN;
}

function regimeDe(e: Ecriture, profil: Profil): string {
  if (typeof e.regime === 'string' && e.regime) return e.regime;
  const activite = tableau<Activite>(profil?.activites).find((a) => estObjet(a) && a.alias === e.activite);
  return (activite && typeof activite.regime === 'string' && activite.regime) || REGIME_PAR_DEFAUT;
}

/**
 * A pension granted for salaried work: non-salaried income then counts at
 * 125 %, and the CPAM judges each monthly payment on a sliding window of
 * salaried income. Salaried unless the profile says otherwise.
 */
export function pensionDOrigineSalariee(profil: Profil): boolean {
  return (profil?.pensionOrigine ?? 'salarie') === 'salarie';
}

/** What the entry counts against the ceiling, ignoring the month; unrounded, sums round once. */
function montantCompte(e: Ecriture, profil: Profil): number {
  const cle = e.sourceKey;
  let brut: number;
  if (cle === SOURCE_AUTRE) {
    if (e.autreCompte !== true) return 0;
    brut = brutEcriture(e);
  } else {
    const source = cle ? SOURCES_PAR_CLE[cle] : undefined;
    if (!source || !source.compte) return 0;
    brut = brutEcriture(e);
    if (source.base === 'ca') brut *= 1 - (ABATTEMENTS[regimeDe(e, profil)] ?? 0);
    if (source.coef && pensionDOrigineSalariee(profil)) brut *= 1.25;
  }
  return Number.isFinite(brut) ? brut : 0;
}

function estCompteSource(e: Ecriture): boolean {
  if (e.sourceKey === SOURCE_AUTRE) return e.autreCompte === true;
  return Boolean(e.sourceKey && SOURCES_PAR_CLE[e.sourceKey]?.compte);
}

function labelDe(e: Ecriture): string {
  const cle = texte(e.sourceKey);
  if (cle === SOURCE_AUTRE) return texte(e.autreLabel).trim() || LABEL_AUTRE;
  return SOURCES_PAR_CLE[cle]?.label ?? cle;
}

export function sourceComptee(sourceKey: string, _profil?: Profil): boolean {
  return Boolean(SOURCES_PAR_CLE[sourceKey]?.compte);
}

export function evaluerEcriture(e: Ecriture, profil: Profil, maintenant: Date = new Date()): EvaluationEcriture {
  const idx = indexEcriture(e, maintenant.getFullYear());
  const info = Number.isFinite(idx) ? calendrierDe(profil).info(idx) : undefined;
  const cle = texte(e.sourceKey);
  const resultat: EvaluationEcriture = {
    compte: estCompteSource(e),
    comptePourCPAM: 0,
    label: labelDe(e),
    icon: SOURCES_PAR_CLE[cle]?.icon ?? ICONE_AUTRE,
    horsInvalidite: Boolean(info?.horsInvalidite),
  };
  if (info?.horsInvalidite) {
    resultat.compte = false;
    resultat.horsPeriode = info.horsPeriode;
  } else if (resultat.compte) {
    resultat.comptePourCPAM = centimes(montantCompte(e, profil));
  }
  return resultat;
}

/** Runs of consecutive months with the same non-zero ceiling. */
function decouper(plafonds: readonly number[]): { debut: number; fin: number; plafond: number }[] {
  const runs: { debut: number; fin: number; plafond: number }[] = [];
  for (let i = 0; i < plafonds.length; i++) {
    const c = plafonds[i];
    if (c <= 0) continue;
    const dernier = runs[runs.length - 1];
    if (dernier && dernier.fin === i - 1 && dernier.plafond === c) dernier.fin = i;
    else runs.push({ debut: i, fin: i, plafond: c });
  }
  return runs;
}

interface Bilan {
  total: number;
  seuil: number;
  pct: number;
  statut: Statut;
  depassement: number;
  parPeriode: boolean;
  runs: { debut: number; fin: number; plafond: number; cumul: number; pct: number; statut: Statut }[];
}

/** Ceiling, percentage, status and excess of a span of months (year or window). */
function bilanDeSpan(plafonds: readonly number[], comptes: readonly number[]): Bilan {
  const total = centimes(comptes.reduce((s, c) => s + c, 0));
  const seuil = centimes(plafonds.reduce((s, c) => s + c, 0) / 12);
  const parPeriode = seuil > 0 && plafonds.some((c) => c !== plafonds[0]);
  const pct = pourcent(total, seuil);
  let statut: Statut = statutDe(pct);
  let depassement = seuil > 0 ? Math.max(0, centimes(total - seuil)) : 0;
  const runs: Bilan['runs'] = [];
  if (parPeriode) {
    depassement = 0;
    for (const r of decouper(plafonds)) {
      let cumul = 0;
      for (let i = r.debut; i <= r.fin; i++) cumul += comptes[i];
      cumul = centimes(cumul);
      const plafond = centimes((r.plafond * (r.fin - r.debut + 1)) / 12);
      const pctRun = pourcent(cumul, plafond);
      const statutRun = statutDe(pctRun);
      statut = pire(statut, statutRun);
      depassement += Math.max(0, cumul - plafond);
      runs.push({ ...r, cumul, plafond, pct: pctRun, statut: statutRun });
    }
    depassement = centimes(depassement);
  }
  return { total, seuil, pct, statut, depassement, parPeriode, runs };
}

interface SommesAnnee {
  comptes: number[];
  poches: number[];
  remplis: boolean[];
  parSource: Record<string, TotalSource>;
}

function sommerAnnee(journal: readonly Ecriture[], profil: Profil, annee: number, cal: Calendrier, anneeCourante: number): SommesAnnee {
  const comptes = new Array<number>(12).fill(0);
  const poches = new Array<number>(12).fill(0);
  const remplis = new Array<boolean>(12).fill(false);
  // Keys come from stored entries: no prototype, so "__proto__" is a key like any other.
  const parSource = Object.create(null) as Record<string, TotalSource>;
  const debut = indexMois(annee, 0);
  for (const e of journal) {
    if (!estObjet(e)) continue;
    const m = indexEcriture(e, anneeCourante) - debut;
    if (!(m >= 0 && m < 12)) continue;
    const compte = cal.info(debut + m).horsInvalidite ? 0 : montantCompte(e, profil);
    const poche = recuEcriture(e);
    comptes[m] += compte;
    poches[m] += poche;
    remplis[m] = true;
    const cle = texte(e.sourceKey);
    const total = (parSource[cle] ??= { label: labelDe(e), compte: 0, poche: 0 });
    total.compte += compte;
    total.poche += poche;
  }
  for (const t of Object.values(parSource)) {
    t.compte = centimes(t.compte);
    t.poche = centimes(t.poche);
  }
  return { comptes: comptes.map(centimes), poches: poches.map(centimes), remplis, parSource };
}

function evaluerAnneeAvec(journal: readonly Ecriture[], profil: Profil, annee: number, cal: Calendrier, anneeCourante: number) {
  const s = sommerAnnee(tableau<Ecriture>(journal), profil, annee, cal, anneeCourante);
  const plafonds = Array.from({ length: 12 }, (_, m) => cal.info(indexMois(annee, m)).plafond);
  const b = bilanDeSpan(plafonds, s.comptes);
  let cumul = 0;
  const rows = s.comptes.map((compte, mois) => {
    cumul += compte;
    return { mois, compte, poche: s.poches[mois], cumul: centimes(cumul) };
  });
  const totalCompte = centimes(cumul);
  const periodes: SousPeriodeAnnee[] = b.runs.map((r) => ({
    moisDebut: r.debut, moisFin: r.fin, plafond: r.plafond, cumul: r.cumul, pct: r.pct, statut: r.statut,
  }));
  const evaluation: EvaluationAnnee = {
    seuil: b.seuil,
    totalCompte,
    totalPoche: centimes(s.poches.reduce((x, y) => x + y, 0)),
    pct: b.pct,
    statut: b.statut,
    depassement: b.depassement,
    reduction: reductionMensuelle(b.depassement),
    parPeriode: b.parPeriode,
    periodes,
    rows,
    parSource: s.parSource,
  };
  return { evaluation, remplis: s.remplis };
}

export function evaluerAnnee(journal: readonly Ecriture[], profil: Profil, annee: number, maintenant: Date = new Date()): EvaluationAnnee {
  return evaluerAnneeAvec(journal, profil, annee, calendrierDe(profil), maintenant.getFullYear()).evaluation;
}

export function etatCourant(journal: readonly Ecriture[], profil: Profil, maintenant: Date = new Date()): EtatCourant {
  const annee = maintenant.getFullYear();
  const cal = calendrierDe(profil);
  const { evaluation: ev, remplis } = evaluerAnneeAvec(journal, profil, annee, cal, annee);
  // The year goes on at the pace of the months already filled (inside invalidity, where income is
  // counted): only the months still to come are added, on top of what is already counted. Past
  // months left empty are not filled in, and months of a pause add nothing.
  const moisCourant = maintenant.getMonth();
  let remplisEnInvalidite = 0;
  let aVenir = 0;
  let premiersMois = true;
  let trouA = false;
  for (let m = 0; m < 12; m++) {
    if (cal.info(indexMois(annee, m)).horsInvalidite) continue;
    if (remplis[m]) {
      remplisEnInvalidite++;
      if (trouA) premiersMois = false;
    } else {
      trouA = true;
      if (m >= moisCourant) aVenir++;
    }
  }
  const rythme = remplisEnInvalidite > 0 ? centimes(ev.totalCompte / remplisEnInvalidite) : 0;
  const projete = remplisEnInvalidite > 0 ? centimes(ev.totalCompte + (ev.totalCompte / remplisEnInvalidite) * aVenir) : 0;
  const pctProj = pourcent(projete, ev.seuil);
  const depProjete = ev.seuil > 0 ? Math.max(0, centimes(projete - ev.seuil)) : 0;
  return {
    seuil: ev.seuil,
    totalCompte: ev.totalCompte,
    totalPoche: ev.totalPoche,
    pct: ev.pct,
    statut: ev.statut,
    moisRemplis: remplis.filter(Boolean).length,
    rythme,
    moisRythme: remplisEnInvalidite,
    premiersMois: remplisEnInvalidite > 0 && premiersMois,
    projete,
    pctProj,
    statutProj: statutDe(pctProj),
    depProjete,
    reduction: reductionMensuelle(depProjete),
  };
}

/** The rolling curve covers entries at most this many years from today. */
const ECART_ANNEES_COURBE = 100;

/** Month index of every entry (NaN for an unreadable one), in journal order. */
function indexesDesEcritures(entrees: readonly Ecriture[], anneeCourante: number): Float64Array {
  const indexes = new Float64Array(entrees.length);
  for (let i = 0; i < entrees.length; i++) {
    const e = entrees[i];
    indexes[i] = estObjet(e) ? indexEcriture(e, anneeCourante) : NaN;
  }
  return indexes;
}

/**
 * Yearly ceiling and counted amount of each month of the span starting at
 * month index `origine`: the one place the rolling figures read the journal,
 * so a window ending today and a window the CPAM reads for a later payment
 * always agree.
 */
function moisDuSpan(entrees: readonly Ecriture[], indexes: Float64Array, profil: Profil, origine: number, longueur: number) {
  const cal = calendrierDe(profil);
  const plafonds = new Float64Array(longueur);
  const hors = new Uint8Array(longueur);
  for (let k = 0; k < longueur; k++) {
    const info = cal.info(origine + k);
    plafonds[k] = info.plafond;
    hors[k] = info.horsInvalidite ? 1 : 0;
  }
  const comptes = new Float64Array(longueur);
  for (let i = 0; i < entrees.length; i++) {
    const k = indexes[i] - origine;
    if (!(k >= 0 && k < longueur) || hors[k]) continue;
    comptes[k] += montantCompte(entrees[i], profil);
  }
  return { plafonds, comptes };
}

/** Ceiling, percentage, status and excess of the twelve months of a span starting at `k0`. */
function bilanDouzeMois(plafonds: Float64Array, comptes: Float64Array, k0: number): Bilan {
  return bilanDeSpan(Array.from(plafonds.subarray(k0, k0 + 12)), Array.from(comptes.subarray(k0, k0 + 12)));
}

export function evaluerGlissant(journal: readonly Ecriture[], profil: Profil, maintenant: Date = new Date()): EvaluationGlissante {
  const anneeCourante = maintenant.getFullYear();
  const finIdx = indexMois(anneeCourante, maintenant.getMonth());
  const entrees = tableau<Ecriture>(journal);
  const indexes = indexesDesEcritures(entrees, anneeCourante);
  let premier = Infinity;
  let dernier = -Infinity;
  // A mistyped year (1 or 9999) must not stretch the curve over millennia.
  const bornes = [finIdx - 12 * ECART_ANNEES_COURBE, finIdx + 12 * ECART_ANNEES_COURBE];
  for (let i = 0; i < indexes.length; i++) {
    if (indexes[i] < bornes[0] || indexes[i] > bornes[1]) indexes[i] = NaN;
    if (indexes[i] < premier) premier = indexes[i];
    if (indexes[i] > dernier) dernier = indexes[i];
  }
  const debutCourbe = Math.min(premier, finIdx - 12);
  const finCourbe = dernier > finIdx ? dernier + 11 : finIdx;
  // Month arrays start eleven months before the curve so every window is full.
  const origine = debutCourbe - 11;
  const longueur = finCourbe - origine + 1;
  const { plafonds, comptes } = moisDuSpan(entrees, indexes, profil, origine, longueur);
  const cumulComptes = new Float64Array(longueur + 1);
  const cumulPlafonds = new Float64Array(longueur + 1);
  for (let k = 0; k < longueur; k++) {
    cumulComptes[k + 1] = cumulComptes[k] + comptes[k];
    cumulPlafonds[k + 1] = cumulPlafonds[k] + plafonds[k];
  }
  const courbe: PointCourbe[] = [];
  for (let f = debutCourbe; f <= finCourbe; f++) {
    const k = f - origine + 1;
    const total = centimes(cumulComptes[k] - cumulComptes[k - 12]);
    const seuilAn = centimes((cumulPlafonds[k] - cumulPlafonds[k - 12]) / 12);
    courbe.push({ finIdx: f, total, seuilAn, pct: pourcent(total, seuilAn) });
  }
  const b = bilanDouzeMois(plafonds, comptes, finIdx - 11 - origine);
  const periodes: SousPeriodeGlissante[] = b.runs.map((r) => ({
    debutIdx: finIdx - 11 + r.debut, finIdx: finIdx - 11 + r.fin, plafond: r.plafond, cumul: r.cumul, pct: r.pct, statut: r.statut,
  }));
  const point = courbe[finIdx - debutCourbe];
  return {
    finIdx,
    total: point.total,
    seuil: b.seuil,
    pct: b.pct,
    statut: b.statut,
    depassement: b.depassement,
    reduction: reductionMensuelle(b.depassement),
    parPeriode: b.parPeriode,
    periodes,
    courbe,
  };
}

/**
 * The next `n` monthly payments, from next month's on, as the CPAM computes
 * them for salaried income: each is judged on the twelve months running from
 * the 13th to the 2nd month before it, with the same counting, pauses and
 * ceilings as the rolling evaluation, and reduced by half that window's
 * excess spread over twelve payments. Hypothetical entries count like stored
 * ones. A pension of independent origin is judged on other figures, so none
 * is given for it.
 */
export function mensualitesAVenir(journal: readonly Ecriture[], profil: Profil, maintenant: Date = new Date(), n = 3): Mensualite[] {
  const nombre = Number.isFinite(n) ? Math.max(0, Math.floor(n)) : 0;
  if (nombre === 0 || !pensionDOrigineSalariee(profil)) return [];
  const anneeCourante = maintenant.getFullYear();
  const premier = indexMois(anneeCourante, maintenant.getMonth()) + 1;
  const origine = premier - 13;
  const entrees = tableau<Ecriture>(journal);
  const { plafonds, comptes } = moisDuSpan(entrees, indexesDesEcritures(entrees, anneeCourante), profil, origine, nombre + 11);
  const pensionProfil = Math.max(0, nombreOuZero(profil?.pensionMensuelle));
  const cal = calendrierDe(profil);
  return Array.from({ length: nombre }, (_, j) => {
    const b = bilanDouzeMois(plafonds, comptes, j);
    const reduction = reductionMensuelle(b.depassement);
    // No pension is paid for a month outside invalidity, whatever the window holds.
    const versee = !cal.info(premier + j).horsInvalidite;
    return {
      ...moisDeIndex(premier + j),
      debut: moisDeIndex(origine + j),
      fin: moisDeIndex(origine + j + 11),
      total: b.total,
      seuil: b.seuil,
      depassement: b.depassement,
      reduction,
      pension: versee ? Math.max(0, centimes(pensionProfil - reduction)) : 0,
    };
  });
}

export function moisNet(journal: readonly Ecriture[], _profil: Profil, annee: number, mois: number, maintenant: Date = new Date()): NetDuMois {
  const anneeCourante = maintenant.getFullYear();
  const cible = indexMois(annee, mois);
  const debut = indexMois(annee, 0);
  let duMois = 0;
  let deLAnnee = 0;
  for (const e of tableau<Ecriture>(journal)) {
    if (!estObjet(e)) continue;
    const idx = indexEcriture(e, anneeCourante);
    if (!(idx >= debut && idx < debut + 12)) continue;
    const recu = recuEcriture(e);
    deLAnnee += recu;
    if (idx === cible) duMois += recu;
  }
  return { moisNet: centimes(duMois), annNet: centimes(deLAnnee) };
}

function tauxCategorie(cat: string | undefined): number {
  return (cat && TAUX_CATEGORIE[cat]) || 0;
}

export function pensionAttendue(profil: Profil, annee: number, maintenant: Date = new Date()): PensionAttendue {
  const cal = calendrierDe(profil);
  let annuel = 0;
  const categories = new Set<string>();
  for (let m = 0; m < 12; m++) {
    const info = cal.info(indexMois(annee, m));
    if (info.cat) categories.add(info.cat);
    if (!info.horsInvalidite) annuel += (tauxCategorie(info.cat) * info.smab) / 12;
  }
  const anneeCourante = maintenant.getFullYear();
  const moisRef = annee === anneeCourante ? maintenant.getMonth() : annee < anneeCourante ? 11 : 0;
  const ref = cal.info(indexMois(annee, moisRef));
  const mens = ref.horsInvalidite ? 0 : centimes((tauxCategorie(ref.cat) * ref.smab) / 12);
  return { annuel: centimes(annuel), mensActuel: mens > 0 ? mens : null, multiCat: categories.size > 1 };
}

/** PASS and SMIC of a year; years outside the table take the nearest one. */
export function referenceAnnuelle(annee: number): ReferenceAnnuelle {
  const premiere = PASS_SMIC[0];
  const derniere = PASS_SMIC[PASS_SMIC.length - 1];
  if (!Number.isFinite(annee) || annee >= derniere.annee) return derniere;
  if (annee <= premiere.annee) return premiere;
  return PASS_SMIC.find((r) => r.annee === Math.trunc(annee)) ?? derniere;
}

/** The year the profile's ceiling belongs to; the current year when it is not a positive number. */
export function anneeDuPlafond(profil: Profil, maintenant: Date = new Date()): number {
  const annee = Math.trunc(parseNombre(profil?.annee));
  return Number.isFinite(annee) && annee > 0 ? annee : maintenant.getFullYear();
}

export function estimerPlafond(profil: Profil, salaire: string, maintenant: Date = new Date()): EstimationPlafond {
  const ref = referenceAnnuelle(anneeDuPlafond(profil, maintenant));
  const smicAn = centimes(ref.smicMensuel * 12);
  const plafondHaut = centimes(ref.pass * 1.5);
  const n = parseNombre(salaire);
  const est = Number.isFinite(n) && n > 0 ? centimes(Math.min(plafondHaut, Math.max(smicAn, n))) : 0;
  return { est, smicAn, plafondHaut };
}

export function estimerPension(profil: Profil, samb: string, maintenant: Date = new Date()): EstimationPension {
  const anneeReco = /^(\d{4})/.exec(texte(profil?.dateReco));
  const ref = referenceAnnuelle(anneeReco ? Number(anneeReco[1]) : anneeDuPlafond(profil, maintenant));
  const taux = tauxCategorie(texte(profil?.cat) || 'CAT 1');
  const n = parseNombre(samb);
  const mens = Number.isFinite(n) && n > 0 ? centimes((Math.min(n, ref.pass) * taux) / 12) : 0;
  return { mens, taux, pass: ref.pass };
}

/** The period containing the current month, else the latest-starting one. */
export function periodeEnVigueur(periodes: readonly PeriodeSituation[], profil: Profil, maintenant: Date = new Date()): PeriodeEnVigueur {
  const lues = periodesLues({ situationPeriodes: tableau<PeriodeSituation>(periodes) as PeriodeSituation[] });
  const courant = indexMois(maintenant.getFullYear(), maintenant.getMonth());
  let choisie = undefined as (typeof lues)[number] | undefined;
  for (const p of lues) {
    if (p.debutIdx <= courant && courant <= p.finIdx && (!choisie || p.debutIdx >= choisie.debutIdx)) choisie = p;
  }
  if (!choisie) for (const p of lues) if (!choisie || p.debutIdx >= choisie.debutIdx) choisie = p;
  const smcProfil = texte(profil?.smc);
  const smabProfil = texte(profil?.smab);
  if (!choisie) return { cat: texte(profil?.cat) || 'CAT 1', smc: smcProfil, smab: smabProfil };
  const s = choisie.source;
  return {
    cat: choisie.cat,
    smc: texte(s.smc).trim() ? texte(s.smc) : smcProfil,
    smab: texte(s.smab).trim() ? texte(s.smab) : smabProfil,
  };
}

export function horsInvalidite(profil: Profil, annee: number, mois: number): boolean {
  return calendrierDe(profil).info(indexMois(annee, mois)).horsInvalidite;
}

export function categorieDuMois(profil: Profil, annee: number, mois: number): string | undefined {
  return calendrierDe(profil).info(indexMois(annee, mois)).cat;
}

