// The documents panel without React: what it holds in memory (the classification queue, the
// folder's listing, the dialogs, the toast, the drop veil) and its work with the vault. It takes
// its collaborators as arguments (the vault, the open case file and its `setCoffre`, the timer),
// so the flows run in a unit test exactly as on screen; the component subscribes to it.
import type { OperationsDocuments } from '../../session';
import type { Capacite, CheminAffiche } from '../../bridge';
import {
  construireClassement, fileDepuisChemins, fileDepuisDossier, modifierDocument, nouveauDocument,
  rapprocherDossier, retirerDocument, sourcesConnues, type ChoixClassement, type DocumentCoffre, type Dossier,
  type FichierAClasser,
} from '../../model';

/** The vault as the panel uses it: the session's documents operations, and what the host offers
 *  (a vault at all, a file manager, the system's trash, downloads). */
export interface ServicesCoffre extends OperationsDocuments {
  peut(c: Capacite): boolean;
  afficherChemin(chemin: string): CheminAffiche;
}

export interface CollaborateursPanneau {
  coffre: ServicesCoffre;
  setCoffre(f: (c: DocumentCoffre[]) => DocumentCoffre[]): void;
  maintenant?: () => Date;
  minuterie?: { poser(f: () => void, ms: number): unknown; annuler(id: unknown): void };
}

export type MessageToast = 'toastActualise' | 'toastRetire' | 'toastCorbeille' | 'toastSupprime';

export interface ToastPanneau {
  message: MessageToast;
  /** The record a "Retirer seulement la fiche" took away, which "Annuler" puts back. */
  retire: DocumentCoffre | null;
}

export interface EtatPanneau {
  /** Files waiting to be classified; the dialog shows the first. */
  file: readonly FichierAClasser[];
  /** The folder's last listing (null before the first one, and always without a vault). */
  listing: readonly string[] | null;
  chemin: string;
  edition: DocumentCoffre | null;
  aRetirer: DocumentCoffre | null;
  toast: ToastPanneau | null;
  erreurChoix: boolean;
  survol: boolean;
  enregistrement: boolean;
}

export const DUREE_TOAST_DOCUMENTS_MS = 8000;

/** Files dragged over the window and dropped on it, as the shell reports them. */
export type EvenementDepot = { type: 'enter' | 'over' | 'leave' } | { type: 'drop'; chemins: string[] };

export interface Scan {
  aClasser: FichierAClasser[];
  manquants: ReadonlySet<string>;
}

const SCAN_VIDE: Scan = { aClasser: [], manquants: new Set() };

export class PanneauDocuments {
  private etat: EtatPanneau = {
    file: [], listing: null, chemin: '', edition: null, aRetirer: null, toast: null, erreurChoix: false, survol: false,
    enregistrement: false,
  };
  private ecouteurs = new Set<() => void>();
  private cleOuverte: string | null = null;
  private nombreVu = -1;
  private tourScan = 0;
  private minuterieToast: unknown = null;
  private memo: { listing: readonly string[] | null; coffre: unknown; profil: unknown; scan: Scan } | null = null;
  private readonly minuterie: NonNullable<CollaborateursPanneau['minuterie']>;

  /**
   * @param dossier the open case file; it changes under the panel (a filing, an undo, another
   * tab), and the view hands each new one over with `definirDossier`.
   */
  constructor(
    private readonly c: CollaborateursPanneau,
    private dossier: Dossier,
  ) {
    this.minuterie = c.minuterie ?? { poser: (f, ms) => setTimeout(f, ms), annuler: (id) => clearTimeout(id as ReturnType<typeof setTimeout>) };
  }

  // ---- subscription (React reads it through useSyncExternalStore) ----------------------------
  abonner = (f: () => void): (() => void) => {
    this.ecouteurs.add(f);
    return () => this.ecouteurs.delete(f);
  };

  lire = (): EtatPanneau => this.etat;

  private changer(p: Partial<EtatPanneau>): void {
    this.etat = { ...this.etat, ...p };
    for (const f of [...this.ecouteurs]) f();
  }

