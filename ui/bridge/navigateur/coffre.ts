// The browser host's answers to the vault and file commands: the same folder layout and naming
// rules as the desktop's vault (a read-me at the root, one folder per case file named from its
// key, a marker in each, free names for imports, generations pruned by the same policy), on the
// site's private file system or in a folder the person chose.
import identite from '../../../identity.json';
import type { ArgsDe } from '../contrat';
import { commeOctets } from '../transport';
import { typeDeFichier } from '../telechargement';
import type { Reponses } from '../hote';
import { deplacerRepertoire, ecrireAtomique, existe, fichier, lireOctets, lister, sousRepertoire, supprimer, type Entree, type Repertoire } from './fichiers';
import { RACINE_COFFRE_PRIVEE, analyserChemin, ecrireChemin, enfant, ouvrirLieu, type Lieu, type Systeme } from './lieux';
import {
  NOM_LISEZMOI, NOM_MARQUEUR, TEXTE_LISEZMOI, assainirSegment, estNomDeDocument, estNomTemporaire, generationsASupprimer,
  premierNomLibre, suffixeIdentifiant, texteMarqueur,
} from './regles';

/** What the vault needs besides the file system: the files the person picked or dropped (by
 *  the path they were given), and a way to show a document. */
export interface ServicesCoffre {
  systeme: Systeme;
  fichierChoisi(chemin: string): File | null;
  /** Shows the document in a new tab; false when the browser refused. */
  montrer(nom: string, contenu: Blob): boolean;
}

const vide = (s: string | null | undefined) => (s ?? '').trim() === '';

/** A path of no place of this host: a vault root or a folder kept from the desktop program. */
const cheminInconnu = (chemin: string) => new Error(`unknown path in this browser: ${chemin}`);

function racineDe(racine: string | null | undefined): Lieu {
  const c = vide(racine) ? RACINE_COFFRE_PRIVEE : racine!.trim();
  const l = analyserChemin(c);
  if (!l) throw cheminInconnu(c);
  return l;
}

const dossierDe = (racine: string | null | undefined, cle: string): Lieu =>
  vide(cle) ? racineDe(racine) : enfant(racineDe(racine), assainirSegment(cle));

function lieuDe(chemin: string): Lieu {
  const l = analyserChemin(chemin);
  if (!l || l.segments.length === 0) throw cheminInconnu(chemin);
  return l;
}


/** In a merge, only documents are carried over: the target keeps its own marker. */
const documentOuDossier = (e: Entree) => !e.nom.startsWith('.') && !estNomTemporaire(e.nom);

