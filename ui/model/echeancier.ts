// What is coming for the followed person: the yearly steps with the
// administrations, a reminder for each expected payment and the person's own
// appointments, with the marks of what was done and their short history.
//
// Everything is computed from the case file and "now" on each call; nothing is
// scheduled. Dates are local: "today" is local midnight, and an occurrence is
// named by its local day, so a yearly item gets a new key each year and
// marking one year done never hides the next.
//
// Texts are returned as pieces (translation keys with their values, or the
// person's own words) so that the screen draws them in the interface language.
import { SITE_IMPOTS } from './catalogue';
import { dateLocaleDeTexte, texteDateLocale } from './formats';
import { nouvelIdRdv } from './ids';
import { declarationEnvoyee, noterDerniereDeclaration, prochaineDeclaration, type ProchaineDeclaration, type RaisonRythme } from './declarationCpam';
import { estObjet, estVide, tableau, texte } from './lecture';
import type { Dossier, MarqueEcheance, Organisme, Profil, RdvPerso } from './types';

export type OrigineCalendrier = 'perso' | 'versement' | 'officiel';
export type IdOrganismeCalendrier = 'cpam' | 'impots' | 'cramif' | 'urssaf' | 'assistante';

/** A text of the calendar table, filled with its values by the screen. */
export interface TexteTraduit {
  cle: `cal.${string}`;
  valeurs?: Readonly<Record<string, string>>;
}

/** One piece of a displayed text: a table text, or words written as they are. */
export type Morceau = string | TexteTraduit;
export type Texte = readonly Morceau[];

export interface ElementCalendrier {
  /** Appointment id, "pay-" + position of the paying organisation, or the official item's id. */
  id: string;
  /** Occurrence key: id, "@" and the occurrence's local day. */
  cle: string;
  /** Local midnight of the occurrence. */
  date: Date;
  titre: Texte;
  info: Texte;
  origine: OrigineCalendrier;
  /** Whole days from today to the date; 0 or less reads "today". */
  jours: number;
  /** Time of an appointment, empty otherwise. */
  heure: string;
  /** The appointment record, for a personal item. */
  rdv?: RdvPerso;
  /** The organisation, for an official item. */
  organisme?: IdOrganismeCalendrier;
  /** For the resources declaration: its rhythm, the months it covers and the last one sent. */
  declaration?: ProchaineDeclaration;
}

export interface ElementHistorique {
  cle: string;
  /** The title as it read when the item was marked. */
  titre: string;
  /** The occurrence's date, null when the stored one is unreadable. */
  date: Date | null;
  faitLe: number | null;
  origine: string;
  /** The appointment the mark belongs to, if any. */
  rvId: string | null;
}

export interface OrganismeCalendrier {
  id: IdOrganismeCalendrier;
  nom: TexteTraduit;
  icone: string;
  explication: TexteTraduit;
  note?: TexteTraduit;
  lien?: { libelle: TexteTraduit; url: string };
}

export const COULEURS_ORIGINE: Readonly<Record<OrigineCalendrier, string>> = {
  perso: '#5856d6',
  versement: '#10b981',
  officiel: '#0071e3',
};

export const SITE_AMELI = 'https://www.ameli.fr';
export const SITE_URSSAF_INDEPENDANTS = 'https://www.autoentrepreneur.urssaf.fr';

