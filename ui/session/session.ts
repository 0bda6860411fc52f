// The open session, free of React: the list of case files and the open one, the undo history,
// the changes-since-backup flag, the save cycle, the close sequence and every operation the
// screens call. Listeners subscribe to it; each change gives a new state object, so a view can
// compare states by identity.

import {
  EXTENSIONS_DOCUMENT, chercherHomonyme, creerDossier, majCoffre, majDepenses, majJournal, majProfil, majReglages,
  purgerCalendrier, purgerProfilCalendrier, remplacerContenu,
  type Dossier, type Profil,
} from '../model';
import { texte } from '../i18n/texte';
import type { CleTraduction, Message } from '../i18n/types';
import { typeDeFichier, type Resultat } from '../bridge';
import {
  HistoriqueAnnulation, chargerFichierAccueil, chargerUnDossier, choisirDossierSauvegarde, classerChargement, cleCoffre, libelleCoffre,
  ecrireEspaceDurable, enregistrerExportComplet, enregistrerFichierDossier, enregistrerPortefeuille,
  enregistrerTousExportsComplets, importerPortefeuilleAccueil, issueSauvegardeManuelle, lireFichierDossier,
  lireInstantane, lireInstantanes, messageDocumentsRestaures, messageHomonyme, questionPremiereSauvegarde,
  restaurerAvant, restaurerDocuments, restaurerEspaceDurable, sauvegardeALaFermeture, sauvegarder, dossierDeSauvegarde, sauvegardeDiscrete,
  ouvrirBaseLocale, supprimerInstantanes, tenterInstantane,
  type OuvertureBase,
  type DecisionChargement, type DecisionFusion, type FichierChoisi, type Ports,
} from '../store';
import {
  ETAT_INITIAL, ajouterEtOuvrir, chargerDemos, dossierActif, ecranAffiche, estReel, ouvrir, rangerDemos,
  reinitialiserDemo, remplacerActif, retirer, type Ecran, type EtatCadre,
} from './etat';
import { creerIndicateur, type EtatSauvegarde, type Minuterie } from './indicateur';
import type {
  IdOnglet, OperationsAccueil, OperationsDocuments, OperationsDossier, OperationsEmplacement, OperationsSauvegarde,
} from './operations';

// The demonstration case files are a chunk of their own, fetched the first time one is opened:
// the first view never needs them.
const modulesDemo = () => import('../model/demo');

export interface PortsSession extends Ports {
  minuterie: Minuterie;
}

export interface EtatSession extends EtatCadre {
  /** The screen actually drawn (the home screen when no case file is open). */
  affiche: Ecran;
  actifDossier: Dossier | null;
  /** The stored case files have been read (the home screen may say it is empty). */
  charge: boolean;
  onglet: IdOnglet;
  sauvegarde: EtatSauvegarde;
  /** Replays the pill's sparkle at each "saved". */
  tick: number;
  peutAnnuler: boolean;
  peutRetablir: boolean;
}

/** True when a real case file of `apres` is not, as the same record, in `avant`. */
function reelsModifies(avant: readonly Dossier[], apres: readonly Dossier[]): boolean {
  const anciens = new Set(avant);
  return apres.some((d) => estReel(d) && !anciens.has(d));
}

export class Session {
  private liste: EtatCadre = ETAT_INITIAL;
  private onglet: IdOnglet = 'dashboard';
  private charge = false;
  private sauvegarde: EtatSauvegarde = 'idle';
  private tick = 0;
  private illisibles: string[] = [];
  private changesDepuisSauvegarde = false;
  private nbChangements = 0;
  /** The close sequence has run (or nothing needed it): the next request closes at once. */
  private fermee = false;
  private fermetureEnCours = false;
  private readonly historique: HistoriqueAnnulation;
  private readonly indicateur: ReturnType<typeof creerIndicateur>;
  private readonly ecouteurs = new Set<() => void>();
  private instantane: EtatSession;
  private chargement: Promise<void> | null = null;

  constructor(private readonly ports: PortsSession) {
    this.historique = new HistoriqueAnnulation({
      planifier: (f, ms) => ports.minuterie.poser(f, ms),
      annulerPlanification: (m) => ports.minuterie.annuler(m),
    });
    this.indicateur = creerIndicateur(
      (e) => {
        this.sauvegarde = e;
        this.prevenir();
      },
      () => {
        this.tick++;
        this.prevenir();
      },
      ports.minuterie,
    );
    this.historique.abonner(() => this.prevenir());
    this.instantane = this.calculer();
  }

