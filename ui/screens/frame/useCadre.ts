// The frame's state and every operation that changes it. Each change of a case file goes
// through `changer`, which bumps the change counter; each bump runs the save cycle.
import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import {
  chercherHomonyme, construireDemo, creerDossier, majCoffre, majDepenses, majJournal, majProfil, majReglages,
  normaliserImporte, profilParDefaut,
  type Dossier, type Profil,
} from '../../model';
import {
  DELAI_ENREGISTREMENT_MS, HistoriqueAnnulation, chargerTout, chargerUnDossier, ecrireAvantImage, ecrireEspaceDurable, enregistrer,
  fusionnerPortefeuille, questionPremiereSauvegarde, restaurerAvant as restaurerAvantStore, restaurerEspaceDurable,
  retirerAvantImage, sauvegardeALaFermeture, statutEcriture, supprimerDossier, supprimerInstantanes, tenterInstantane,
  type DecisionChargement,
} from '../../store';
import { dansLeShell, detruireFenetre, surDemandeFermeture } from '../../bridge';
import { t } from '../../i18n';
import { confirmer, alerte } from '../common/messages';
import {
  ETAT_INITIAL, ajouterEtOuvrir, chargerDemos, dossierActif, ecranAffiche, estReel, ouvrir, rangerDemos,
  reinitialiserDemo, remplacerActif, retirer, type EtatCadre,
} from './etatCadre';
import { HistoriqueNavigation } from './historiqueNavigation';
import { useIndicateurSauvegarde } from './useIndicateurSauvegarde';
import type { IdOnglet } from './onglets';

const construire = (i: number) => construireDemo(i);