/** Every organisation is listed, whatever the person's sources, in this order. */
export const ORGANISMES_CALENDRIER: readonly OrganismeCalendrier[] = [
  {
    id: 'cpam', nom: { cle: 'cal.cpamNom' }, icone: '🏥', explication: { cle: 'cal.cpamExpl' },
    lien: { libelle: { cle: 'cal.ouvrirAmeli' }, url: SITE_AMELI },
  },
  {
    id: 'impots', nom: { cle: 'cal.impotsNom' }, icone: '🧾', explication: { cle: 'cal.impotsExpl' },
    note: { cle: 'cal.impotsNote' }, lien: { libelle: { cle: 'cal.ouvrirImpots' }, url: SITE_IMPOTS },
  },
  {
    id: 'cramif', nom: { cle: 'cal.cramifNom' }, icone: '📋', explication: { cle: 'cal.cramifExpl' },
    note: { cle: 'cal.cramifNote' }, lien: { libelle: { cle: 'cal.ouvrirAmeli' }, url: SITE_AMELI },
  },
  {
    id: 'urssaf', nom: { cle: 'cal.urssafNom' }, icone: '💼', explication: { cle: 'cal.urssafExpl' },
    lien: { libelle: { cle: 'cal.ouvrirUrssaf' }, url: SITE_URSSAF_INDEPENDANTS },
  },
  { id: 'assistante', nom: { cle: 'cal.assistanteNom' }, icone: '🤝', explication: { cle: 'cal.assistanteExpl' } },
];

const ORGANISMES_PAR_ID = new Map(ORGANISMES_CALENDRIER.map((o) => [o.id, o]));

export function organismeCalendrier(id: IdOrganismeCalendrier): OrganismeCalendrier {
  return ORGANISMES_PAR_ID.get(id)!;
}

interface DateOfficielle {
  id: string;
  organisme: IdOrganismeCalendrier;
  /** 1–12. */
  mois: number;
  jour: number;
  titre: TexteTraduit;
  info: TexteTraduit;
  /** Only for a person with an independent activity. */
  independant?: boolean;
}

/** The yearly steps on fixed days, in the order of their organisations. */
const DATES_OFFICIELLES: readonly DateOfficielle[] = [
  { id: 'cpam-controle', organisme: 'cpam', mois: 3, jour: 31, titre: { cle: 'cal.cpamControleT' }, info: { cle: 'cal.cpamControleInfo' } },
  {
    id: 'cpam-decla', organisme: 'cpam', mois: 1, jour: 31, titre: { cle: 'cal.cpamDeclaT' }, info: { cle: 'cal.cpamDeclaInfo' },
    independant: true,
  },
  { id: 'impots-declaration', organisme: 'impots', mois: 5, jour: 25, titre: { cle: 'cal.impotsDeclaT' }, info: { cle: 'cal.impotsDeclaInfo' } },
  { id: 'cramif-maj', organisme: 'cramif', mois: 9, jour: 30, titre: { cle: 'cal.cramifMajT' }, info: { cle: 'cal.cramifMajInfo' } },
  { id: 'as-rdv', organisme: 'assistante', mois: 6, jour: 15, titre: { cle: 'cal.asRdvT' }, info: { cle: 'cal.asRdvInfo' } },
];

/** Quarterly URSSAF declarations close on these days (month 1–12, day). */
const ECHEANCES_URSSAF_TRIMESTRE: ReadonlyArray<readonly [number, number]> = [[1, 31], [4, 30], [7, 31], [10, 31]];

const JOUR_MS = 86_400_000;

/** Marks of done items are kept this long in the history, then purged. */
export const DUREE_HISTORIQUE_MS = 60 * JOUR_MS;

function minuitLocal(d: Date): Date {
  return new Date(d.getFullYear(), d.getMonth(), d.getDate());
}

/** That day of this year, or of next year once it has passed. */
function prochaineDateAnnuelle(mois: number, jour: number, aujourdhui: Date): Date {
  const cetteAnnee = new Date(aujourdhui.getFullYear(), mois - 1, jour);
  return cetteAnnee < aujourdhui ? new Date(aujourdhui.getFullYear() + 1, mois - 1, jour) : cetteAnnee;
}

/** A day of the month, clamped to 1–28 so that it exists every month: this month's, or next month's once passed. */
function prochainJourDuMois(valeur: unknown, aujourdhui: Date): Date {
  const lu = Number.parseInt(texte(valeur).trim(), 10);
  const jour = Math.min(28, Math.max(1, Number.isNaN(lu) ? 1 : lu));
  const ceMois = new Date(aujourdhui.getFullYear(), aujourdhui.getMonth(), jour);
  return ceMois < aujourdhui ? new Date(aujourdhui.getFullYear(), aujourdhui.getMonth() + 1, jour) : ceMois;
}

