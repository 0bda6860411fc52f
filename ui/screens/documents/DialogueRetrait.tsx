import { type DocumentCoffre } from '../../model';
import { t, useLangue } from '../../i18n';
import { Dialogue } from '../common/Dialogue';
import { libelleType } from './libelles';

/** Remove the record only (the file stays and can be filed again), or also the vault's copy: to the
 *  system's trash where the host has one, for good where it has not. */
export function DialogueRetrait(props: {
  document: DocumentCoffre;
  manquant: boolean;
  /** What becomes of the vault's copy: the trash, gone for good, or nothing (no vault). */
  suppression: 'corbeille' | 'definitive' | null;
  onFiche: () => void;
  onCorbeille: () => void;
  onAnnuler: () => void;
}) {
  useLangue();
  const d = props.document;
  return (
    <Dialogue etiquette={t('doc.retirerTitre')} onFermer={props.onAnnuler} largeur={520} alerte>
      <h2>{t('doc.retirerTitre')}</h2>
      <p className="doc-retrait-ligne">{`${libelleType(String(d.type ?? ''))} · ${String(d.nomFichier ?? '')}`}</p>
      <p>{props.manquant ? t('doc.retirerIntrouvable') : t(props.suppression === 'definitive' ? 'doc.retirerExplicSuppression' : 'doc.retirerExplic')}</p>
      <div className="dialogue-actions doc-retrait-actions">
        <button type="button" className="bouton" onClick={props.onFiche}>{t('doc.btnRetirerFiche')}</button>
        {!props.manquant && props.suppression && (
          <button type="button" className="bouton bouton-danger" onClick={props.onCorbeille}>
            {t(props.suppression === 'corbeille' ? 'doc.btnCorbeille' : 'doc.btnSupprimer')}
          </button>
        )}
        <button type="button" className="bouton" onClick={props.onAnnuler}>{t('commun.annuler')}</button>
      </div>
    </Dialogue>
  );
}
