// The page's calls of the document-vault commands. Every call receives the vault root the user
// chose ('' for the default location): the caller reads it from the store, so the bridge never
// depends on the store. Failures the user must hear of come back as `{ ok: false, erreur }`
// with the host's error text; the caller shows them in its own words. The others give an
// empty result. A host without a vault answers every vault command as unavailable, which
// gives the same empty results; callers ask the host for the capability before offering them.

import { INDISPONIBLE, type Appeler, type ArgsDe, type Capacite, type NomAppel, type ReponseDe, type Resultat } from './contrat';

/** What the vault calls need from the host (the real one, or a test's stand-in). */
export interface AppelsShell {
  peut(c: Capacite): boolean;
  appeler: Appeler;
}

/** Bytes come back as an array of numbers; accept a typed array too. */
function versOctets(v: unknown): Uint8Array | null {
  if (v instanceof Uint8Array) return v;
  if (Array.isArray(v)) {
    const o = new Uint8Array(v.length);
    for (let i = 0; i < v.length; i++) {
      const n = v[i];
      if (typeof n !== 'number' || !Number.isInteger(n) || n < 0 || n > 255) return null;
      o[i] = n;
    }
    return o;
  }
  return null;
}

function avecRacine<A extends object>(racine: string, args: A): A & { racine?: string } {
  const r = racine.trim();
  return r ? { ...args, racine: r } : args;
}

export function creerCoffre(a: AppelsShell) {
  /** Runs a command whose failure is reported. */
  async function rapporte<N extends NomAppel, T>(nom: N, args: ArgsDe<N>, lire: (v: ReponseDe<N>) => T): Promise<Resultat<T>> {
    const r = await a.appeler(nom, args);
    return r.ok ? { ok: true, valeur: lire(r.valeur) } : r;
  }
  /** Runs a command whose failure only gives the empty result. */
  async function silencieux<N extends NomAppel, T>(nom: N, args: ArgsDe<N>, lire: (v: ReponseDe<N>) => T, vide: T): Promise<T> {
    const r = await a.appeler(nom, args);
    return r.ok ? lire(r.valeur) : vide;
  }
  const texte = (v: unknown) => (typeof v === 'string' ? v : '');
  const textes = (v: unknown) => (Array.isArray(v) ? v.filter((x): x is string => typeof x === 'string') : []);
  const rien = () => undefined;

  return {
    cheminCoffre: (racine: string, sousDossier: string): Promise<string> =>
      silencieux('chemin_coffre', avecRacine(racine, { sousDossier }), texte, ''),

    listerDocumentsCoffre: (racine: string, sousDossier: string): Promise<string[]> =>
      silencieux('lister_documents_coffre', avecRacine(racine, { sousDossier }), textes, []),

    /** The name actually given in the folder. */
    importerDocument: (racine: string, source: string, sousDossier: string, nomCible: string): Promise<Resultat<string>> =>
      rapporte('importer_document', avecRacine(racine, { source, sousDossier, nomCible }), texte),

    ouvrirDocument: (racine: string, sousDossier: string, nom: string): Promise<Resultat<void>> =>
      rapporte('ouvrir_document', avecRacine(racine, { sousDossier, nom }), rien),

    ouvrirCoffre: (racine: string, sousDossier: string): Promise<Resultat<void>> =>
      rapporte('ouvrir_coffre', avecRacine(racine, { sousDossier }), rien),

    corbeilleDocument: (racine: string, sousDossier: string, nom: string): Promise<Resultat<void>> =>
      rapporte('corbeille_document', avecRacine(racine, { sousDossier, nom }), rien),

    /** The document's bytes, or null when it cannot be read. */
    lireDocumentCoffre: (racine: string, sousDossier: string, nom: string): Promise<Uint8Array | null> =>
      silencieux('lire_document_coffre', avecRacine(racine, { sousDossier, nom }), versOctets, null),

    ecrireDocumentCoffre: (racine: string, sousDossier: string, nom: string, octets: Uint8Array): Promise<boolean> =>
      silencieux('ecrire_document_coffre', avecRacine(racine, { sousDossier, nom, octets }), () => true, false),

    /** Writes any file the user chose (not in the vault: no root). */
    ecrireFichier: (chemin: string, octets: Uint8Array): Promise<Resultat<void>> =>
      rapporte('ecrire_fichier', { chemin, octets }, rien),

    /** Finds the case file's folder by its id (or former label) and gives it the current key. */
    migrerCoffreParId: (racine: string, id: string, cleCible: string, ancienLibelle: string | null): Promise<void> =>
      silencieux('migrer_coffre_par_id', avecRacine(racine, { id, cleCible, ancienLibelle }), rien, undefined),

    elaguerGenerations: (dossier: string, prefixe: string, garderRecentes: number, garderJours: number): Promise<number> =>
      silencieux('elaguer_generations', { dossier, prefixe, garderRecentes, garderJours }, (v) => (typeof v === 'number' ? v : 0), 0),

    retrouverCoffres: (): Promise<string[]> => silencieux('retrouver_coffres', {}, textes, []),

    /** The host's folder dialog, one folder; null for an empty or cancelled choice, or without a dialog. */
    async choisirDossier(titre: string): Promise<Resultat<string | null>> {
      const r = await a.appeler('shell:choisir_fichiers', { dossier: true, multiple: false, titre });
      if (!r.ok) return r.erreur === INDISPONIBLE ? { ok: true, valeur: null } : r;
      const chemin = Array.isArray(r.valeur) ? r.valeur[0] : null;
      return { ok: true, valeur: typeof chemin === 'string' && chemin.trim() !== '' ? chemin : null };
    },
  };
}

export type Coffre = ReturnType<typeof creerCoffre>;