  definirDossier(d: Dossier): void {
    this.dossier = d;
  }

  private get cle(): string {
    return this.c.coffre.cle(this.dossier);
  }

  /** Files of the folder without a record and records without their file, for the records of `d`. */
  scan(d: Dossier = this.dossier): Scan {
    const coffre = d.coffre ?? [];
    const m = this.memo;
    if (m && m.listing === this.etat.listing && m.coffre === coffre && m.profil === d.profil) return m.scan;
    let scan = SCAN_VIDE;
    if (this.etat.listing) {
      const r = rapprocherDossier(this.etat.listing, coffre);
      scan = { aClasser: fileDepuisDossier(r.aClasser, sourcesConnues(d.profil)), manquants: r.manquants };
    }
    this.memo = { listing: this.etat.listing, coffre, profil: d.profil, scan };
    return scan;
  }

  // ---- the folder ---------------------------------------------------------------------------

  /**
   * Called on showing the tab and after every change of the case file. When the vault key is
   * new (first showing, or the label was edited): give the case file's folder its current key,
   * show its path, then list it. When only the number of records changed (a filing, a removal,
   * an undo): list it again.
   */
  async suivre(): Promise<void> {
    if (!this.c.coffre.peut('coffre')) return;
    const d = this.dossier;
    const cle = this.c.coffre.cle(d);
    const nombre = (d.coffre ?? []).length;
    if (cle !== this.cleOuverte) {
      this.cleOuverte = cle;
      this.nombreVu = nombre;
      const tour = ++this.tourScan;
      await this.c.coffre.rattacher(d);
      if (tour !== this.tourScan) return;
      const chemin = await this.c.coffre.chemin(cle);
      if (tour === this.tourScan) this.changer({ chemin });
      await this.rescanner();
    } else if (nombre !== this.nombreVu) {
      this.nombreVu = nombre;
      await this.rescanner();
    }
  }

  /** Lists the folder again; a slower earlier listing never replaces a later one. */
  async rescanner(): Promise<void> {
    if (!this.c.coffre.peut('coffre')) return;
    const tour = ++this.tourScan;
    const listing = await this.c.coffre.lister(this.cle);
    if (tour === this.tourScan) this.changer({ listing });
  }

  async actualiser(): Promise<void> {
    await this.rescanner();
    this.montrerToast({ message: 'toastActualise', retire: null });
  }

  async ouvrirDossier(): Promise<void> {
    await this.c.coffre.ouvrirCoffre(this.cle);
  }

  consulter = async (d: DocumentCoffre): Promise<void> => {
    await this.c.coffre.ouvrirDocument(this.cle, String(d.nomFichier ?? ''));
  };

  telecharger = async (d: DocumentCoffre): Promise<void> => {
    await this.c.coffre.telechargerDocument(this.cle, String(d.nomFichier ?? ''));
  };

  // ---- adding files -------------------------------------------------------------------------

  async choisir(): Promise<void> {
    let chemins: string[] | null;
    try {
      chemins = await this.c.coffre.choisirFichiers();
    } catch {
      chemins = null;
    }
    if (chemins === null) {
      this.changer({ erreurChoix: true });
      return;
    }
    if (chemins.length === 0) return;
    this.changer({ erreurChoix: false, file: fileDepuisChemins(chemins, this.sources()) });
  }

  /** The host's drag-and-drop events while the tab is shown. */
  depot(e: EvenementDepot): void {
    if (e.type !== 'drop') {
      const survol = e.type !== 'leave';
      if (survol !== this.etat.survol) this.changer({ survol });
      return;
    }
    const file = fileDepuisChemins(Array.isArray(e.chemins) ? e.chemins : [], this.sources(), true);
    this.changer(file.length ? { survol: false, erreurChoix: false, file } : { survol: false });
  }

  /** "Classer": the files found in the folder become the queue. */
  classerTrouves(): void {
    this.changer({ file: this.scan().aClasser });
  }

  private sources(): string[] {
    return sourcesConnues(this.dossier.profil);
  }

