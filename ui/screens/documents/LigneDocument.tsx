import { memo } from 'react';
import { type DocumentCoffre, type Ecriture } from '../../model';
import { t } from '../../i18n';
import { libelleMoisEcriture, libellePeriode, libelleSource, libelleType } from './libelles';

/** The height of a row in a long list, where each row keeps to one line of chips. */
export const HAUTEUR_LIGNE_DOCUMENT = 58;

/** One record: what it is, the period, the income it proves, whether its file is still there. */
export const LigneDocument = memo(function LigneDocument(props: {
  document: DocumentCoffre;
  manquant: boolean;
  /** The linked income entry, when it still exists. */
  ecriture: Ecriture | null;
  nomsMois: readonly string[];
  anneeCourante: number;
  consultable: boolean;
  /** The host hands files over as downloads: a copy of the document can be taken. */
  telechargeable: boolean;
  onModifier: (d: DocumentCoffre) => void;
  onConsulter: (d: DocumentCoffre) => void;
  onTelecharger: (d: DocumentCoffre) => void;
  onRetirer: (d: DocumentCoffre) => void;
}) {
  const d = props.document;
  const periode = libellePeriode(d, props.nomsMois);
  const lie = d.ecritureId != null && d.ecritureId !== '';
  const montant = String(d.montant ?? '').trim();
  return (
    <li className={`doc-ligne${props.manquant ? ' manquant' : ''}`} data-fichier={String(d.nomFichier ?? '')}>
      <span className="doc-icone" aria-hidden="true">🧾</span>
      <div className="doc-corps">
        <div className="doc-puces">
          <span className="doc-source">{libelleSource(String(d.source ?? ''))}</span>
          <span className="doc-type">{libelleType(String(d.type ?? ''))}</span>
          {periode && <span className="doc-periode-texte">{` · ${periode}`}</span>}
          {lie && (
            <span className="doc-puce doc-lie">
              <span aria-hidden="true">📎</span>{' '}
              {props.ecriture
                ? `${t('doc.rattacheRevenu')} ${libelleMoisEcriture(props.ecriture, props.nomsMois, props.anneeCourante)}`
                : t('doc.rattacheRevenuSimple')}
            </span>
          )}
          {props.manquant && (
            <span className="doc-puce doc-introuvable">
              <span aria-hidden="true">⚠</span> {t('doc.fichierIntrouvable')}
            </span>
          )}
        </div>
        <div className="doc-fichier">
          {String(d.nomFichier ?? '')}
          {montant && ` · ${montant}`}
        </div>
      </div>
      <div className="doc-actions">
        <button type="button" className="bouton bouton-petit" title={t('doc.titleModifier')} onClick={() => props.onModifier(d)}>
          {t('doc.btnModifier')}
        </button>
        {props.consultable && !props.manquant && (
          <button type="button" className="bouton bouton-petit" title={t(props.telechargeable ? 'doc.titleConsulterOnglet' : 'doc.titleConsulter')}
            onClick={() => props.onConsulter(d)}>
            {t('doc.btnConsulter')}
          </button>
        )}
        {props.consultable && props.telechargeable && !props.manquant && (
          <button type="button" className="bouton bouton-petit" title={t('doc.titleTelecharger')} onClick={() => props.onTelecharger(d)}>
            {t('doc.btnTelecharger')}
          </button>
        )}
        <button type="button" className="doc-retirer" title={t('doc.titleRetirer')} aria-label={t('doc.titleRetirer')} onClick={() => props.onRetirer(d)}>
          ×
        </button>
      </div>
    </li>
  );
});
