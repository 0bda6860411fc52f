import { enregistrerExportComplet, enregistrerFichierDossier, type IssueEnregistrement } from '../../store';
import type { Dossier } from '../../model';
import { t, useLangue } from '../../i18n';
import { Dialogue } from '../common/Dialogue';

/**
 * "Enregistrer une copie de ce dossier": the full export (.zip, with the documents) or the data
 * alone (.json). The dialog closes first, then the save dialog of the system opens.
 */
export function DialogueCopie(props: {
  dossier: Dossier;
  onFermer: () => void;
  toast: (message: string) => void;
  /** A copy was saved: the changes are now backed up. */
  onExport: () => void;
}) {
  useLangue();
  const enregistrer = async (f: (d: Dossier) => Promise<IssueEnregistrement>) => {
    props.onFermer();
    const r = await f(props.dossier);
    if (r.etat === 'fait') props.onExport();
    if (r.etat !== 'annule' && r.toast) props.toast(r.toast);
  };
  return (
    <Dialogue etiquette={t('sauveModal.titre')} onFermer={props.onFermer} largeur={500} className="sv-copie">
      <div className="sv-copie-icone" aria-hidden="true">💾</div>
      <h2>{t('sauveModal.titre')}</h2>
      <p>{t('sauveModal.sous')}</p>
      <button type="button" className="sv-choix sv-choix-principal" onClick={() => void enregistrer(enregistrerExportComplet)}>
        <b>{t('sauveModal.completTitre')}</b>
        <span>{t('sauveModal.completSous')}</span>
      </button>
      <button type="button" className="sv-choix" onClick={() => void enregistrer(enregistrerFichierDossier)}>
        <b>{t('sauveModal.donneesTitre')}</b>
        <span>{t('sauveModal.donneesSous')}</span>
      </button>
      <p className="sv-info">
        {t('sauveModal.reuse1')} <b>{t('sauveModal.reuseProfil')}</b> → <b>{t('sauveModal.reuseCharger')}</b>
        {t('sauveModal.reuse2')} <b>{t('sauveModal.reuseMesDossiers')}</b>{t('sauveModal.reuse3')} <b>{t('sauveModal.reuseVous')}</b>.
      </p>
      <div className="dialogue-actions">
        <button type="button" className="bouton" onClick={props.onFermer}>{t('commun.annuler')}</button>
      </div>
    </Dialogue>
  );
}
