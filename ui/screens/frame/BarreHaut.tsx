import { Logo, MotMarque } from '../../brand/Logo';
import { t, useLangue } from '../../i18n';
import type { EtatSauvegarde } from '../../session';

export interface Barre {
  etat: EtatSauvegarde;
  tick: number;
  annuler: () => void;
  retablir: () => void;
  peutAnnuler: boolean;
  peutRetablir: boolean;
}

/** The sticky top bar: logo, word mark, demo pill, undo and redo, and the way back home. */
export function BarreHaut(props: {
  ecran: 'dossiers' | 'onboarding' | 'app';
  barre: Barre;
  demo: boolean;
  onHome: () => void;
}) {
  useLangue();
  const { ecran, barre } = props;
  const dansDossier = ecran === 'app';
  return (
    <header className="barre-haut">
      {dansDossier ? (
        <button className="barre-logo" title={t('bar.retourDossiers')} aria-label={t('bar.retourDossiers')} onClick={props.onHome}>
          <Logo taille={32} />
        </button>
      ) : (
        <span className="barre-logo"><Logo taille={32} /></span>
      )}
      <MotMarque className="barre-mot" />
      {dansDossier && props.demo && <span className="pilule-demo">{t('bar.demo')}</span>}
      {ecran !== 'onboarding' && (
        <div className="barre-historique">
          <button className="bouton bouton-petit" title={t('bar.annulerTip')} disabled={!barre.peutAnnuler} onClick={barre.annuler}>
            {t('bar.annuler')}
          </button>
          <button className="bouton bouton-petit" title={t('bar.retablirTip')} disabled={!barre.peutRetablir} onClick={barre.retablir}>
            {t('bar.retablir')}
          </button>
        </div>
      )}
      <span className="barre-espace" />
      {dansDossier && (
        <button className="bouton bouton-petit" onClick={props.onHome}>{t('bar.mesDossiers')}</button>
      )}
    </header>
  );
}

/** Reads "Sauvegardé", green with a sparkle right after a save; after a refused write it reads
 *  "Non enregistré" in red, so a full store is never shown as a kept change. */
export function IndicateurSauvegarde(props: { etat: EtatSauvegarde; tick: number }) {
  useLangue();
  const sauve = props.etat === 'saved';
  if (props.etat === 'echec') {
    return (
      <span className="indicateur-sauve echec" role="status" title={t('bar.nonSauveTip')} data-etat="echec">
        {t('bar.nonSauve')}
      </span>
    );
  }
  return (
    <span
      key={sauve ? props.tick : 'repos'}
      className={`indicateur-sauve${sauve ? ' sauve' : ''}`}
      title={sauve ? t('bar.sauveInstant') : t('bar.sauveAjour')}
      data-etat={props.etat}
    >
      {sauve && <span className="etincelle" aria-hidden="true">✦</span>}
      {t('bar.sauvegarde')}
    </span>
  );
}