export function cleOccurrence(id: string, date: Date): string {
  return `${id}@${texteDateLocale(date)}`;
}

/** The marks of a profile, as a table that stored keys such as "constructor" cannot fool. */
function marquesDe(profil: Profil | undefined): Record<string, MarqueEcheance> {
  return estObjet(profil?.echeances) ? (profil.echeances as Record<string, MarqueEcheance>) : {};
}

function marque(marques: Record<string, MarqueEcheance>, cle: string): MarqueEcheance | undefined {
  const m = Object.hasOwn(marques, cle) ? marques[cle] : undefined;
  return estObjet(m) ? m : undefined;
}

export function aUneActiviteIndependante(dossier: Pick<Dossier, 'profil' | 'journal'>): boolean {
  const p = dossier.profil ?? {};
  return (
    p.pensionOrigine === 'independant' ||
    p.srcIndep === true ||
    tableau<unknown>(dossier.journal).some((e) => estObjet(e) && e.sourceKey === 'activite')
  );
}

function element(
  id: string, date: Date, aujourdhui: Date, origine: OrigineCalendrier, titre: Texte, info: Texte,
  extra: Partial<ElementCalendrier> = {},
): ElementCalendrier {
  return {
    id, cle: cleOccurrence(id, date), date, titre, info, origine,
    jours: Math.round((date.getTime() - aujourdhui.getTime()) / JOUR_MS),
    heure: '',
    ...extra,
  };
}

function elementsPerso(profil: Profil, aujourdhui: Date): ElementCalendrier[] {
  const sortie: ElementCalendrier[] = [];
  for (const r of tableau<unknown>(profil.rdvPerso)) {
    if (!estObjet(r)) continue;
    const rdv = r as RdvPerso;
    const propre = dateLocaleDeTexte(rdv.date);
    if (!propre) continue;
    const date = rdv.recurrent === true ? prochaineDateAnnuelle(propre.getMonth() + 1, propre.getDate(), aujourdhui) : propre;
    const titre = texte(rdv.titre).trim();
    const note = texte(rdv.note);
    sortie.push(
      element(texte(rdv.id), date, aujourdhui, 'perso', [titre || { cle: 'cal.rdvDefaut' }], note ? [note] : [], {
        heure: texte(rdv.heure).trim(),
        rdv,
      }),
    );
  }
  return sortie;
}

/** A paused fund should not be paying: its check becomes a check for an overpayment. */
function estCaisseInvalidite(o: Organisme): boolean {
  return /cpam|cramif/i.test(texte(o.type));
}

function elementsVersement(profil: Profil, enPause: boolean, aujourdhui: Date): ElementCalendrier[] {
  const sortie: ElementCalendrier[] = [];
  tableau<unknown>(profil.organismes).forEach((o, i) => {
    if (!estObjet(o) || o.payeur !== true) return;
    const org = o as Organisme;
    const du = texte(org.versDu).trim();
    const au = texte(org.versAu).trim();
    const date = prochainJourDuMois(au || du || 1, aujourdhui);
    const nom = texte(org.nom).trim() || texte(org.type).trim();
    const trop = enPause && estCaisseInvalidite(org);
    const titre: Morceau[] = [
      { cle: trop ? 'cal.verifierTropPercu' : 'cal.verifierVersement' }, ' — ', nom || { cle: 'cal.organisme' },
    ];
    const info: Morceau[] = trop
      ? [{ cle: 'cal.pauseVersInfo' }]
      : [{ cle: 'cal.verifiezReception' }, ...(du && au && du !== au ? [{ cle: 'cal.verseEntre' as const, valeurs: { a: du, b: au } }] : []), '.'];
    sortie.push(element(`pay-${i}`, date, aujourdhui, 'versement', titre, info));
  });
  return sortie;
}

