// Names of the files the program writes: exports, wallets, backup generations.

import type { Dossier } from '../model';

const deux = (n: number) => String(n).padStart(2, '0');

/** Local date and time as YYYY-MM-DD_HHhMMmSS; these sort in time order. */
export function horodatageFichier(d: Date = new Date()): string {
  return (
    `${d.getFullYear()}-${deux(d.getMonth() + 1)}-${deux(d.getDate())}_` +
    `${deux(d.getHours())}h${deux(d.getMinutes())}m${deux(d.getSeconds())}`
  );
}

const texte = (v: unknown) => (typeof v === 'string' ? v : v === undefined || v === null ? '' : String(v));

/** The person's name made safe for a file name on every platform. */
export function nomFichierPersonne(dossier: Pick<Dossier, 'profil' | 'libelle'> | null | undefined): string {
  const p = (dossier?.profil ?? {}) as Record<string, unknown>;
  const nom = [texte(p.nom), texte(p.prenom)].filter((x) => x !== '').join(' ');
  const base = nom || texte(dossier?.libelle) || 'dossier';
  const propre = base
    .replace(/[\\/:*?"<>|]/g, ' ')
    .replace(/\s+/g, ' ')
    .trim()
    .slice(0, 60);
  return propre || 'dossier';
}

/** The id restricted to A–Z a–z 0–9 _ -, cut to 40 characters. */
export function idNettoye(id: unknown): string {
  const s = texte(id).replace(/[^A-Za-z0-9_-]/g, '').slice(0, 40);
  return s || 'dossier';
}

const pluriel = (n: number) => (n > 1 ? 's' : '');

export function nomExportComplet(dossier: Dossier, nbDocuments: number, quand: Date = new Date()): string {
  return `${nomFichierPersonne(dossier)}_dossier-complet_${horodatageFichier(quand)}_${nbDocuments}-doc${pluriel(nbDocuments)}.zip`;
}

export function nomExportTous(dossier: Dossier): string {
  return `${nomFichierPersonne(dossier)}__${idNettoye(dossier.id)}.zip`;
}

export function prefixeGeneration(dossier: Pick<Dossier, 'id'>): string {
  return `__${idNettoye(dossier.id)}__`;
}

export function nomGeneration(dossier: Dossier, quand: Date = new Date()): string {
  return `${nomFichierPersonne(dossier)}${prefixeGeneration(dossier)}${horodatageFichier(quand)}.zip`;
}

export function nomPortefeuille(nbDossiers: number, quand: Date = new Date()): string {
  return `mon-portefeuille_${horodatageFichier(quand)}_${nbDossiers}-dossier${pluriel(nbDossiers)}.json`;
}

export function nomFichierDossier(quand: Date = new Date()): string {
  return `mon-dossier-precieux_${horodatageFichier(quand)}.json`;
}

/** A document name made safe as a ZIP entry under "documents/". */
export function nomDocumentNettoye(nom: string): string {
  const s = texte(nom).replace(/[\\/]/g, '_').replace(/\.\./g, '_').trim().slice(0, 180);
  return s || 'document';
}
