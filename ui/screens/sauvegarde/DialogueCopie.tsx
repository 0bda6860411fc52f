import type { IssueEnregistrement } from '../../store';
import type { OperationsDossier } from '../../session';
import { t, traduireMessage, useLangue } from '../../i18n';
import { Dialogue } from '../common/Dialogue';

/**
 * "Enregistrer une copie de ce dossier": the full export (.zip, with the documents) or the data
 * alone (.json). The dialog closes first, then the system's save dialog opens; a saved copy means
 * nothing has changed since a backup any more (the session's part).
 */
export function DialogueCopie(props: {
  operations: Pick<OperationsDossier, 'enregistrerExportComplet' | 'enregistrerFichierDossier'>;
  onFermer: () => void;
  toast: (message: string) => void;
}) {
  useLangue();
  const { operations } = props;
  const enregistrer = async (f: () => Promise<IssueEnregistrement>) => {
    props.onFermer();
    const r = await f();
    if (r.etat !== 'annule' && r.toast) props.toast(traduireMessage(r.toast));
  };
  return (
    <Dialogue etiquette={t('sauveModal.titre')} onFermer={props.onFermer} largeur={500} className="sv-copie">
      <div className="sv-copie-icone" aria-hidden="true">💾</div>
      <h2>{t('sauveModal.titre')}</h2>
      <p>{t('sauveModal.sous')}</p>
      <button type="button" className="sv-choix sv-choix-principal" onClick={() => void enregistrer(operations.enregistrerExportComplet)}>
        <b>{t('sauveModal.completTitre')}</b>
        <span>{t('sauveModal.completSous')}</span>
      </button>
      <button type="button" className="sv-choix" onClick={() => void enregistrer(operations.enregistrerFichierDossier)}>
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
