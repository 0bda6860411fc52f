import type { Dossier } from '../../model';
import { anneePlafondPerimee, nomAffiche } from '../../model';
import { t, useLangue } from '../../i18n';
import { IndicateurSauvegarde } from './BarreHaut';
import type { EtatSauvegarde } from '../../session';

export function initiale(prenom: unknown, nom: unknown): string {
  const p = typeof prenom === 'string' ? prenom.trim() : '';
  const n = typeof nom === 'string' ? nom.trim() : '';
  return (p.charAt(0) || n.charAt(0) || '?').toUpperCase();
}

/** The ceiling's year when it is older than the current year (the amber "!" badge), else null. */
export function anneePlafondVieillie(d: Dossier, maintenant: Date = new Date()): number | null {
  return anneePlafondPerimee(d.profil ?? {}, maintenant);
}

/** The header band of an open case file. */
export function Entete(props: {
  dossier: Dossier;
  sauvegarde: { etat: EtatSauvegarde; tick: number };
  onFichier: () => void;
  onResetDemo: () => Promise<void>;
}) {
  useLangue();
  const d = props.dossier;
  const p = d.profil ?? {};
  const demo = d.demo === true;
  const vieux = anneePlafondVieillie(d);
  return (
    <section className="entete">
      <div className="entete-avatar" aria-hidden="true">{initiale(p.prenom, p.nom)}</div>
      <div className="entete-identite">
        <div className="entete-nom">
          {nomAffiche(p, t('accueil.sansNom'))}
          {demo && <span className="badge-demo">{t('entete.demoBadge')}</span>}
        </div>
        <div className="entete-sous">
          {String(p.cat ?? '')} · {String(p.caisse ?? '')} ·{' '}
          {p.pensionOrigine === 'salarie' ? t('entete.pensionSal') : t('entete.pensionIndep')}
        </div>
      </div>
      <div className="entete-droite">
        <IndicateurSauvegarde etat={props.sauvegarde.etat} tick={props.sauvegarde.tick} />
        {vieux !== null && (
          <span
            className="badge-plafond-vieux"
            role="img"
            aria-label={t('entete.plafondVieuxTip', { an: vieux, now: new Date().getFullYear() })}
            title={t('entete.plafondVieuxTip', { an: vieux, now: new Date().getFullYear() })}
          >
            !
          </span>
        )}
        <button
          className="bouton bouton-entete"
          disabled={demo}
          title={demo ? t('entete.fichierTipDemo') : t('bar.fichierTip')}
          onClick={props.onFichier}
        >
          {t('bar.fichier')}
        </button>
        {demo && (
          <button className="bouton bouton-entete" title={t('entete.resetDemoTip')} onClick={() => void props.onResetDemo()}>
            {t('entete.resetDemo')}
          </button>
        )}
      </div>
    </section>
  );
}
