// Comparing whole case files: summary line, which copy is newer, which is
// richer, and whether two case files are about the same person.
import { estObjet, estVide, tableau, texte } from './lecture';
import type { Dossier, Ecriture, Resume, Richesse, VerdictRecence } from './types';

function nombreOu(x: unknown, defaut: number): number {
  const n = Number(x);
  return x != null && x !== '' && Number.isFinite(n) ? n : defaut;
}

function texteMois(e: Ecriture, noms: readonly string[]): string {
  const mois = nombreOu(e.mois, 0);
  const nomMois = noms[mois] ?? '';
  const annee = e.annee != null && e.annee !== ('' as unknown) ? String(e.annee) : '';
  return `${nomMois} ${annee}`.trim();
}

/** The summary line of a case file; `textes` gives the month names and "aucune saisie" in the reader's language. */
export function resume(d: Dossier, textes: { mois: readonly string[]; aucuneSaisie: string }): Resume {
  const journal = tableau<Ecriture>(d.journal).filter(estObjet) as Ecriture[];
  let periode = textes.aucuneSaisie;
  if (journal.length > 0) {
    const idx = (e: Ecriture) => nombreOu(e.annee, 0) * 12 + nombreOu(e.mois, 0);
    let premier = journal[0];
    let dernier = journal[0];
    for (const e of journal) {
      if (idx(e) < idx(premier)) premier = e;
      if (idx(e) > idx(dernier)) dernier = e;
    }
    periode = `${texteMois(premier, textes.mois)} – ${texteMois(dernier, textes.mois)}`;
  }
  return {
    nb: tableau(d.journal).length,
    periode,
    nbDocs: tableau(d.coffre).length,
    dateModif: d.dateModif,
  };
}

/** Is `a` (the incoming content) newer than `b` (the case file present)? */
export function verdictRecence(a: Dossier, b: Dossier): VerdictRecence {
  const ta = typeof a?.dateModif === 'string' ? Date.parse(a.dateModif) : NaN;
  const tb = typeof b?.dateModif === 'string' ? Date.parse(b.dateModif) : NaN;
  if (!Number.isFinite(ta) || !Number.isFinite(tb)) return 'inconnu';
  if (ta > tb) return 'fichier-plus-recent';
  if (ta < tb) return 'cible-plus-recente';
  const ra = nombreOu(a.revision, 0);
  const rb = nombreOu(b.revision, 0);
  if (ra > rb) return 'fichier-plus-recent';
  if (ra < rb) return 'cible-plus-recente';
  return 'egal';
}

const CHAMPS_CLES = ['smc', 'smab', 'pensionMensuelle', 'taux', 'nss', 'naissance', 'adresse', 'tel', 'email'];

export function compterRichesse(d: Dossier): Richesse {
  const p: Record<string, unknown> = estObjet(d?.profil) ? d.profil : {};
  const depenses: Record<string, unknown> = estObjet(d?.depenses) ? d.depenses : {};
  return {
    saisies: tableau(d?.journal).length,
    documents: tableau(d?.coffre).length,
    notes: tableau(p.suiviSocial).length,
    organismes: tableau(p.organismes).length,
    activites: tableau(p.activites).length,
    periodes: tableau(p.situationPeriodes).length,
    tropPercus: tableau(p.tropPercus).length,
    plafonds: tableau(p.plafonds).length,
    contacts: tableau(p.contacts).length,
    depenses: tableau(depenses.modele).length,
    budgetsMensuels: estObjet(depenses.snapshots) ? Object.keys(depenses.snapshots).length : 0,
    champsCles: CHAMPS_CLES.filter((k) => !estVide(p[k])).length,
  };
}

/** True when `a` has less of anything than `b`. */
export function plusPauvreQue(a: Dossier, b: Dossier): boolean {
  const ra = compterRichesse(a);
  const rb = compterRichesse(b);
  return (Object.keys(ra) as (keyof Richesse)[]).some((k) => ra[k] < rb[k]);
}

/** Names compared without accents, case, hyphens, apostrophes or extra spaces. */
export function nomPourComparaison(x: unknown): string {
  return texte(x)
    .normalize('NFD')
    .replace(/\p{M}/gu, '')
    .toLowerCase()
    .replace(/[-'’]/g, ' ')
    .replace(/\s+/g, ' ')
    .trim();
}

function chiffres(x: unknown): string {
  return texte(x).replace(/\D/g, '');
}

/** A real case file of the list about the same person as `e`, if any. */
export function chercherHomonyme(e: Dossier, liste: readonly Dossier[]): Dossier | undefined {
  const pe = estObjet(e?.profil) ? e.profil : {};
  const nom = nomPourComparaison(pe.nom);
  const prenom = nomPourComparaison(pe.prenom);
  if (!nom || !prenom) return undefined;
  const naissance = texte(pe.naissance).trim();
  const nss = chiffres(pe.nss);
  const idE = e.id != null && e.id !== '' ? e.id : undefined;
  return liste.find((d) => {
    if (!estObjet(d) || d.demo || !estObjet(d.profil)) return false;
    if (idE !== undefined && d.id === idE) return false;
    if (nomPourComparaison(d.profil.nom) !== nom || nomPourComparaison(d.profil.prenom) !== prenom) return false;
    const autreNaissance = texte(d.profil.naissance).trim();
    if (naissance && autreNaissance && naissance !== autreNaissance) return false;
    const autreNss = chiffres(d.profil.nss);
    if (nss && autreNss && nss !== autreNss) return false;
    return true;
  });
}

export function memeDossier(a: Dossier | undefined | null, b: Dossier | undefined | null): boolean {
  return a?.id != null && a.id !== '' && b?.id != null && a.id === b.id;
}

/** The first real (non-demonstration) case file of the list with the same id. */
export function trouverParId(d: Dossier, liste: readonly Dossier[]): Dossier | undefined {
  if (d?.id == null || d.id === '') return undefined;
  return liste.find((x) => estObjet(x) && !x.demo && x.id === d.id);
}