function elementUrssaf(profil: Profil, aujourdhui: Date): ElementCalendrier {
  if (profil.urssafPeriode === 'mens') {
    // The last day of the current month is never before today.
    const fin = new Date(aujourdhui.getFullYear(), aujourdhui.getMonth() + 1, 0);
    return element('urssaf-m', fin, aujourdhui, 'officiel', [{ cle: 'cal.urssafMensT' }], [{ cle: 'cal.urssafMensInfo' }], {
      organisme: 'urssaf',
    });
  }
  let date = prochaineDateAnnuelle(...ECHEANCES_URSSAF_TRIMESTRE[0], aujourdhui);
  for (const [m, j] of ECHEANCES_URSSAF_TRIMESTRE.slice(1)) {
    const d = prochaineDateAnnuelle(m, j, aujourdhui);
    if (d < date) date = d;
  }
  return element('urssaf-t', date, aujourdhui, 'officiel', [{ cle: 'cal.urssafTrimT' }], [{ cle: 'cal.urssafTrimInfo' }], {
    organisme: 'urssaf',
  });
}

/** Id of the CPAM's declaration of situation and resources. */
export const ID_DECLARATION_RESSOURCES = 'cpam-ressources';

const RAISONS_DECLARATION: Readonly<Record<RaisonRythme, `cal.${string}`>> = {
  courrier: 'cal.declRaisonCourrier',
  debut: 'cal.declRaisonDebut',
  asi: 'cal.declRaisonAsi',
  'salaire-reduction': 'cal.declRaisonSalaireReduction',
  'activite-sans-reduction': 'cal.declRaisonSansReduction',
  'independant-seul': 'cal.declRaisonIndependant',
  'sans-activite': 'cal.declRaisonSansActivite',
};

/**
 * The declaration of situation and resources, at the person's rhythm. A late
 * one keeps its date (and reads "today") rather than moving on: a missed
 * declaration interrupts the pension. None is asked during a pause, when no
 * pension is paid.
 */
function elementDeclaration(dossier: Dossier, aujourdhui: Date): ElementCalendrier {
  const declaration = prochaineDeclaration(dossier, aujourdhui);
  return element(
    ID_DECLARATION_RESSOURCES, declaration.date, aujourdhui, 'officiel',
    [{ cle: 'cal.declRessourcesT' }], [{ cle: RAISONS_DECLARATION[declaration.raison] }],
    { organisme: 'cpam', declaration },
  );
}

function elementsOfficiels(dossier: Dossier, enPause: boolean, aujourdhui: Date): ElementCalendrier[] {
  const profil = dossier.profil ?? {};
  const independant = aUneActiviteIndependante(dossier);
  const sortie: ElementCalendrier[] = [];
  for (const org of ORGANISMES_CALENDRIER) {
    if (org.id === 'cpam' && !enPause) sortie.push(elementDeclaration(dossier, aujourdhui));
    if (org.id === 'urssaf') sortie.push(elementUrssaf(profil, aujourdhui));
    for (const d of DATES_OFFICIELLES) {
      if (d.organisme !== org.id || (d.independant && !independant)) continue;
      const pauseCpam = enPause && d.id === 'cpam-controle';
      sortie.push(
        element(
          d.id, prochaineDateAnnuelle(d.mois, d.jour, aujourdhui), aujourdhui, 'officiel',
          [pauseCpam ? { cle: 'cal.pauseCpamT' } : d.titre], [pauseCpam ? { cle: 'cal.pauseCpamInfo' } : d.info],
          { organisme: d.organisme },
        ),
      );
    }
  }
  return sortie;
}

/**
 * The upcoming items, earliest first: appointments, then payment checks, then
 * the official items, in that order within a day; items whose occurrence is
 * marked done are left out. A past one-off appointment never marked stays,
 * reading "today", so that it is not silently forgotten.
 */
export function elementsCalendrier(dossier: Dossier, enPause: boolean, maintenant: Date): ElementCalendrier[] {
  const aujourdhui = minuitLocal(maintenant);
  const profil = dossier.profil ?? {};
  const marques = marquesDe(profil);
  return [
    ...elementsPerso(profil, aujourdhui),
    ...elementsVersement(profil, enPause, aujourdhui),
    ...elementsOfficiels(dossier, enPause, aujourdhui),
  ]
    .filter((e) => marque(marques, e.cle)?.fait !== true)
    .sort((a, b) => a.date.getTime() - b.date.getTime());
}

