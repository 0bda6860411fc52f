import { useEffect, useLayoutEffect, useMemo, useState, useSyncExternalStore } from 'react';
import {
  choixInitialEdition, choixInitialNouveau, devinetteUtile, documentsAffiches, optionsSource, sourcesConnues,
  sourcesDistinctes, type DocumentCoffre, type Dossier, type Ecriture,
} from '../../model';
import { nomsDesMois, t, tn, useLangue } from '../../i18n';
import { DialogueClassement } from './DialogueClassement';
import { DialogueRetrait } from './DialogueRetrait';
import { ListeDocuments } from './ListeDocuments';
import { PanneauDocuments, type CollaborateursPanneau, type EtatPanneau, type EvenementDepot, type ServicesCoffre } from './panneau';
import './documents.css';

export interface ProprietesDocuments {
  dossier: Dossier;
  setCoffre: (f: (c: DocumentCoffre[]) => DocumentCoffre[]) => void;
  coffre: ServicesCoffre;
  /** The host's drag-and-drop events (nothing on a host without a vault). */
  surDepot: (cb: (e: EvenementDepot) => void) => () => void;
}

function ZoneDepot() {
  return (
    <div className="doc-depot" role="presentation">
      <div className="doc-depot-cadre">
        <div className="doc-depot-icone" aria-hidden="true">📥</div>
        <div className="doc-depot-titre">{t('doc.deposezTitre')}</div>
        <div className="doc-depot-sous">{t('doc.deposezSous')}</div>
      </div>
    </div>
  );
}

function ToastDocuments(props: { etat: EtatPanneau; onAnnuler: () => void; onFermer: () => void }) {
  const toast = props.etat.toast;
  if (!toast) return null;
  const messages = {
    toastActualise: t('doc.toastActualise'),
    toastRetire: t('doc.toastRetire'),
    toastCorbeille: t('doc.toastCorbeille'),
    toastSupprime: t('doc.toastSupprime'),
  };
  return (
    <div className="toast doc-toast" role="status" aria-live="polite">
      <span>{messages[toast.message]}</span>
      {toast.retire && (
        <button type="button" className="doc-toast-action" onClick={props.onAnnuler}>{t('commun.annuler')}</button>
      )}
      <button type="button" className="doc-toast-fermer" aria-label={t('doc.fermerToast')} onClick={props.onFermer}>×</button>
    </div>
  );
}