export function reponsesCoffre(s: ServicesCoffre): Reponses {
  const { systeme } = s;

  /** Safety material only: never fails the write that carries it. */
  async function poserSiAbsent(r: Repertoire, nom: string, texte: string): Promise<void> {
    try {
      if (!(await existe(r, nom))) await ecrireAtomique(r, nom, texte);
    } catch {
      // the next write tries again
    }
  }

  async function preparer(racine: string | null | undefined, cle: string): Promise<Repertoire> {
    const dossier = await ouvrirLieu(systeme, dossierDe(racine, cle), true);
    if (!dossier) throw new Error('the folder could not be made');
    if (!vide(cle)) await poserSiAbsent(dossier, NOM_MARQUEUR, texteMarqueur(cle, identite.nom));
    const racineRep = await ouvrirLieu(systeme, racineDe(racine), true);
    if (racineRep) await poserSiAbsent(racineRep, NOM_LISEZMOI, TEXTE_LISEZMOI);
    return dossier;
  }

  const dossierExistant = (racine: string | null | undefined, cle: string) => ouvrirLieu(systeme, dossierDe(racine, cle));

  async function documentExistant(a: { racine?: string | null; sousDossier: string; nom: string }): Promise<{ r: Repertoire; nom: string }> {
    const r = await dossierExistant(a.racine, a.sousDossier);
    if (!r) throw new DOMException('No such file or directory', 'NotFoundError');
    return { r, nom: assainirSegment(a.nom) };
  }

  async function ecrireFichier(chemin: string, contenu: Uint8Array | string): Promise<null> {
    const l = lieuDe(chemin);
    const parent = await ouvrirLieu(systeme, { ...l, segments: l.segments.slice(0, -1) }, true);
    if (!parent) throw cheminInconnu(chemin);
    await ecrireAtomique(parent, assainirSegment(l.segments[l.segments.length - 1]), contenu);
    return null;
  }

  /** Vault roots below `r` (up to three levels): the folders holding a folder with a marker. */
  async function chercherMarqueurs(r: Repertoire, lieu: Lieu, profondeur: number, trouves: Set<string>): Promise<void> {
    if (profondeur > 3) return;
    let entrees: Entree[];
    try {
      entrees = await lister(r);
    } catch {
      return;
    }
    for (const e of entrees) {
      if (e.genre === 'file' && e.nom === NOM_MARQUEUR && lieu.segments.length > 0) {
        trouves.add(ecrireChemin({ ...lieu, segments: lieu.segments.slice(0, -1) }));
      } else if (e.genre === 'directory' && !e.nom.startsWith('.')) {
        const sous = await sousRepertoire(r, e.nom).catch(() => null);
        if (sous) await chercherMarqueurs(sous, enfant(lieu, e.nom), profondeur + 1, trouves);
      }
    }
  }

  return {
    chemin_coffre: (a) => ecrireChemin(dossierDe(a.racine, a.sousDossier)),
    // ouvrir_coffre is not answered: no file manager shows the browser's folders.
    lister_documents_coffre: async (a) => {
      const r = await dossierExistant(a.racine, a.sousDossier);
      if (!r) return [];
      return (await lister(r)).filter((e) => e.genre === 'file' && estNomDeDocument(e.nom)).map((e) => e.nom);
    },
    lire_document_coffre: async (a) => {
      const { r, nom } = await documentExistant(a);
      return lireOctets(r, nom);
    },
    ecrire_document_coffre: async (a) => {
      const octets = commeOctets(a.octets);
      if (!octets) throw new Error("invalid argument 'octets' for command 'ecrire_document_coffre'");
      const r = await preparer(a.racine, a.sousDossier);
      await ecrireAtomique(r, assainirSegment(a.nom), octets);
      return null;
    },
    importer_document: async (a) => {
      const source = s.fichierChoisi(a.source);
      if (!source) throw new Error(`No such file: ${a.source}`);
      const r = await preparer(a.racine, a.sousDossier);
      const pris = new Set((await lister(r)).map((e) => e.nom));
      const nom = premierNomLibre(assainirSegment(a.nomCible), (n) => pris.has(n));
      await ecrireAtomique(r, nom, source);
      return nom;
    },
    ouvrir_document: async (a) => {
      const { r, nom } = await documentExistant(a);
      const h = await fichier(r, nom);
      if (!h) throw new DOMException('No such file or directory', 'NotFoundError');
      const f = await h.getFile();
      if (!s.montrer(nom, new Blob([f], { type: typeDeFichier(nom) }))) throw new Error('the browser did not open a new tab');
      return null;
    },
    corbeille_document: async (a) => {
      const r = await dossierExistant(a.racine, a.sousDossier);
      if (r) await supprimer(r, assainirSegment(a.nom));
      return null;
    },
    renommer_coffre: async (a) => {
      // texte-donnee: the desktop's own error text for the same refusal.
      if (vide(a.ancien)) throw new Error('déplacement impossible : le dossier cible se trouve dans le dossier à déplacer');
      const racine = await ouvrirLieu(systeme, racineDe(a.racine));
      if (racine) await deplacerRepertoire(racine, assainirSegment(a.ancien), assainirSegment(a.nouveau), documentOuDossier);
      return null;
    },
    migrer_coffre_par_id: async (a) => {
      const racine = await ouvrirLieu(systeme, racineDe(a.racine));
      if (!racine) return null;
      const cible = assainirSegment(a.cleCible);
      const suffixe = suffixeIdentifiant(a.id);
      const dossiers = (await lister(racine)).filter((e) => e.genre === 'directory');
      const parId = dossiers.find((e) => e.nom !== cible && e.nom.endsWith(suffixe));
      if (parId) {
        await deplacerRepertoire(racine, parId.nom, cible, documentOuDossier);
      } else if (a.ancienLibelle != null) {
        const ancien = assainirSegment(a.ancienLibelle);
        if (ancien !== cible && dossiers.some((e) => e.nom === ancien)) await deplacerRepertoire(racine, ancien, cible, documentOuDossier);
      }
      return null;
    },
    retrouver_coffres: async () => {
      const trouves = new Set<string>();
      const prive: Lieu = { genre: 'prive', segments: [] };
      await chercherMarqueurs(await systeme.prive(), prive, 0, trouves);
      for (const { cle, nom } of await systeme.dossiersConnus()) {
        const r = await systeme.dossier(cle).catch(() => null);
        if (r) await chercherMarqueurs(r, { genre: 'dossier', cle, nom, segments: [] }, 0, trouves);
      }
      return [...trouves].sort();
    },
    elaguer_generations: async (a: ArgsDe<'elaguer_generations'>) => {
      // texte-donnee: the desktop's own error text for the same refusal.
      if (a.prefixe === '') throw new Error("invalid argument 'prefixe' for command 'elaguer_generations': expected a non-empty text");
      const r = await ouvrirLieu(systeme, lieuDe(a.dossier));
      if (!r) return 0;
      const noms = (await lister(r)).filter((e) => e.genre === 'file').map((e) => e.nom);
      let n = 0;
      for (const nom of generationsASupprimer(noms, a.prefixe, a.garderRecentes, a.garderJours)) {
        try {
          await r.removeEntry(nom);
          n++;
        } catch {
          // counted only when gone
        }
      }
      return n;
    },
    ecrire_fichier: (a) => {
      const octets = commeOctets(a.octets);
      if (!octets) throw new Error("invalid argument 'octets' for command 'ecrire_fichier'");
      return ecrireFichier(a.chemin, octets);
    },
    'shell:ecrire_fichier_texte': (a) => ecrireFichier(a.chemin, a.texte),
  };
}
