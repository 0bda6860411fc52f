import { useMemo, useRef, useState } from 'react';
import type { Dossier } from '../../model';
import type { FichierChoisi, LectureFichier } from '../../store';
import type { OperationsSauvegarde } from '../../session';
import { t, useLangue } from '../../i18n';
import { alerte } from '../common/messages';
import { nommerChoixFichier } from '../common/choixFichier';
import { DialogueChargement, type OperationsChargement } from './DialogueChargement';
import { NoticeProtection } from './NoticeProtection';
import { ligneResume, resumeDe } from './resumes';
import './sauvegarde.css';

function fichierChoisi(f: File): FichierChoisi {
  return { nom: f.name, lireTexte: () => f.text(), lireOctets: async () => new Uint8Array(await f.arrayBuffer()) };
}

/** A hidden file input (the system's own open dialog), reset after each choice so the same file can be chosen again. */
function ChoixFichier(props: { accepter: string; libelle: string; titre: string; filtre: string; surFichier: (f: File) => void }) {
  const entree = useRef<HTMLInputElement>(null);
  const ouvrir = () => {
    nommerChoixFichier(props.titre, props.filtre);
    entree.current?.click();
  };
  return (
    <>
      <button type="button" className="bouton" onClick={ouvrir}>{props.libelle}</button>
      <input ref={entree} type="file" accept={props.accepter} hidden onChange={(e) => {
        const f = e.target.files?.[0];
        e.target.value = '';
        if (f) props.surFichier(f);
      }} />
    </>
  );
}

/** The automatic backup folder: choose it, change it, stop using it, or back up now. Where the host
 *  keeps backups in a place of its own (a browser's private storage), that place is shown until a
 *  folder is chosen, and a folder can be chosen only where the host has a folder dialog. */
function CarteAuto({ sauvegarde }: { sauvegarde: OperationsSauvegarde }) {
  // Read once when first shown, then kept up to date by the buttons.
  const [dossier, setDossier] = useState(() => sauvegarde.dossierSauvegarde());
  const [choisi, setChoisi] = useState(() => sauvegarde.dossierSauvegardeChoisi());
  const choix = sauvegarde.peut('choixDossier');
  const lieu = dossier ? sauvegarde.afficherChemin(dossier) : null;
  const [enCours, setEnCours] = useState(false);
  const choisir = async () => {
    const chemin = await sauvegarde.choisirDossierSauvegarde();
    if (chemin) {
      setDossier(chemin);
      setChoisi(true);
    }
  };
  const mettreAJour = async () => {
    if (enCours) return;
    setEnCours(true);
    try {
      const message = await sauvegarde.sauvegarderMaintenant();
      // A folder chosen again after the old one went missing is the one now stored.
      setDossier(sauvegarde.dossierSauvegarde());
      setChoisi(sauvegarde.dossierSauvegardeChoisi());
      await alerte(message);
    } finally {
      setEnCours(false);
    }
  };
  return (
    <section className="sv-carte carte-verre">
      <h3>{t('sav.autoTitre')}</h3>
      <p>{t(lieu?.prive ? 'sav.autoIntroNavigateur' : 'sav.autoIntro')}</p>
      {lieu ? (
        <>
          <p className="sv-chemin">📁 {lieu.prive ? `${t('sav.lieuNavigateur')} ${lieu.texte}` : lieu.texte}</p>
          <div className="sv-boutons">
            <button type="button" className="bouton bouton-primaire" disabled={enCours} aria-busy={enCours} onClick={() => void mettreAJour()}>
              {enCours ? t('sav.autoEnreg') : t('sav.autoMaj')}
            </button>
            {choix && <button type="button" className="bouton" onClick={() => void choisir()}>{t('sav.autoChanger')}</button>}
            {choisi && (
              <button type="button" className="bouton" onClick={() => {
                sauvegarde.oublierDossierSauvegarde();
                setDossier(sauvegarde.dossierSauvegarde());
                setChoisi(false);
              }}>{t('sav.autoStop')}</button>
            )}
          </div>
        </>
      ) : (
        choix && <button type="button" className="bouton bouton-primaire" onClick={() => void choisir()}>{t('sav.autoChoisir')}</button>
      )}
      <p className="indice">{t('sav.autoNote')}</p>
    </section>
  );
}

/** The backup panel of the "Profil" tab: copies, loading a file, the version before a replacement, the backup folder. */
export function PanneauSauvegarde(props: {
  dossier: Dossier;
  dossiers: readonly Dossier[];
  operations: OperationsChargement & { restaurerAvant: () => void };
  sauvegarde: OperationsSauvegarde;
  /** Opens the save-copy dialog (the same as the header's "Fichier"). */
  ouvrirCopie: () => void;
}) {
  useLangue();
  const { dossier, operations, sauvegarde } = props;
  const [lecture, setLecture] = useState<LectureFichier | null>(null);
  const id = typeof dossier.id === 'string' ? dossier.id : '';
  // A replacement and a restoration both change the case file, so the before-image is read again then.
  const avant = useMemo(() => sauvegarde.avantImage(dossier), [dossier, sauvegarde]);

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
    const lu = await sauvegarde.lireFichier(fichierChoisi(f));
    if ('dossier' in lu && 'documents' in lu) setLecture(lu);
    else await alerte(lu, { genre: 'warning' });
  };
  const ligneAvant = avant ? ligneResume(resumeDe(avant)) : null;

  return (
    <>
      <section className="sv-carte carte-verre" aria-label={t('sav.mesDonnees')}>
        <span className="sv-surtitre">{t('sav.mesDonnees')}</span>
        <h3>{t('sav.titre')}</h3>
        <p>{t('sav.intro')}</p>
        <p className="indice">{t('sav.restaurerNote')}</p>
        <div className="sv-boutons">
          <button type="button" className="bouton bouton-primaire" onClick={props.ouvrirCopie}>{t('sav.btnEnregistrer')}</button>
          <ChoixFichier accepter=".json,application/json" libelle={t('sav.btnCharger')}
            titre={t('fichiers.titreCharger')} filtre={t('fichiers.filtreDossier')} surFichier={(f) => void charger(f)} />
          <ChoixFichier accepter=".zip,application/zip" libelle={t('sav.btnChargerComplet')}
            titre={t('fichiers.titreChargerComplet')} filtre={t('fichiers.filtreComplet')} surFichier={(f) => void charger(f)} />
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
      {sauvegarde.peut('sauvegardes') && <CarteAuto sauvegarde={sauvegarde} />}
      <NoticeProtection />
      {lecture && (
        <DialogueChargement lecture={lecture} ouvert={dossier} dossiers={props.dossiers} operations={operations} sauvegarde={sauvegarde}
          onFermer={() => setLecture(null)} />
      )}
    </>
  );
}