/** "Mes documents": the person's papers filed in the vault folder, guessed from their names, linked to income. */
export function Documents(props: ProprietesDocuments) {
  useLangue();
  const { dossier } = props;
  const [panneau] = useState(() => {
    const c: CollaborateursPanneau = { coffre: props.coffre, setCoffre: props.setCoffre };
    return new PanneauDocuments(c, dossier);
  });
  const etat = useSyncExternalStore(panneau.abonner, panneau.lire);
  const [filtre, setFiltre] = useState<string | null>(null);
  const avecCoffre = props.coffre.peut('coffre');
  const gestionnaire = props.coffre.peut('gestionnaireFichiers');
  const chemin = etat.chemin ? props.coffre.afficherChemin(etat.chemin) : null;
  const coffre = useMemo(() => dossier.coffre ?? [], [dossier.coffre]);
  const cle = props.coffre.cle(dossier);
  const anneeCourante = new Date().getFullYear();
  const noms = nomsDesMois();

  // The panel works on the case file as it is now (its flows read it after a render).
  useLayoutEffect(() => panneau.definirDossier(dossier), [panneau, dossier]);
  useEffect(() => {
    void panneau.suivre();
  }, [panneau, cle, coffre.length]);
  useEffect(() => props.surDepot((e) => panneau.depot(e)), [panneau]); // eslint-disable-line react-hooks/exhaustive-deps
  useEffect(() => () => panneau.fermer(), [panneau]);

  const scan = panneau.scan(dossier);
  const sources = useMemo(() => sourcesDistinctes(coffre), [coffre]);
  const filtreActif = sources.length > 1 && filtre !== null && sources.includes(filtre) ? filtre : null;
  const affiches = useMemo(() => documentsAffiches(coffre, filtreActif), [coffre, filtreActif]);
  const ecritures = useMemo(() => {
    const m = new Map<string, Ecriture>();
    for (const e of dossier.journal ?? []) if (e && e.id != null) m.set(String(e.id), e);
    return m;
  }, [dossier.journal]);
  const optionsSources = useMemo(() => optionsSource(sourcesConnues(dossier.profil)), [dossier.profil]);

  const ajouter = (
    <button type="button" className="bouton bouton-primaire" onClick={() => void panneau.choisir()}>{t('doc.btnAjouter')}</button>
  );
  const enCours = etat.edition ? null : etat.file[0] ?? null;
  const initialNouveau = enCours ? choixInitialNouveau(enCours, anneeCourante) : null;
  const n = affiches.length;

  return (
    <div className="doc">
      <section className="doc-entete carte-verre">
        <div>
          <h2>{t('doc.titre')}</h2>
          <p className="indice">{t('doc.intro')}</p>
        </div>
        <div className="doc-outils">
          {avecCoffre && (
            <button type="button" className="bouton" title={t('doc.titleActualiser')} onClick={() => void panneau.actualiser()}>
              {t('doc.btnActualiser')}
            </button>
          )}
          {coffre.length > 0 && ajouter}
        </div>
      </section>

      {etat.erreurChoix && <p className="doc-erreur" role="alert">{t('doc.errChoix')}</p>}

      {avecCoffre && chemin && (
        <section className="doc-coffre carte-verre">
          <span className="doc-coffre-icone" aria-hidden="true">📁</span>
          <div className="doc-coffre-texte">
            <div>{t(chemin.prive ? 'doc.coffreEmplacementNavigateur' : 'doc.coffreEmplacement')}</div>
            <code className="doc-chemin">{chemin.texte}</code>
            {gestionnaire && <div className="indice">{t('doc.coffreNote')}</div>}
          </div>
          {gestionnaire && (
            <button type="button" className="bouton" onClick={() => void panneau.ouvrirDossier()}>{t('doc.coffreOuvrir')}</button>
          )}
        </section>
      )}

      {scan.aClasser.length > 0 && (
        <section className="doc-a-classer carte-verre">
          <span className="doc-coffre-icone" aria-hidden="true">📥</span>
          <div className="doc-coffre-texte">
            <b>
              {scan.aClasser.length} {tn('doc.motFichier', scan.aClasser.length)} {t('doc.aClasserSuffix')}
            </b>
            <div className="indice">{t('doc.aClasserSous')}</div>
          </div>
          <button type="button" className="bouton bouton-primaire" onClick={() => panneau.classerTrouves()}>{t('doc.btnClasser')}</button>
        </section>
      )}

      {coffre.length === 0 ? (
        <section className="doc-vide carte-verre">
          <div className="doc-vide-icone" aria-hidden="true">🗂️</div>
          <h3>{t('doc.videTitre')}</h3>
          <p className="indice">{t('doc.videIntro')}</p>
          {ajouter}
        </section>
      ) : (
        <section className="doc-liste carte-verre">
          {sources.length > 1 && (
            <div className="doc-filtres" role="group" aria-label={t('doc.lblSource')}>
              <button type="button" className="doc-filtre" aria-pressed={filtreActif === null} onClick={() => setFiltre(null)}>
                {t('doc.filtreToutes')}
              </button>
              {sources.map((s) => (
                <button key={s} type="button" className="doc-filtre" aria-pressed={filtreActif === s} onClick={() => setFiltre(s)}>
                  {s}
                </button>
              ))}
            </div>
          )}
          <p className="doc-compte">
            {`${n} ${tn('doc.motDocument', n)}`}
            {filtreActif !== null && ` ${t('doc.docsSur', { total: coffre.length })}`}
            {` · ${t('doc.docsTri')}`}
          </p>
          {n === 0 ? (
            <p className="doc-aucun">{t('doc.aucunSource')}</p>
          ) : (
            <ListeDocuments
              documents={affiches}
              manquants={scan.manquants}
              ecritures={ecritures}
              nomsMois={noms}
              anneeCourante={anneeCourante}
              consultable={avecCoffre}
              telechargeable={avecCoffre && props.coffre.peut('telechargement')}
              panneau={panneau}
            />
          )}
        </section>
      )}

      {etat.edition && (
        <DialogueClassement
          key={`e:${String(etat.edition.id ?? '')}`}
          edition
          nomFichier={String(etat.edition.nomFichier ?? '')}
          initial={choixInitialEdition(etat.edition, anneeCourante)}
          devine={null}
          preRempli={false}
          sources={optionsSources}
          journal={dossier.journal ?? []}
          anneeCourante={anneeCourante}
          enregistrement={etat.enregistrement}
          onValider={(c) => void panneau.classer(c)}
          onAnnuler={() => panneau.annulerClassement()}
        />
      )}
      {enCours && initialNouveau && (
        <DialogueClassement
          key={`n:${etat.file.length}:${enCours.chemin ?? ''}:${enCours.nom}`}
          edition={false}
          nomFichier={enCours.nom}
          initial={initialNouveau.choix}
          devine={initialNouveau.devine}
          preRempli={devinetteUtile(enCours.devine)}
          sources={optionsSources}
          journal={dossier.journal ?? []}
          anneeCourante={anneeCourante}
          enregistrement={etat.enregistrement}
          onValider={(c) => void panneau.classer(c)}
          onAnnuler={() => panneau.annulerClassement()}
        />
      )}
      {etat.aRetirer && (
        <DialogueRetrait
          document={etat.aRetirer}
          manquant={scan.manquants.has(String(etat.aRetirer.nomFichier ?? ''))}
          suppression={!avecCoffre ? null : props.coffre.peut('corbeille') ? 'corbeille' : 'definitive'}
          onFiche={() => panneau.retirerFiche()}
          onCorbeille={() => void panneau.mettreALaCorbeille()}
          onAnnuler={() => panneau.demanderRetrait(null)}
        />
      )}
      {avecCoffre && etat.survol && <ZoneDepot />}
      <ToastDocuments etat={etat} onAnnuler={() => panneau.remettre()} onFermer={() => panneau.fermerToast()} />
    </div>
  );
}