function instantOuNull(v: unknown): number | null {
  return typeof v === 'number' && Number.isFinite(v) ? v : null;
}

/** Items marked done and not hidden from the history, the latest marked first. */
export function historiqueCalendrier(dossier: Dossier): ElementHistorique[] {
  const sortie: ElementHistorique[] = [];
  for (const [cle, m] of Object.entries(marquesDe(dossier.profil))) {
    if (!estObjet(m) || m.fait !== true || m.histoOff === true) continue;
    const titre = typeof m.t === 'string' ? m.t : '';
    if (!titre) continue;
    const date = typeof m.dISO === 'string' ? new Date(m.dISO) : null;
    sortie.push({
      cle,
      titre,
      date: date && !Number.isNaN(date.getTime()) ? date : null,
      faitLe: instantOuNull(m.faitLe),
      origine: texte(m.origine),
      rvId: estVide(m.rvId) ? null : texte(m.rvId),
    });
  }
  return sortie.sort((a, b) => (b.faitLe ?? -Infinity) - (a.faitLe ?? -Infinity));
}

function avecMarques(profil: Profil, marques: Record<string, MarqueEcheance>): Profil {
  return { ...profil, echeances: marques };
}

function sansRdv(profil: Profil, garder: (r: RdvPerso) => boolean): Profil {
  if (!Array.isArray(profil.rdvPerso)) return profil;
  return { ...profil, rdvPerso: profil.rdvPerso.filter((r) => !estObjet(r) || garder(r)) };
}

/** Merges fields into an occurrence's mark, field by field. */
function ecrireMarque(profil: Profil, cle: string, champs: MarqueEcheance): Profil {
  const marques = marquesDe(profil);
  return avecMarques(profil, { ...marques, [cle]: { ...marque(marques, cle), ...champs } });
}

function sansMarque(profil: Profil, cle: string): Profil {
  const { [cle]: _retiree, ...autres } = marquesDe(profil);
  return avecMarques(profil, autres);
}

/**
 * `titre` is the item's title as the person reads it now; the history shows it as written.
 * Marking the resources declaration done records it as sent today, so the next one follows
 * from it; the mark keeps the date it replaced, for "Rétablir".
 */
export function marquerFait(profil: Profil, e: ElementCalendrier, titre: string, maintenant: Date): Profil {
  const declaration = e.id === ID_DECLARATION_RESSOURCES;
  const marquee = ecrireMarque(profil, e.cle, {
    fait: true,
    faitLe: maintenant.getTime(),
    t: titre,
    dISO: e.date.toISOString(),
    origine: e.origine,
    rvId: e.origine === 'perso' ? e.id : null,
    ...(declaration ? { derniereAvant: estVide(profil.derniereDeclaration) ? null : texte(profil.derniereDeclaration) } : {}),
  });
  return declaration ? declarationEnvoyee(marquee, maintenant) : marquee;
}

/**
 * Forgets the mark: the item comes back while its occurrence is still current. A resources
 * declaration marked by mistake gives back the last-sent date it had replaced.
 */
export function retablirEcheance(profil: Profil, cle: string): Profil {
  const m = marque(marquesDe(profil), cle);
  const sans = sansMarque(profil, cle);
  if (!m || !Object.hasOwn(m, 'derniereAvant')) return sans;
  return noterDerniereDeclaration(sans, estVide(m.derniereAvant) ? '' : texte(m.derniereAvant));
}

/**
 * Deleting from the history: an appointment goes with its mark; any other
 * item stays done but is hidden, so that it does not come back.
 */
export function supprimerDeHistorique(profil: Profil, cle: string): Profil {
  const rvId = marque(marquesDe(profil), cle)?.rvId;
  if (estVide(rvId)) return ecrireMarque(profil, cle, { histoOff: true });
  return sansRdv(sansMarque(profil, cle), (r) => texte(r.id) !== texte(rvId));
}

