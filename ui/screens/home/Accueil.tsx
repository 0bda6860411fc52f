import { useEffect, useMemo, useRef, useState } from 'react';
import { peut } from '../../bridge';
import { Logo } from '../../brand/Logo';
import { t, tn, useLangue, type CleTraduction } from '../../i18n';
import { nommerChoixFichier } from '../common/choixFichier';
import type { FichierChoisi } from '../../store';
import type { EtatCadre, OperationsAccueil, OperationsEmplacement } from '../../session';
import { DialogueEmplacement } from './DialogueEmplacement';
import { GrilleDossiers } from './GrilleDossiers';
import { SectionDemos } from './SectionDemos';
import { compter, filtrer, situationMemorisee } from './liste';
import './accueil.css';

function fichierChoisi(f: File): FichierChoisi {
  return {
    nom: f.name,
    lireTexte: () => f.text(),
    lireOctets: async () => new Uint8Array(await f.arrayBuffer()),
  };
}

/** A hidden file input: the web view shows the system's own file dialog for it. */
function useChoixFichier(accepter: string, titre: CleTraduction, filtre: CleTraduction, surFichier: (f: File) => void) {
  const entree = useRef<HTMLInputElement>(null);
  const element = (
    <input
      ref={entree}
      type="file"
      accept={accepter}
      hidden
      onChange={(e) => {
        const f = e.target.files?.[0];
        e.target.value = ''; // choosing the same file again must fire again
        if (f) surFichier(f);
      }}
    />
  );
  return {
    element,
    ouvrir: () => {
      nommerChoixFichier(t(titre), t(filtre));
      entree.current?.click();
    },
  };
}

