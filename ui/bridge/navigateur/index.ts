// The browser host of the web edition: it answers the page's contract itself. The vault and the
// backups live on the site's private file system (or, where the browser lets a person choose a
// folder, in that folder); documents come in through the browser's file picker or a drop on the
// page, open in a new tab and leave as downloads; copies are downloads. What a browser cannot
// do (a file manager, the system's trash, a save dialog that gives a path, printing to PDF, a
// held close request, the desktop's database and durable file) is answered as unavailable.
import type { Capacite, FiltreFichier } from '../contrat';
import { appelerParTable, ecouterMasquagePage, type EvenementDepot, type Hote, type Reponses } from '../hote';
import { REPONSES_DU_NAVIGATEUR } from '../simple';
import { telechargerDansNavigateur } from '../telechargement';
import { reponsesCoffre, type ServicesCoffre } from './coffre';
import { SAUVEGARDES_PRIVEES, afficherChemin, DOSSIER, type Systeme } from './lieux';
import { autoriser, garderDossier, retrouverDossier, tousLesDossiers } from './poignees';

/** Whether this browser gives the site a private file system (every current browser does, on a
 *  secure origin). */
export function navigateurCapable(): boolean {
  const g = globalThis as { navigator?: Navigator; isSecureContext?: boolean };
  return g.isSecureContext === true && typeof g.navigator?.storage?.getDirectory === 'function';
}

type AvecChoixDossier = typeof globalThis & {
  showDirectoryPicker?: (o: { mode: 'readwrite'; id?: string }) => Promise<FileSystemDirectoryHandle>;
};

const choixDossierPossible = () => typeof (globalThis as AvecChoixDossier).showDirectoryPicker === 'function';

/** The files the person picked or dropped, named by a path that ends with their own name. */
class FichiersChoisis {
  private suivant = 1;
  private readonly fichiers = new Map<string, File>();

  garder(f: File): string {
    const chemin = `fichier:${this.suivant++}/${f.name.replace(/[/\\]/g, '_')}`;
    this.fichiers.set(chemin, f);
    return chemin;
  }

  lire = (chemin: string): File | null => this.fichiers.get(chemin) ?? null;
}

/** The browser's own open dialog for files, through a file input. Null when cancelled. */
function choisirDesFichiers(multiple: boolean, filtres: readonly FiltreFichier[] | null | undefined, choisis: FichiersChoisis): Promise<string[] | null> {
  return new Promise((fin) => {
    const entree = document.createElement('input');
    entree.type = 'file';
    entree.multiple = multiple;
    const extensions = (filtres ?? []).flatMap((f) => f.extensions.map((e) => `.${e}`));
    if (extensions.length) entree.accept = extensions.join(',');
    entree.hidden = true;
    const finir = (r: string[] | null) => {
      entree.remove();
      fin(r);
    };
    entree.addEventListener('change', () => finir([...(entree.files ?? [])].map((f) => choisis.garder(f))), { once: true });
    entree.addEventListener('cancel', () => finir(null), { once: true });
    document.body.appendChild(entree);
    entree.click();
  });
}

async function choisirUnDossier(): Promise<string[] | null> {
  const choisir = (globalThis as AvecChoixDossier).showDirectoryPicker;
  if (!choisir) throw new Error('indisponible');
  let h: FileSystemDirectoryHandle;
  try {
    h = await choisir({ mode: 'readwrite', id: 'kermela' });
  } catch (e) {
    if (e instanceof DOMException && e.name === 'AbortError') return null;
    throw e;
  }
  const cle = await garderDossier(h);
  // The name is kept in the path so that it reads as the person knows it.
  return [`${DOSSIER}${cle}:${h.name.replace(/\//g, '_')}`];
}

function systemeDuNavigateur(): Systeme {
  return {
    prive: () => navigator.storage.getDirectory(),
    async dossier(cle) {
      const h = await retrouverDossier(cle);
      return h && (await autoriser(h)) ? h : null;
    },
    dossiersConnus: async () => (await tousLesDossiers()).map(([cle, h]) => ({ cle, nom: h.name })),
  };
}

/** Files dragged over the page and dropped on it, as the documents panel hears them. */
function ecouterDepot(cb: (e: EvenementDepot) => void, choisis: FichiersChoisis): () => void {
  const avecFichiers = (e: DragEvent) => [...(e.dataTransfer?.types ?? [])].includes('Files');
  let profondeur = 0;
  const entrer = (e: DragEvent) => {
    if (!avecFichiers(e)) return;
    e.preventDefault();
    if (profondeur++ === 0) cb({ type: 'enter' });
  };
  const survoler = (e: DragEvent) => {
    if (!avecFichiers(e)) return;
    e.preventDefault();
    if (e.dataTransfer) e.dataTransfer.dropEffect = 'copy';
    cb({ type: 'over' });
  };
  const quitter = (e: DragEvent) => {
    if (!avecFichiers(e)) return;
    if (--profondeur <= 0) {
      profondeur = 0;
      cb({ type: 'leave' });
    }
  };
  const deposer = (e: DragEvent) => {
    if (!avecFichiers(e)) return;
    e.preventDefault();
    profondeur = 0;
    cb({ type: 'drop', chemins: [...(e.dataTransfer?.files ?? [])].map((f) => choisis.garder(f)) });
  };
  const ecoutes = [['dragenter', entrer], ['dragover', survoler], ['dragleave', quitter], ['drop', deposer]] as const;
  for (const [t, f] of ecoutes) window.addEventListener(t, f);
  return () => {
    for (const [t, f] of ecoutes) window.removeEventListener(t, f);
  };
}

/** A document shown in a new tab; its address is let go once the tab has surely read it. */
function montrer(_nom: string, contenu: Blob): boolean {
  const url = URL.createObjectURL(contenu);
  const g = globalThis as { open?: (u: string, t: string) => { opener: unknown } | null };
  const w = g.open?.(url, '_blank') ?? null;
  setTimeout(() => URL.revokeObjectURL(url), 5 * 60_000);
  if (!w) return false;
  try {
    w.opener = null;
  } catch {
    // nothing to cut
  }
  return true;
}

export function creerHoteNavigateur(o: { systeme?: Systeme } = {}): Hote {
  const choisis = new FichiersChoisis();
  const services: ServicesCoffre = { systeme: o.systeme ?? systemeDuNavigateur(), fichierChoisi: choisis.lire, montrer };
  const capacites = new Set<Capacite>(['coffre', 'telechargement', 'sauvegardes']);
  if (choixDossierPossible()) capacites.add('choixDossier');
  const table: Reponses = {
    ...REPONSES_DU_NAVIGATEUR,
    ...reponsesCoffre(services),
    'shell:choisir_fichiers': (a) => (a.dossier ? choisirUnDossier() : choisirDesFichiers(a.multiple ?? false, a.filtres, choisis)),
  };
  return {
    capacites,
    appeler: appelerParTable(table),
    ecouterFermeture: () => () => {},
    ecouterDepot: (cb) => ecouterDepot(cb, choisis),
    telecharger: telechargerDansNavigateur,
    lieuSauvegardes: SAUVEGARDES_PRIVEES,
    afficherChemin,
    ecouterMasquage: ecouterMasquagePage,
  };
}
