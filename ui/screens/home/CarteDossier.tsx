import { useState } from 'react';
import { couleurStatut, type Dossier } from '../../model';
import { t, tn, type CleTraduction } from '../../i18n';
import { avatar, ligneNom, ligneSituation, type SituationDossier } from './liste';

/** One case file on the home screen: who, where they stand against the ceiling, and delete. */
export function CarteDossier(props: {
  dossier: Dossier;
  situation: SituationDossier;
  onOuvrir: () => void;
  onSupprimer: () => void;
}) {
  // No language subscription of its own: the home screen redraws every card when the language changes.
  const [confirmation, setConfirmation] = useState(false);
  const d = props.dossier;
  const demo = d.demo === true;
  const s = props.situation;
  const couleur = couleurStatut(s.statut);
  const a = avatar(d);
  const nb = Array.isArray(d.journal) ? d.journal.length : 0;
  const demanderSuppression = () => {
    if (demo) props.onSupprimer();
    else setConfirmation(true);
  };
  const ligne = ligneNom(d);
  const prenom = typeof d.profil?.prenom === 'string' && d.profil.prenom.trim() ? d.profil.prenom.trim() : t('accueil.cettePersonne');

  if (confirmation) {
    return (
      <div className="carte-dossier carte-verre confirmation" role="group" aria-label={t('accueil.supprimerDe', { nom: prenom })}>
        <p className="confirmation-titre">{t('accueil.supprimerDe', { nom: prenom })}</p>
        <p className="confirmation-note">{t('accueil.supprimerNote')}</p>
        <div className="confirmation-actions">
          <button className="bouton bouton-danger" onClick={props.onSupprimer}>{t('accueil.supprimer')}</button>
          <button className="bouton" onClick={() => setConfirmation(false)}>{t('commun.annuler')}</button>
        </div>
      </div>
    );
  }

  return (
    <div
      className={`carte-dossier carte-verre${demo ? ' demo' : ''}`}
      role="button"
      tabIndex={0}
      data-id={d.id}
      onClick={props.onOuvrir}
      onKeyDown={(e) => {
        if (e.key === 'Enter' || e.key === ' ') {
          e.preventDefault();
          props.onOuvrir();
        }
      }}
      onContextMenu={(e) => {
        e.preventDefault();
        demanderSuppression();
      }}
    >
      {demo && <span className="tag-demo">{t('accueil.demo')}</span>}
      <button
        className="carte-supprimer"
        title={t('accueil.supprimerTip')}
        aria-label={t('accueil.supprimerTip')}
        onClick={(e) => {
          e.stopPropagation();
          demanderSuppression();
        }}
      >
        ✕
      </button>
      <div className="carte-haut">
        <span className="carte-avatar" style={{ background: a.fond, color: a.texte }} aria-hidden="true">{a.lettre}</span>
        <div className="carte-identite">
          <div className="carte-nom">
            <span className="carte-nom-texte" title={ligne.nom}>{ligne.nom}</span>
            {ligne.naissance && <span className="carte-naissance">{` · ${ligne.naissance}`}</span>}
          </div>
          <div className="carte-situation">{ligneSituation(d)}</div>
        </div>
      </div>
      <div className="carte-jauge" aria-hidden="true">
        <span style={{ width: `${Math.max(0, Math.min(100, s.pct))}%`, background: couleur }} />
      </div>
      <div className="carte-bas">
        <span>{nb} {tn('accueil.motEntree', nb)}</span>
        <span className="carte-statut" style={{ color: couleur }}>
          {s.aPlafond ? `${t(`lbl.${s.statut}` as CleTraduction)} · ${Math.round(s.pct)}%` : t('dash.plafondNonSaisi')}
        </span>
      </div>
    </div>
  );
}