/** The home screen: every followed person at a glance, and the collection's tools. */
export function Accueil(props: {
  etat: EtatCadre;
  charge: boolean;
  operations: OperationsAccueil;
  emplacement: OperationsEmplacement;
  masque: boolean;
  setMasque: (v: boolean) => void;
}) {
  useLangue();
  const { etat, operations, masque, setMasque } = props;
  const [recherche, setRecherche] = useState('');
  const [emplacement, setEmplacement] = useState(false);
  const [racinePerso, setRacinePerso] = useState(() => props.emplacement.racinePersonnalisee());
  // Every copy at once needs a folder to put them in, or downloads; the vault's place, a folder to choose.
  const exporterTout = peut('choixDossier') || peut('telechargement');
  const emplacementCoffre = peut('coffre') && peut('choixDossier');

  const situations = useMemo(() => etat.dossiers.map((d) => situationMemorisee(d)), [etat.dossiers]);
  const positions = useMemo(() => filtrer(etat.dossiers, recherche), [etat.dossiers, recherche]);
  const compteurs = useMemo(() => compter(etat.dossiers, (d) => situationMemorisee(d)), [etat.dossiers]);

  // Escape masks the names (it never lifts the mask), unless a dialog took it to close itself.
  useEffect(() => {
    const surTouche = (e: KeyboardEvent) => {
      if (e.key === 'Escape' && !e.defaultPrevented) setMasque(true);
    };
    window.addEventListener('keydown', surTouche);
    return () => window.removeEventListener('keydown', surTouche);
  }, [setMasque]);

  // WebKitGTK passes on only the MIME types of `accept`: each input names both forms.
  const charger = useChoixFichier('.json,.zip,application/json,application/zip', 'fichiers.titreCharger', 'fichiers.filtreDossierOuComplet',
    (f) => void operations.chargerFichier(fichierChoisi(f)));
  const importer = useChoixFichier('.json,application/json', 'fichiers.titreImporter', 'fichiers.filtreDossiers',
    (f) => void operations.importerPortefeuille(fichierChoisi(f)));

  const vide = etat.dossiers.length === 0;
  const nbReels = compteurs.suivis;

  return (
    <div className="accueil">
      {charger.element}
      {importer.element}
      <div className="accueil-titre">
        <h1>{t('accueil.mesDossiers')}</h1>
        <p>{tn('accueil.sousMulti', etat.dossiers.length)}</p>
      </div>

      <div className="accueil-actions">
        <button
          className={`bouton${masque ? ' bouton-masque' : ''}`}
          title={t('accueil.masqueTip')}
          aria-pressed={masque}
          onClick={() => setMasque(!masque)}
        >
          {masque ? `👁 ${t('accueil.afficherNoms')}` : `🔒 ${t('accueil.protegerVie')}`}
        </button>
        <input
          className="accueil-recherche"
          type="search"
          placeholder={t('accueil.rechercher')}
          aria-label={t('accueil.rechercher')}
          value={recherche}
          onChange={(e) => setRecherche(e.target.value)}
        />
        <button className="bouton" title={t('accueil.exporterTip')} onClick={() => void operations.exporterPortefeuille()}>
          {t('accueil.exporter')}
        </button>
        {exporterTout && (
          <button className="bouton" title={t('accueil.exporterToutTip')} onClick={() => void operations.exporterToutesLesCopies()}>
            {t('accueil.exporterTout')}
          </button>
        )}
        <button className="bouton" title={t('accueil.importerTip')} onClick={importer.ouvrir}>
          {t('accueil.importer')}
        </button>
        {emplacementCoffre && (
          <button className={`bouton${racinePerso ? ' bouton-perso' : ''}`} title={t('accueil.empTitle')} onClick={() => setEmplacement(true)}>
            📁 {t('accueil.empBouton')}
          </button>
        )}
        <button className="bouton" title={t('accueil.chargerTip')} onClick={charger.ouvrir}>
          {t('accueil.chargerDossier')}
        </button>
        <button className="bouton bouton-primaire" onClick={operations.nouveau}>
          {t('accueil.nouveau')}
        </button>
      </div>

      {nbReels > 0 && (
        <div className="compteurs">
          <div className="compteur carte-verre"><b>{compteurs.suivis}</b><span>{t('accueil.statSuivis')}</span></div>
          <div className="compteur carte-verre" style={{ color: '#f59e0b' }}><b>{compteurs.proches}</b><span>{t('accueil.statProches')}</span></div>
          <div className="compteur carte-verre" style={{ color: '#ef4444' }}><b>{compteurs.depassement}</b><span>{t('accueil.statDepassement')}</span></div>
          <div className="compteur carte-verre"><b>{compteurs.sansPlafond}</b><span>{t('accueil.statSansPlafond')}</span></div>
        </div>
      )}

      {vide && props.charge && (
        <div className="accueil-vide carte-verre">
          <Logo taille={72} />
          <h2>{t('accueil.bienvenue')}</h2>
          <p>{t('accueil.queFaire')}</p>
          <div className="accueil-vide-actions">
            <button className="bouton" onClick={charger.ouvrir}>{t('accueil.reprendre')}</button>
            <button className="bouton bouton-primaire" onClick={operations.nouveau}>{t('accueil.nouveauDossier')}</button>
            <button className="bouton" onClick={() => void operations.ouvrirDemo(0)}>{t('accueil.voirDemo')}</button>
          </div>
        </div>
      )}

      {!vide && (
        <div className={`grille-zone${masque ? " zone-masquee" : ""}`}>
          {positions.length === 0 ? (
            <div className="aucun-resultat"><span aria-hidden="true">🔍</span> {t('accueil.aucunResultat')}</div>
          ) : (
            <GrilleDossiers dossiers={etat.dossiers} situations={situations} positions={positions} masque={masque} operations={operations} />
          )}
          {masque && (
            <div className="voile-masque">
              <div className="voile-carte carte-verre">
                <div className="voile-icone" aria-hidden="true">🔒</div>
                <h2>{t('accueil.dossiersMasques')}</h2>
                <p>{t('accueil.confidentialiteOn')}</p>
                <button className="bouton bouton-primaire" onClick={() => setMasque(false)}>{t('accueil.afficherDossiers')}</button>
              </div>
            </div>
          )}
        </div>
      )}

      <hr className="accueil-separateur" />
      <SectionDemos demosAffichees={etat.demosAffichees} onBasculer={() => void operations.basculerDemos()} onOuvrir={(i) => void operations.ouvrirDemo(i)} />

      {emplacement && (
        <DialogueEmplacement
          operations={props.emplacement}
          onFermer={() => setEmplacement(false)}
          onChange={() => setRacinePerso(props.emplacement.racinePersonnalisee())}
        />
      )}
    </div>
  );
}