/**
 * Drops marks of items done more than 60 days ago, and the one-off
 * appointments they belong to; a recurrent appointment stays, since it comes
 * back every year. Gives back the very same profile when nothing expired.
 */
export function purgerProfilCalendrier(profil: Profil, maintenant: Date): Profil {
  const marques = marquesDe(profil);
  const limite = maintenant.getTime() - DUREE_HISTORIQUE_MS;
  const gardees: Record<string, MarqueEcheance> = {};
  const rdvExpires = new Set<string>();
  let expirees = 0;
  for (const [cle, m] of Object.entries(marques)) {
    const faitLe = estObjet(m) ? instantOuNull(m.faitLe) : null;
    if (estObjet(m) && m.fait === true && faitLe !== null && faitLe < limite) {
      expirees++;
      if (!estVide(m.rvId)) rdvExpires.add(texte(m.rvId));
    } else {
      gardees[cle] = m;
    }
  }
  if (expirees === 0) return profil;
  return sansRdv(avecMarques(profil, gardees), (r) => r.recurrent === true || !rdvExpires.has(texte(r.id)));
}

export function purgerCalendrier(dossier: Dossier, maintenant: Date): Dossier {
  const profil = purgerProfilCalendrier(dossier.profil, maintenant);
  return profil === dossier.profil ? dossier : { ...dossier, profil };
}

export function choisirRythmeUrssaf(profil: Profil, rythme: 'trim' | 'mens'): Profil {
  return { ...profil, urssafPeriode: rythme };
}

// ---- Appointments --------------------------------------------------------

/** The appointment form's fields, as typed. */
export interface SaisieRdv {
  titre: string;
  date: string;
  heure: string;
  lieu: string;
  tel: string;
  email: string;
  note: string;
  recurrent: boolean;
}

export function saisieRdvVide(): SaisieRdv {
  return { titre: '', date: '', heure: '', lieu: '', tel: '', email: '', note: '', recurrent: false };
}

export function saisieDeRdv(r: RdvPerso): SaisieRdv {
  return {
    titre: texte(r.titre), date: texte(r.date), heure: texte(r.heure), lieu: texte(r.lieu), tel: texte(r.tel),
    email: texte(r.email), note: texte(r.note), recurrent: r.recurrent === true,
  };
}

export function saisieRdvComplete(s: SaisieRdv): boolean {
  return s.titre.trim() !== '' && s.date !== '';
}

/**
 * Adds the appointment (with a new id) or, given the id of the one being
 * edited, merges the form into it; fields the form does not know are kept.
 */
export function enregistrerRdv(profil: Profil, s: SaisieRdv, idEdite: string | null, maintenant: Date): Profil {
  const champs: RdvPerso = {
    titre: s.titre.trim(), date: s.date, heure: s.heure, lieu: s.lieu.trim(), tel: s.tel.trim(),
    email: s.email.trim(), note: s.note.trim(), recurrent: s.recurrent,
  };
  const liste = tableau<RdvPerso>(profil.rdvPerso);
  if (idEdite !== null && liste.some((r) => estObjet(r) && r.id === idEdite)) {
    return { ...profil, rdvPerso: liste.map((r) => (estObjet(r) && r.id === idEdite ? { ...r, ...champs } : r)) };
  }
  // An appointment deleted while its form was open is saved again rather than lost.
  return { ...profil, rdvPerso: [...liste, { id: nouvelIdRdv(maintenant), ...champs }] };
}

export function supprimerRdv(profil: Profil, id: string): Profil {
  return sansRdv(profil, (r) => texte(r.id) !== id);
}

// ---- Links ---------------------------------------------------------------

export interface LiensCarte {
  google: string;
  openStreetMap: string;
  waze: string;
}

/** The place searched in three map services; the place is URL-encoded. */
export function liensCarte(lieu: string): LiensCarte {
  const q = encodeURIComponent(lieu.trim());
  return {
    google: `https://www.google.com/maps/search/?api=1&query=${q}`,
    openStreetMap: `https://www.openstreetmap.org/search?query=${q}`,
    waze: `https://waze.com/ul?q=${q}&navigate=yes`,
  };
}