  // ---- subscription ------------------------------------------------------------------------

  abonner = (ecouteur: () => void): (() => void) => {
    this.ecouteurs.add(ecouteur);
    return () => void this.ecouteurs.delete(ecouteur);
  };

  etat = (): EtatSession => this.instantane;

  private calculer(): EtatSession {
    const actif = dossierActif(this.liste);
    return {
      ...this.liste,
      affiche: ecranAffiche(this.liste),
      actifDossier: actif,
      charge: this.charge,
      onglet: this.onglet,
      sauvegarde: this.sauvegarde,
      tick: this.tick,
      peutAnnuler: this.historique.peutAnnuler(actif?.id),
      peutRetablir: this.historique.peutRetablir(actif?.id),
    };
  }

  private prevenir(): void {
    this.instantane = this.calculer();
    for (const e of [...this.ecouteurs]) e();
  }

  /** True while something changed in a real case file since the last backup or saved copy. */
  aDesChangementsNonSauvegardes(): boolean {
    return this.changesDepuisSauvegarde;
  }

  // ---- state changes -----------------------------------------------------------------------

  /** Replaces the state without a change of any case file (navigation, opening). */
  private definir(suivant: EtatCadre): void {
    const avant = this.liste;
    this.liste = suivant;
    const actif = dossierActif(suivant);
    // A real case file gets its undo history the first time it becomes active; each entry
    // into the case-file frame starts on the dashboard.
    this.historique.demarrer(actif);
    const entre = ecranAffiche(suivant) === 'app' && (ecranAffiche(avant) !== 'app' || avant.actif !== suivant.actif);
    if (entre) this.onglet = 'dashboard';
    this.prevenir();
  }

  /** Replaces the state after a change of case files: the save cycle follows. */
  private changer(suivant: EtatCadre): void {
    const avant = this.liste;
    this.definir(suivant);
    // The flag follows what changed, not which entry is active: a wallet merged while a
    // demonstration is open changes real case files all the same.
    if (reelsModifies(avant.dossiers, suivant.dossiers)) {
      this.changesDepuisSauvegarde = true;
      this.nbChangements++;
    }
    this.cycle();
  }

  /** The save cycle, after each change. */
  private cycle(): void {
    const e = this.liste;
    const actif = dossierActif(e);
    const enregistre = this.sauverMaintenant();
    void ecrireEspaceDurable(this.ports.magasin, this.ports.shell);
    tenterInstantane(this.ports.magasin, actif, this.ports.maintenant().getTime());
    // Asked after every write of the cycle, so "saved" waits for the commit that holds them all.
    const { magasin } = this.ports;
    this.indicateur.signaler(enregistre, magasin.surBase() ? magasin.commis() : undefined);
    this.historique.surChangement(actif);
  }

  /** Saves the open case file and the index now (the page is hidden or going away). */
  sauverMaintenant = (): boolean => {
    const e = this.liste;
    return this.ports.magasin.enregistrer(e.dossiers, e.actif, this.illisibles);
  };

  /** A page reload must be held back: the store refused the last write and changes are unsaved. */
  doitRetenirDechargement(): boolean {
    return !this.ports.magasin.statutEcriture() && this.changesDepuisSauvegarde;
  }

  // ---- start-up and close ------------------------------------------------------------------

  /**
   * Holds the window's close request for the close sequence and, the first time, loads the
   * stored case files. Gives the function that lets the close request go again.
   */
  demarrer(): () => void {
    const { shell } = this.ports;
    const retirer = shell.surDemandeFermeture(() => void this.surDemandeFermeture());
    // Where no close request can be held (a browser), the backup a close would take is taken
    // each time the page is hidden: the tab left, the window minimised, or the page closing.
    const retirerMasquage = shell.peut('fermeture') ? () => {} : shell.surMasquage(() => void this.sauvegarderEnArrierePlan());
    this.chargement ??= this.charger();
    return () => {
      retirer();
      retirerMasquage();
    };
  }

  private arrierePlanEnCours = false;

