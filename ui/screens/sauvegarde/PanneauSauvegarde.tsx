import { useMemo, useRef, useState } from 'react';
import { resume, type Dossier } from '../../model';
import {
  choisirDossierSauvegarde, definirDossierSauvegarde, lireAvantImage, lireDossierSauvegarde, lireFichierDossier, sauvegarder,
  type FichierChoisi, type LectureFichier,
} from '../../store';
import { dansLeShell } from '../../bridge';
import { t, useLangue } from '../../i18n';
import { alerte } from '../common/messages';
import { DialogueChargement, type OperationsChargement } from './DialogueChargement';
import { issueSauvegardeManuelle } from './manuelle';
import { NoticeProtection } from './NoticeProtection';
import { ligneResume } from './resumes';
import './sauvegarde.css';

export interface OperationsSauvegarde extends OperationsChargement {
  restaurerAvant: () => void;
  /** The changes are now backed up. */
  onExport: () => void;
  ouvrirCopie: () => void;
}

function fichierChoisi(f: File): FichierChoisi {
  return { nom: f.name, lireTexte: () => f.text(), lireOctets: async () => new Uint8Array(await f.arrayBuffer()) };
}

/** A hidden file input (the system's own open dialog), reset after each choice so the same file can be chosen again. */
function ChoixFichier(props: { accepter: string; libelle: string; surFichier: (f: File) => void }) {
  const entree = useRef<HTMLInputElement>(null);
  return (
    <>
      <button type="button" className="bouton" onClick={() => entree.current?.click()}>{props.libelle}</button>
      <input ref={entree} type="file" accept={props.accepter} hidden onChange={(e) => {
        const f = e.target.files?.[0];
        e.target.value = '';
        if (f) props.surFichier(f);
      }} />
    </>
  );
}

/** The automatic backup folder: choose it, change it, stop using it, or back up now. */
function CarteAuto(props: { dossiers: readonly Dossier[]; onExport: () => void }) {
  const [dossier, setDossier] = useState(() => lireDossierSauvegarde());
  const [enCours, setEnCours] = useState(false);
  const choisir = async () => {
    const chemin = await choisirDossierSauvegarde();
    if (chemin) setDossier(chemin);
  };
  const mettreAJour = async () => {
    if (enCours) return;
    setEnCours(true);
    try {
      const r = await sauvegarder(props.dossiers);
      // A folder chosen again after it went missing is the one now stored.
      setDossier(lireDossierSauvegarde());
      const issue = issueSauvegardeManuelle(r);
      if (issue.complete) props.onExport();
      await alerte(issue.message);
    } finally {
      setEnCours(false);
    }
  };
  return (
    <section className="sv-carte carte-verre">
      <h3>{t('sav.autoTitre')}</h3>
      <p>{t('sav.autoIntro')}</p>
      {dossier ? (
        <>
          <p className="sv-chemin">📁 {dossier}</p>
          <div className="sv-boutons">
            <button type="button" className="bouton bouton-primaire" disabled={enCours} aria-busy={enCours} onClick={() => void mettreAJour()}>
              {enCours ? t('sav.autoEnreg') : t('sav.autoMaj')}
            </button>
            <button type="button" className="bouton" onClick={() => void choisir()}>{t('sav.autoChanger')}</button>
            <button type="button" className="bouton" onClick={() => {
              definirDossierSauvegarde(null);
              setDossier(null);
            }}>{t('sav.autoStop')}</button>
          </div>
        </>
      ) : (
        <button type="button" className="bouton bouton-primaire" onClick={() => void choisir()}>{t('sav.autoChoisir')}</button>
      )}
      <p className="indice">{t('sav.autoNote')}</p>
    </section>
  );
}

/** The backup panel of the "Profil" tab: copies, loading a file, the version before a replacement, the backup folder. */
export function PanneauSauvegarde(props: {
  dossier: Dossier;
  dossiers: readonly Dossier[];
  operations: OperationsSauvegarde;
}) {
  useLangue();
  const { dossier, operations } = props;
  const [lecture, setLecture] = useState<LectureFichier | null>(null);
  const id = typeof dossier.id === 'string' ? dossier.id : '';
  // The before-image changes only with a replacement or a restoration, both of which change the case file.
  const avant = useMemo(() => (id ? lireAvantImage(id) : null), [id, dossier]);

  if (dossier.demo === true || !id) {
    return (
      <>
        <section className="sv-carte carte-verre">
          <h3>{t('sav.titre')}</h3>
          <p>{t('sav.demoNote')}</p>
        </section>
        <NoticeProtection />
      </>
    );
  }

  const charger = async (f: File) => {
    const lu = await lireFichierDossier(fichierChoisi(f));
    if (typeof lu === 'string') await alerte(lu, { genre: 'warning' });
    else setLecture(lu);
  };
  const ligneAvant = avant ? ligneResume(resume(avant)) : null;

  return (
    <>
      <section className="sv-carte carte-verre" aria-label={t('sav.mesDonnees')}>
        <span className="sv-surtitre">{t('sav.mesDonnees')}</span>
        <h3>{t('sav.titre')}</h3>
        <p>{t('sav.intro')}</p>
        <p className="indice">{t('sav.restaurerNote')}</p>
        <div className="sv-boutons">
          <button type="button" className="bouton bouton-primaire" onClick={operations.ouvrirCopie}>{t('sav.btnEnregistrer')}</button>
          <ChoixFichier accepter=".json,application/json" libelle={t('sav.btnCharger')} surFichier={(f) => void charger(f)} />
          <ChoixFichier accepter=".zip,application/zip" libelle={t('sav.btnChargerComplet')} surFichier={(f) => void charger(f)} />
        </div>
        <p className="indice">{t('sav.formats')}</p>
        {ligneAvant && (
          <div className="sv-avant" role="status">
            <p>
              <b>{t('sav.remplaceT')}</b> {t('sav.remplaceAvant')} {ligneAvant.nb}{ligneAvant.suite}.
            </p>
            <button type="button" className="bouton" onClick={operations.restaurerAvant}>{t('sav.btnRestaurer')}</button>
          </div>
        )}
        <p className="indice">{t('sav.copieNote')}</p>
      </section>
      {dansLeShell() && <CarteAuto dossiers={props.dossiers} onExport={operations.onExport} />}
      <NoticeProtection />
      {lecture && (
        <DialogueChargement lecture={lecture} ouvert={dossier} dossiers={props.dossiers} operations={operations}
          onFermer={() => setLecture(null)} />
      )}
    </>
  );
}
