// The operations the screens call, named one by one: the tabs of an open case file receive
// `OperationsDossier`, the home screen and the onboarding `OperationsAccueil`. The session
// implements both; a screen never sees more than its interface.
import type { Depenses, DocumentCoffre, Dossier, Ecriture, Profil, Reglages } from '../model';
import type { Capacite, CheminAffiche } from '../bridge';
import type { Message } from '../i18n/types';
import type { Classement, EntreeInstantane, FichierChoisi, IssueEnregistrement, LectureFichier } from '../store';

export type IdOnglet =
  | 'dashboard' | 'saisie' | 'synthese' | 'net' | 'documents' | 'calendrier'
  | 'declaration' | 'profil' | 'suivi' | 'carte' | 'ressources';

/** A change of one part of the open case file, computed from its present value. */
type Maj<T> = (avant: T) => T;

export interface OperationsDossier {
  setJournal(f: Maj<Ecriture[]>): void;
  setProfil(f: Maj<Profil>): void;
  setReglages(f: Maj<Reglages>): void;
  setDepenses(f: Maj<Depenses>): void;
  setCoffre(f: Maj<DocumentCoffre[]>): void;
  /** The open case file's documents in the vault. */
  documents: OperationsDocuments;
  /** Loaded content in place of the open case file (its before-image is kept first). */
  remplacerDossier(contenu: Dossier): void;
  /** A loaded case file kept beside the others; the one opened, or null when declined. */
  ajouterDossier(contenu: Dossier): Promise<Dossier | null>;
  /** Puts the before-image of the open case file back (one level deep). */
  restaurerAvant(): void;
  /** Replaces the real case file with this id by loaded content and opens it. */
  ouvrirMettreAJour(id: string, contenu: Dossier): void;
  /** A copy was saved: nothing has changed since a backup any more. */
  onExport(): void;
  onHome(): void;
  onResetDemo(): Promise<void>;
  changerOnglet(id: IdOnglet): void;
  enregistrerExportComplet(): Promise<IssueEnregistrement>;
  enregistrerFichierDossier(): Promise<IssueEnregistrement>;
}

export interface OperationsAccueil {
  ouvrir(position: number): void;
  nouveau(): void;
  /** Demonstrations are loaded on demand: the state changes once their module has arrived. */
  ouvrirDemo(index: number): Promise<void>;
  basculerDemos(): Promise<void>;
  supprimer(position: number): void;
  /** The load button: a `.json` or full `.zip` file, questions included; its message is shown. */
  chargerFichier(fichier: FichierChoisi): Promise<void>;
  /** The import button: merges a wallet; its message is shown. */
  importerPortefeuille(fichier: Pick<FichierChoisi, 'lireTexte'>): Promise<void>;
  exporterPortefeuille(): Promise<void>;
  exporterToutesLesCopies(): Promise<void>;
  annulerOnboarding(): void;
  terminerOnboarding(profil: Profil): Promise<void>;
}

/** Where the document vault lives (the home screen's location dialog). */
export interface OperationsEmplacement {
  racinePersonnalisee(): boolean;
  cheminActuel(): Promise<string>;
  /** The folder dialog; true when a folder was chosen and adopted. */
  choisir(): Promise<boolean>;
  retrouver(): Promise<string[]>;
  /** How a place of the host reads for a person. */
  afficherChemin(chemin: string): CheminAffiche;
  /** '' goes back to the default location. */
  adopter(racine: string): void;
}

/**
 * The open case file's documents in the vault. A failure the user must hear of is shown in the
 * error box (the sentence from the tables, then the shell's error text) and gives null or false.
 */
export interface OperationsDocuments {
  /** The vault folder key of a case file (it follows the label). */
  cle(d: Dossier): string;
  /** Gives the case file's folder its current key, found by its id or its former label (silent). */
  rattacher(d: Dossier): Promise<void>;
  /** The folder's path, '' when it cannot be named (silent). */
  chemin(sousDossier: string): Promise<string>;
  /** The documents in the folder, none when it cannot be listed (silent). */
  lister(sousDossier: string): Promise<string[]>;
  /** The file dialog for documents: the chosen paths ([] when cancelled), null when no dialog could be shown. */
  choisirFichiers(): Promise<string[] | null>;
  /** The name actually given in the folder, or null. */
  importer(source: string, sousDossier: string, nomCible: string): Promise<string | null>;
  ouvrirDocument(sousDossier: string, nom: string): Promise<boolean>;
  /** Hands a copy of the document to the person as a download (hosts with downloads). */
  telechargerDocument(sousDossier: string, nom: string): Promise<boolean>;
  ouvrirCoffre(sousDossier: string): Promise<boolean>;
  corbeille(sousDossier: string, nom: string): Promise<boolean>;
}

/**
 * The backup panel of the "Profil" tab, its file-load dialog and the versions dialog, for the
 * open case file. The replacements themselves are `OperationsDossier`'s.
 */
export interface OperationsSauvegarde {
  /** Whether the host offers a capability (backups, a folder dialog…). */
  peut(c: Capacite): boolean;
  /** How a folder of the host reads for a person. */
  afficherChemin(chemin: string): CheminAffiche;
  /** The version of this case file before its last replacement, or null. */
  avantImage(dossier: Dossier): Dossier | null;
  /** Reads a chosen `.json` or `.zip` file: what it holds, or the message saying why not. */
  lireFichier(fichier: FichierChoisi): Promise<LectureFichier | Message>;
  /** Which case file the loaded one is a version of, and whether it would lose something. */
  classer(lecture: LectureFichier): Classement;
  /** A full export's documents back into the case file an action of the dialog chose; the message, or null without documents. */
  restaurerDocuments(cible: Dossier, lecture: LectureFichier): Promise<Message | null>;
  /** The open case file's snapshots, newest first (read again at each call). */
  instantanes(): EntreeInstantane[];
  lireInstantane(cle: string): Dossier | null;
  /** The folder backups go to: the one chosen, else the host's own place; null when none. */
  dossierSauvegarde(): string | null;
  /** Whether the person chose that folder (as opposed to the host's own place). */
  dossierSauvegardeChoisi(): boolean;
  /** The folder dialog; the chosen folder (stored), or null. */
  choisirDossierSauvegarde(): Promise<string | null>;
  /** "Ne plus utiliser": forgets the folder; the generations stay where they are. */
  oublierDossierSauvegarde(): void;
  /** "⟳ Mettre à jour ma sauvegarde": backs up every real case file now; the message to show. */
  sauvegarderMaintenant(): Promise<Message>;
}