  private async sauvegarderEnArrierePlan(): Promise<void> {
    if (!this.changesDepuisSauvegarde || this.arrierePlanEnCours) return;
    this.arrierePlanEnCours = true;
    const vu = this.nbChangements;
    try {
      // A change made meanwhile is not in these generations: the flag stays for it.
      if ((await sauvegardeDiscrete(this.liste.dossiers, this.ports)) && vu === this.nbChangements) this.changesDepuisSauvegarde = false;
    } finally {
      this.arrierePlanEnCours = false;
    }
  }

  /** Resolves once the stored case files are loaded. */
  pret(): Promise<void> {
    return this.chargement ?? Promise.resolve();
  }

  /**
   * In the shell, opens the database (copying the older media into it at its first start);
   * elsewhere, or when it cannot be made, restores missing keys from the durable mirror.
   * Then loads the stored case files.
   */
  private async charger(): Promise<void> {
    const { magasin, shell } = this.ports;
    const ouverture = await ouvrirBaseLocale(magasin, shell).catch(
      (e): OuvertureBase => ({ issue: 'repli', raison: String(e) }),
    );
    if (ouverture.issue === 'repli' || ouverture.issue === 'indisponible') {
      const cle = ouverture.issue === 'repli' ? 'fichiers.baseRepli' : 'fichiers.baseIndisponible';
      void this.ports.informer(texte(cle, { raison: ouverture.raison }), { genre: 'warning' });
    }
    try {
      await restaurerEspaceDurable(magasin, shell);
    } catch {
      // the local store alone is enough to start
    }
    const c = magasin.chargerTout();
    this.illisibles = c.illisibles;
    this.charge = true;
    if (c.dossiers.length > 0) this.definir({ ...this.liste, dossiers: c.dossiers, actif: c.actif ?? 0, ecran: 'app' });
    else this.prevenir();
  }

  /**
   * Closing the window: the close-time backup when something changed, then the window goes,
   * whatever happened. The sequence runs once; a second request during it is ignored.
   */
  async surDemandeFermeture(): Promise<void> {
    if (this.fermetureEnCours) return;
    const { shell } = this.ports;
    if (this.fermee || !this.changesDepuisSauvegarde) {
      this.fermee = true;
      // The last changes reach the disk before the window (and the page) go.
      await this.ports.magasin.commis();
      await shell.detruireFenetre();
      return;
    }
    this.fermetureEnCours = true;
    this.sauverMaintenant();
    try {
      if (await sauvegardeALaFermeture(this.liste.dossiers, this.ports)) this.changesDepuisSauvegarde = false;
    } catch {
      // the window closes anyway
    }
    this.fermee = true;
    this.fermetureEnCours = false;
    // The last changes reach the disk before the window (and the page) go.
    await this.ports.magasin.commis();
    await shell.detruireFenetre();
  }

  // ---- navigation kept by the page's history -----------------------------------------------

  /** Goes to a (screen, open case file) pair coming back from the page's history. */
  naviguer(ecran: Ecran, actif: number | null): void {
    this.definir({ ...this.liste, ecran, actif });
  }

  // ---- undo / redo -------------------------------------------------------------------------

  private appliquerHistorique(sens: 'annuler' | 'retablir'): void {
    const e = this.liste;
    const d = dossierActif(e);
    if (!estReel(d)) return;
    const json = sens === 'annuler' ? this.historique.annuler(d.id) : this.historique.retablir(d.id);
    if (json === null) return;
    const liste = this.historique.appliquer(e.dossiers, d.id, json);
    if (liste) this.changer({ ...e, dossiers: liste });
  }

  annuler = (): void => this.appliquerHistorique('annuler');
  retablir = (): void => this.appliquerHistorique('retablir');

  // ---- messages ----------------------------------------------------------------------------

  private async dire(m: Message | null): Promise<void> {
    if (m) await this.ports.informer(m);
  }

  private appliquerDecision(d: DecisionChargement): Dossier | null {
    if (d.type === 'decline') return null;
    this.changer({ ...this.liste, dossiers: d.liste, actif: d.position, ecran: 'app' });
    if (d.type === 'remplace' && !d.avantImage) void this.dire(texte('fichiers.avantImageRefusee'));
    return d.dossier;
  }

  private async appliquerFusion(d: DecisionFusion | null, message: Message | null): Promise<void> {
    // The open case file stays the one at the same position.
    if (d?.type === 'fusionne') {
      this.changer({ ...this.liste, dossiers: d.liste });
      // A record the store refused is not hidden by the save cycle's own successful writes.
      if (d.refuses.length > 0) this.indicateur.signaler(false);
    }
    await this.dire(message);
  }