  // ---- the classification dialog ------------------------------------------------------------

  modifier = (d: DocumentCoffre): void => {
    this.changer({ edition: d });
  };

  /** "Annuler": the edit closes, or the file shown leaves the queue. */
  annulerClassement(): void {
    if (this.etat.edition) this.changer({ edition: null });
    else this.changer({ file: this.etat.file.slice(1) });
  }

  async classer(choix: ChoixClassement): Promise<void> {
    if (this.etat.enregistrement) return;
    const d = this.dossier;
    const classement = construireClassement(choix, d.journal ?? [], (this.c.maintenant?.() ?? new Date()).getFullYear());
    const edition = this.etat.edition;
    if (edition) {
      const id = String(edition.id ?? '');
      this.c.setCoffre((c) => modifierDocument(c, id, classement));
      this.changer({ edition: null });
      return;
    }
    const f = this.etat.file[0];
    if (!f) return;
    const cle = this.c.coffre.cle(d);
    let nom: string | null = f.nom;
    if (!f.dansLeCoffre && f.chemin) {
      this.changer({ enregistrement: true });
      try {
        nom = await this.c.coffre.importer(f.chemin, cle, f.nom);
      } finally {
        this.changer({ enregistrement: false });
      }
    }
    // The element leaves the queue whatever happened (a failed copy was already reported).
    this.changer({ file: this.etat.file.filter((x) => x !== f) });
    if (nom === null) return;
    // The copy is in the folder now: no "missing file" flash until the next listing comes back.
    const listing = this.etat.listing;
    if (listing && !listing.includes(nom)) this.changer({ listing: [...listing, nom] });
    const doc = nouveauDocument(nom, cle, classement, this.c.maintenant?.() ?? new Date());
    this.c.setCoffre((c) => [...c, doc]);
  }

  // ---- removal ------------------------------------------------------------------------------

  demanderRetrait = (d: DocumentCoffre | null): void => {
    this.changer({ aRetirer: d });
  };

  retirerFiche(): void {
    const d = this.etat.aRetirer;
    if (!d) return;
    this.c.setCoffre((c) => retirerDocument(c, String(d.id ?? '')));
    this.changer({ aRetirer: null });
    this.montrerToast({ message: 'toastRetire', retire: d });
  }

  async mettreALaCorbeille(): Promise<void> {
    const d = this.etat.aRetirer;
    if (!d) return;
    // On failure the host's error has been shown; the record stays and so does the dialog.
    if (!(await this.c.coffre.corbeille(this.cle, String(d.nomFichier ?? '')))) return;
    this.c.setCoffre((c) => retirerDocument(c, String(d.id ?? '')));
    this.changer({ aRetirer: null });
    this.montrerToast({ message: this.c.coffre.peut('corbeille') ? 'toastCorbeille' : 'toastSupprime', retire: null });
  }

  /** "Annuler" in the toast: the record comes back, as the last filed. */
  remettre(): void {
    const d = this.etat.toast?.retire;
    if (!d) return;
    this.fermerToast();
    this.c.setCoffre((c) => (c.some((x) => x && x.id === d.id) ? c : [...c, d]));
  }

  // ---- toast --------------------------------------------------------------------------------

  private montrerToast(t: ToastPanneau): void {
    if (this.minuterieToast !== null) this.minuterie.annuler(this.minuterieToast);
    this.minuterieToast = this.minuterie.poser(() => {
      this.minuterieToast = null;
      this.changer({ toast: null });
    }, DUREE_TOAST_DOCUMENTS_MS);
    this.changer({ toast: t });
  }

  fermerToast(): void {
    if (this.minuterieToast !== null) this.minuterie.annuler(this.minuterieToast);
    this.minuterieToast = null;
    this.changer({ toast: null });
  }

  /** When the tab goes away. */
  fermer(): void {
    if (this.minuterieToast !== null) this.minuterie.annuler(this.minuterieToast);
    this.minuterieToast = null;
    this.tourScan++;
    this.ecouteurs.clear();
  }
}