export function useCadre() {
  const [etat, setEtat] = useState<EtatCadre>(ETAT_INITIAL);
  const etatRef = useRef(etat);
  const [compteur, setCompteur] = useState(0);
  const [masque, setMasque] = useState(false);
  const [onglet, setOnglet] = useState<IdOnglet>('dashboard');
  const [profilOnboarding, setProfilOnboarding] = useState<Profil>(() => profilParDefaut());
  const [charge, setCharge] = useState(false);
  // Redraws the undo and redo buttons once a pending undo step has been recorded (or dropped).
  const [, setRevueHistorique] = useState(0);
  const minuterieHistorique = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const illisibles = useRef<string[]>([]);
  const changesDepuisSauvegarde = useRef(false);
  const fermeture = useRef(false);
  const historique = useRef(new HistoriqueAnnulation()).current;
  const navigation = useRef<HistoriqueNavigation | null>(null);
  const indicateur = useIndicateurSauvegarde();

  /** Replaces the state without a change of any case file (navigation, opening). */
  const definir = useCallback((suivant: EtatCadre) => {
    etatRef.current = suivant;
    setEtat(suivant);
  }, []);

  /** Replaces the state after a change of a case file: the save cycle follows. */
  const changer = useCallback((suivant: EtatCadre) => {
    definir(suivant);
    setCompteur((n) => n + 1);
  }, [definir]);

  const sauverMaintenant = useCallback(() => {
    const e = etatRef.current;
    return enregistrer(e.dossiers, e.actif, illisibles.current);
  }, []);

  // The save cycle, once per bump of the change counter (never for its initial value).
  useEffect(() => {
    if (compteur === 0) return;
    const e = etatRef.current;
    const actif = dossierActif(e);
    const enregistre = sauverMaintenant();
    void ecrireEspaceDurable().catch(() => {});
    tenterInstantane(actif);
    indicateur.signaler(enregistre);
    historique.surChangement(actif);
    clearTimeout(minuterieHistorique.current);
    minuterieHistorique.current = setTimeout(() => setRevueHistorique((n) => n + 1), DELAI_ENREGISTREMENT_MS + 50);
    // Demo instances never reach a backup, so their changes do not ask for one.
    if (!actif || actif.demo !== true) changesDepuisSauvegarde.current = true;
  }, [compteur]); // eslint-disable-line react-hooks/exhaustive-deps

  // Start-up: restore missing keys from the durable mirror, then load the stored case files.
  useEffect(() => {
    let fini = false;
    void (async () => {
      try {
        await restaurerEspaceDurable();
      } catch {
        // the local store alone is enough to start
      }
      if (fini) return;
      const c = chargerTout();
      illisibles.current = c.illisibles;
      if (c.dossiers.length > 0) {
        definir({ ...etatRef.current, dossiers: c.dossiers, actif: c.actif ?? 0, ecran: 'app' });
      }
      setCharge(true);
    })();
    return () => {
      fini = true;
    };
  }, [definir]);

  const actif = dossierActif(etat);
  const affiche = ecranAffiche(etat);

  // A real case file gets its undo history the first time it becomes active; each entry into
  // the case-file frame starts on the dashboard.
  const idActif = actif?.id;
  useEffect(() => {
    historique.demarrer(actif);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [idActif, historique]);
  useEffect(() => {
    if (affiche === 'app') setOnglet('dashboard');
  }, [affiche, etat.actif]);

  // Navigation history: (screen, active index) pairs.
  useEffect(() => {
    const nav = new HistoriqueNavigation();
    navigation.current = nav;
    return nav.installer((p) => definir({ ...etatRef.current, ecran: p.ecran, actif: p.actif }));
  }, [definir]);
  useEffect(() => {
    navigation.current?.suivre({ ecran: etat.ecran, actif: etat.actif });
  }, [etat.ecran, etat.actif]);

  // Immediate save when the page is hidden or goes away; a failed store write holds a reload back.
  useEffect(() => {
    const surVisibilite = () => {
      if (document.visibilityState === 'hidden') sauverMaintenant();
    };
    const surQuitter = () => sauverMaintenant();
    const avantDechargement = (e: BeforeUnloadEvent) => {
      sauverMaintenant();
      if (!statutEcriture() && changesDepuisSauvegarde.current) {
        e.preventDefault();
        e.returnValue = '';
      }
    };
    document.addEventListener('visibilitychange', surVisibilite);
    window.addEventListener('pagehide', surQuitter);
    window.addEventListener('beforeunload', avantDechargement);
    return () => {
      document.removeEventListener('visibilitychange', surVisibilite);
      window.removeEventListener('pagehide', surQuitter);
      window.removeEventListener('beforeunload', avantDechargement);
    };
  }, [sauverMaintenant]);

  // Closing the window: the close-time backup when something changed, then the window goes,
  // whatever happened. The sequence runs once.
  useEffect(() => {
    let enCours = false;
    return surDemandeFermeture(() => {
      if (enCours) return;
      if (fermeture.current || !changesDepuisSauvegarde.current) {
        fermeture.current = true;
        void detruireFenetre().catch(() => {});
        return;
      }
      enCours = true;
      void (async () => {
        sauverMaintenant();
        try {
          if (await sauvegardeALaFermeture(etatRef.current.dossiers)) changesDepuisSauvegarde.current = false;
        } catch {
          // the window closes anyway
        }
        fermeture.current = true;
        await detruireFenetre().catch(() => {});
      })();
    });
  }, [sauverMaintenant]);

  // ---- undo / redo -------------------------------------------------------------------------
  const appliquerHistorique = useCallback(
    (sens: 'annuler' | 'retablir') => {
      const e = etatRef.current;
      const d = dossierActif(e);
      if (!estReel(d)) return;
      const json = sens === 'annuler' ? historique.annuler(d.id) : historique.retablir(d.id);
      if (json === null) return;
      const liste = historique.appliquer(e.dossiers, d.id, json);
      if (liste) changer({ ...e, dossiers: liste });
    },
    [historique, changer],
  );
  const annuler = useCallback(() => appliquerHistorique('annuler'), [appliquerHistorique]);
  const retablir = useCallback(() => appliquerHistorique('retablir'), [appliquerHistorique]);

  // ---- operations handed to the tabs -------------------------------------------------------
  const modifierActif = useCallback(
    (f: (d: Dossier) => Dossier) => {
      const e = etatRef.current;
      if (!dossierActif(e)) return;
      changer(remplacerActif(e, f));
    },
    [changer],
  );

  const appliquerDecision = useCallback(
    (d: DecisionChargement): Dossier | null => {
      if (d.type === 'decline') return null;
      changer({ ...etatRef.current, dossiers: d.liste, actif: d.position, ecran: 'app' });
      return d.dossier;
    },
    [changer],
  );

  const operationsDossier = useMemo(
    () => ({
      setJournal: (f: Parameters<typeof majJournal>[1]) => modifierActif((d) => majJournal(d, f)),
      setProfil: (f: Parameters<typeof majProfil>[1]) => modifierActif((d) => majProfil(d, f)),
      setReglages: (f: Parameters<typeof majReglages>[1]) => modifierActif((d) => majReglages(d, f)),
      setDepenses: (f: Parameters<typeof majDepenses>[1]) => modifierActif((d) => majDepenses(d, f)),
      setCoffre: (f: Parameters<typeof majCoffre>[1]) => modifierActif((d) => majCoffre(d, f)),
      remplacerDossier: (contenu: Dossier) =>
        modifierActif((a) => {
          if (estReel(a)) ecrireAvantImage(a.id, a);
          return { ...normaliserImporte(contenu), id: a.id, libelle: a.libelle };
        }),
      ajouterDossier: async (contenu: Dossier) =>
        appliquerDecision(await chargerUnDossier(contenu, etatRef.current.dossiers, true)),
      restaurerAvant: () => {
        const e = etatRef.current;
        const liste = restaurerAvantStore(e.dossiers, e.actif);
        if (liste) changer({ ...e, dossiers: liste });
      },
      ouvrirMettreAJour: (id: string, contenu: Dossier) => {
        const e = etatRef.current;
        const pos = e.dossiers.findIndex((d) => estReel(d) && d.id === id);
        if (pos < 0) return;
        const ancien = e.dossiers[pos];
        ecrireAvantImage(id, ancien);
        const dossiers = [...e.dossiers];
        dossiers[pos] = { ...normaliserImporte(contenu), id: ancien.id, libelle: ancien.libelle };
        changer({ ...e, dossiers, actif: pos, ecran: 'app' });
      },
      onExport: () => {
        changesDepuisSauvegarde.current = false;
      },
      onHome: () => definir({ ...etatRef.current, ecran: 'dossiers' }),
      onResetDemo: () => {
        const e = etatRef.current;
        const suivant = reinitialiserDemo(e, construire);
        if (suivant !== e) changer(suivant);
      },
      changerOnglet: (id: IdOnglet) => setOnglet(id),
    }),
    [modifierActif, appliquerDecision, changer, definir],
  );

  // ---- operations handed to the home screen and the onboarding ------------------------------
  const operationsAccueil = useMemo(
    () => ({
      ouvrir: (position: number) => definir(ouvrir(etatRef.current, position)),
      nouveau: () => {
        setProfilOnboarding(profilParDefaut());
        definir({ ...etatRef.current, ecran: 'onboarding' });
      },
      ouvrirDemo: (i: number) => definir(ajouterEtOuvrir(etatRef.current, construireDemo(i))),
      basculerDemos: () => {
        const e = etatRef.current;
        definir(e.demosAffichees ? rangerDemos(e) : chargerDemos(e, construire));
      },
      onCharger: async (contenu: unknown) => appliquerDecision(await chargerUnDossier(contenu, etatRef.current.dossiers, false)),
      onImporterPortefeuille: async (acceptes: Dossier[], ignores: number) => {
        const d = await fusionnerPortefeuille(etatRef.current.dossiers, acceptes, ignores);
        if (d.type !== 'fusionne') return;
        changer({ ...etatRef.current, dossiers: d.liste });
        await alerte(d.message);
      },
      appliquerDecision,
      /** Installs a merged list (the open case file stays the one at the same position). */
      appliquerFusion: (liste: Dossier[]) => changer({ ...etatRef.current, dossiers: liste }),
      supprimer: (position: number) => {
        const e = etatRef.current;
        const d = e.dossiers[position];
        if (!d) return;
        definir(retirer(e, position));
        if (estReel(d)) {
          supprimerDossier(d.id);
          retirerAvantImage(d.id);
          supprimerInstantanes(d.id);
          void ecrireEspaceDurable().catch(() => {});
        }
      },
      annulerOnboarding: () => definir({ ...etatRef.current, ecran: 'dossiers' }),
      terminerOnboarding: async (profil: Profil) => {
        const nouveau = creerDossier(profil);
        const e = etatRef.current;
        const homonyme = chercherHomonyme(nouveau, e.dossiers.filter((d) => estReel(d)));
        if (homonyme) {
          const creer = await confirmer(t('app.homonymeCreaMsg', { libelle: homonyme.libelle || 'sans nom' }), {
            titre: t('app.homonymeTitre'),
            oui: t('app.homonymeCreaOk'),
            non: t('app.homonymeCreaNon'),
            defaut: true,
          });
          if (!creer) {
            definir(ouvrir(etatRef.current, etatRef.current.dossiers.indexOf(homonyme)));
            return;
          }
        }
        changer(ajouterEtOuvrir(etatRef.current, nouveau));
        if (dansLeShell()) {
          try {
            if (await questionPremiereSauvegarde(etatRef.current.dossiers)) changesDepuisSauvegarde.current = false;
          } catch {
            // the question is an offer; nothing depends on it
          }
        }
      },
    }),
    [definir, changer, appliquerDecision],
  );

  const barre = {
    etat: indicateur.etat,
    tick: indicateur.tick,
    annuler,
    retablir,
    peutAnnuler: historique.peutAnnuler(actif?.id),
    peutRetablir: historique.peutRetablir(actif?.id),
  };

  return {
    etat, affiche, actif, charge, onglet, masque, setMasque, profilOnboarding, setProfilOnboarding,
    barre, operationsDossier, operationsAccueil,
  };
}

export type Cadre = ReturnType<typeof useCadre>;
export type OperationsDossier = Cadre['operationsDossier'];
export type OperationsAccueil = Cadre['operationsAccueil'];