  /** Replaces a case file by loaded content, keeping its before-image; the refused before-image is said. */
  private remplacer(position: number, contenu: Dossier, ouvrirAussi: boolean): void {
    const e = this.liste;
    const ancien = e.dossiers[position];
    if (!ancien) return;
    const avantImage = estReel(ancien) ? this.ports.magasin.ecrireAvantImage(ancien.id, ancien) : true;
    const dossiers = [...e.dossiers];
    dossiers[position] = remplacerContenu(ancien, contenu, 'garde');
    this.changer(ouvrirAussi ? { ...e, dossiers, actif: position, ecran: 'app' } : { ...e, dossiers });
    if (!avantImage) void this.dire(texte('fichiers.avantImageRefusee'));
  }

  // ---- operations handed to the tabs -------------------------------------------------------

  private modifierActif(f: (d: Dossier) => Dossier): void {
    const e = this.liste;
    if (!dossierActif(e)) return;
    this.changer(remplacerActif(e, f));
  }

  /**
   * Each opening of the calendar drops the marks of items done more than two months ago (and the
   * one-off appointments they belong to); when nothing has expired the case file is not touched.
   */
  private purgerCalendrier(): void {
    const d = dossierActif(this.liste);
    const maintenant = this.ports.maintenant();
    if (!d || purgerCalendrier(d, maintenant) === d) return;
    this.operationsDossier.setProfil((p) => purgerProfilCalendrier(p, maintenant));
  }


  // ---- documents in the vault --------------------------------------------------------------

  /** The value of a vault call, or (after the error box) nothing. */
  private async rapporter<T>(r: Resultat<T>, entete: CleTraduction): Promise<{ valeur: T } | null> {
    if (r.ok) return { valeur: r.valeur };
    if (this.ports.shell.peut('coffre')) await this.ports.informer([texte(entete), '\n\n', r.erreur], { genre: 'error' });
    return null;
  }

  private racine(): string {
    return this.ports.magasin.lireRacineCoffre();
  }

  readonly operationsDocuments: OperationsDocuments = {
    cle: (d) => cleCoffre(d),
    rattacher: (d) => this.ports.shell.coffre.migrerCoffreParId(this.racine(), String(d.id ?? ''), cleCoffre(d), libelleCoffre(d)),
    chemin: (sousDossier) => this.ports.shell.coffre.cheminCoffre(this.racine(), sousDossier),
    lister: (sousDossier) => this.ports.shell.coffre.listerDocumentsCoffre(this.racine(), sousDossier),
    choisirFichiers: async () => {
      const shell = this.ports.shell;
      if (!shell.peut('coffre')) return null;
      const filtre = { nom: this.ports.traduire(texte('doc.filtreDocuments')), extensions: [...EXTENSIONS_DOCUMENT] };
      const r = await shell.choisirFichiers({ multiple: true, filtres: [filtre] });
      if (!r.ok) return null;
      return Array.isArray(r.valeur) ? r.valeur.filter((c): c is string => typeof c === 'string' && c !== '') : [];
    },
    importer: async (source, sousDossier, nomCible) =>
      (await this.rapporter(await this.ports.shell.coffre.importerDocument(this.racine(), source, sousDossier, nomCible), 'coffre.echecImport'))
        ?.valeur ?? null,
    ouvrirDocument: async (sousDossier, nom) =>
      !!(await this.rapporter(await this.ports.shell.coffre.ouvrirDocument(this.racine(), sousDossier, nom), 'coffre.echecOuvrirDocument')),
    telechargerDocument: async (sousDossier, nom) => {
      const { shell } = this.ports;
      const octets = await shell.coffre.lireDocumentCoffre(this.racine(), sousDossier, nom);
      if (octets && shell.telecharger(nom, typeDeFichier(nom), octets)) return true;
      await this.ports.informer(texte('coffre.echecTelechargement', { nom }), { genre: 'error' });
      return false;
    },
    ouvrirCoffre: async (sousDossier) =>
      !!(await this.rapporter(await this.ports.shell.coffre.ouvrirCoffre(this.racine(), sousDossier), 'coffre.echecOuvrirCoffre')),
    corbeille: async (sousDossier, nom) =>
      !!(await this.rapporter(await this.ports.shell.coffre.corbeilleDocument(this.racine(), sousDossier, nom), 'coffre.echecCorbeille')),
  };
  readonly operationsDossier: OperationsDossier = {
    setJournal: (f) => this.modifierActif((d) => majJournal(d, f, this.ports.maintenant())),
    setProfil: (f) => this.modifierActif((d) => majProfil(d, f, this.ports.maintenant())),
    setReglages: (f) => this.modifierActif((d) => majReglages(d, f, this.ports.maintenant())),
    setDepenses: (f) => this.modifierActif((d) => majDepenses(d, f, this.ports.maintenant())),
    setCoffre: (f) => this.modifierActif((d) => majCoffre(d, f, this.ports.maintenant())),
    documents: this.operationsDocuments,
    remplacerDossier: (contenu) => {
      if (this.liste.actif !== null && dossierActif(this.liste)) this.remplacer(this.liste.actif, contenu, false);
    },
    ajouterDossier: async (contenu) =>
      this.appliquerDecision(await chargerUnDossier(contenu, this.liste.dossiers, true, this.ports)),
    restaurerAvant: () => {
      const e = this.liste;
      const liste = restaurerAvant(this.ports.magasin, e.dossiers, e.actif);
      if (liste) this.changer({ ...e, dossiers: liste });
    },
    ouvrirMettreAJour: (id, contenu) => {
      const pos = this.liste.dossiers.findIndex((d) => estReel(d) && d.id === id);
      if (pos >= 0) this.remplacer(pos, contenu, true);
    },
    onExport: () => {
      this.changesDepuisSauvegarde = false;
    },
    onHome: () => this.definir({ ...this.liste, ecran: 'dossiers' }),
    onResetDemo: async () => {
      const { construireDemo } = await modulesDemo();
      const e = this.liste;
      const suivant = reinitialiserDemo(e, construireDemo);
      if (suivant !== e) this.changer(suivant);
    },
    changerOnglet: (id) => {
      this.onglet = id;
      if (id === 'calendrier') this.purgerCalendrier();
      this.prevenir();
    },
    enregistrerExportComplet: async () => {
      const d = dossierActif(this.liste);
      if (!d) return { etat: 'annule' };
      const r = await enregistrerExportComplet(d, this.ports);
      if (r.etat === 'fait') this.changesDepuisSauvegarde = false;
      return r;
    },
    enregistrerFichierDossier: async () => {
      const d = dossierActif(this.liste);
      if (!d) return { etat: 'annule' };
      const r = await enregistrerFichierDossier(d, this.ports);
      if (r.etat === 'fait') this.changesDepuisSauvegarde = false;
      return r;
    },
  };

  // ---- operations handed to the home screen and the onboarding -----------------------------

  readonly operationsAccueil: OperationsAccueil = {
    ouvrir: (position) => this.definir(ouvrir(this.liste, position)),
    nouveau: () => this.definir({ ...this.liste, ecran: 'onboarding' }),
    ouvrirDemo: async (i) => {
      const { construireDemo } = await modulesDemo();
      this.definir(ajouterEtOuvrir(this.liste, construireDemo(i)));
    },
    basculerDemos: async () => {
      // Putting them away needs no template, so it is done at once.
      if (this.liste.demosAffichees) {
        this.definir(rangerDemos(this.liste));
        return;
      }
      const { construireDemo } = await modulesDemo();
      this.definir(chargerDemos(this.liste, construireDemo));
    },
    supprimer: (position) => {
      const e = this.liste;
      const d = e.dossiers[position];
      if (!d) return;
      this.definir(retirer(e, position));
      if (estReel(d)) {
        const { magasin, shell } = this.ports;
        magasin.supprimerDossier(d.id);
        magasin.retirerAvantImage(d.id);
        supprimerInstantanes(magasin, d.id);
        void ecrireEspaceDurable(magasin, shell);
      }
    },
    chargerFichier: async (fichier: FichierChoisi) => {
      const r = await chargerFichierAccueil(fichier, this.liste.dossiers, this.ports);
      if (r.decision) this.appliquerDecision(r.decision);
      await this.dire(r.message);
    },
    importerPortefeuille: async (fichier) => {
      const r = await importerPortefeuilleAccueil(fichier, this.liste.dossiers, this.ports);
      await this.appliquerFusion(r.decision, r.message);
    },
    exporterPortefeuille: async () => {
      await enregistrerPortefeuille(this.liste.dossiers, this.ports);
    },
    exporterToutesLesCopies: async () => {
      await enregistrerTousExportsComplets(this.liste.dossiers, this.ports);
    },
    annulerOnboarding: () => this.definir({ ...this.liste, ecran: 'dossiers' }),
    terminerOnboarding: async (profil: Profil) => {
      const nouveau = creerDossier(profil);
      const homonyme = chercherHomonyme(nouveau, this.liste.dossiers.filter((d) => estReel(d)));
      if (homonyme) {
        const creer = await this.ports.demander({
          titre: texte('app.homonymeTitre'),
          message: messageHomonyme('app.homonymeCreaMsg', homonyme),
          oui: texte('app.homonymeCreaOk'),
          non: texte('app.homonymeCreaNon'),
          defaut: true,
        });
        if (!creer) {
          this.definir(ouvrir(this.liste, this.liste.dossiers.indexOf(homonyme)));
          return;
        }
      }
      this.changer(ajouterEtOuvrir(this.liste, nouveau));
      try {
        if (await questionPremiereSauvegarde(this.liste.dossiers, this.ports)) this.changesDepuisSauvegarde = false;
      } catch {
        // the question is an offer; nothing depends on it
      }
    },
  };

  // ---- the document vault's location -------------------------------------------------------

  readonly operationsEmplacement: OperationsEmplacement = {
    racinePersonnalisee: () => this.ports.magasin.lireRacineCoffre().trim() !== '',
    cheminActuel: () => this.ports.shell.coffre.cheminCoffre(this.ports.magasin.lireRacineCoffre(), ''),
    choisir: async () => {
      const r = await this.rapporter(
        await this.ports.shell.coffre.choisirDossier(this.ports.traduire(texte('accueil.empChoisirTitre'))),
        'coffre.echecSelecteur',
      );
      if (!r?.valeur) return false;
      this.operationsEmplacement.adopter(r.valeur);
      return true;
    },
    retrouver: () => this.ports.shell.coffre.retrouverCoffres(),
    afficherChemin: (chemin) => this.ports.shell.afficherChemin(chemin),
    adopter: (racine) => {
      this.ports.magasin.definirRacineCoffre(racine);
    },
  };

  // ---- the backup panel, the file-load and versions dialogs ---------------------------------

  private reelActif(): (Dossier & { id: string }) | null {
    const d = dossierActif(this.liste);
    return estReel(d) ? d : null;
  }

  readonly operationsSauvegarde: OperationsSauvegarde = {
    peut: (c) => this.ports.shell.peut(c),
    afficherChemin: (chemin) => this.ports.shell.afficherChemin(chemin),
    avantImage: (d) => (estReel(d) ? this.ports.magasin.lireAvantImage(d.id) : null),
    lireFichier: async (fichier) => {
      const lu = await lireFichierDossier(fichier);
      return typeof lu === 'string' ? texte(lu) : lu;
    },
    classer: (lecture) =>
      classerChargement(this.ports.magasin, lecture.dossier, dossierActif(this.liste), this.liste.dossiers, lecture.date),
    restaurerDocuments: async (cible, lecture) => {
      if (!lecture.complet || lecture.documents.length === 0) return null;
      const r = await restaurerDocuments(cible, lecture.documents, this.ports);
      return messageDocumentsRestaures(r.ecrits, r.echecs.length);
    },
    instantanes: () => {
      const d = this.reelActif();
      return d ? lireInstantanes(this.ports.magasin, d.id) : [];
    },
    lireInstantane: (cle) => lireInstantane(this.ports.magasin, cle),
    dossierSauvegarde: () => dossierDeSauvegarde(this.ports),
    dossierSauvegardeChoisi: () => this.ports.magasin.lireDossierSauvegarde() !== null,
    choisirDossierSauvegarde: () => choisirDossierSauvegarde(this.ports),
    oublierDossierSauvegarde: () => void this.ports.magasin.definirDossierSauvegarde(null),
    sauvegarderMaintenant: async () => {
      const issue = issueSauvegardeManuelle(await sauvegarder(this.liste.dossiers, this.ports));
      if (issue.complete) this.changesDepuisSauvegarde = false;
      return issue.message;
    },
  };
}
