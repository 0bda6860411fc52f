import { t, useLangue } from '../../i18n';
import './commun.css';

/** Stands in for a tab whose screen is not part of this version yet. */
export function BientotDisponible(props: { titre: string }) {
  useLangue();
  return (
    <section className="bientot carte-verre" aria-label={props.titre}>
      <div className="bientot-icone" aria-hidden="true">🛠️</div>
      <h2>{props.titre}</h2>
      <p className="bientot-etat">{t('commun.bientotTitre')}</p>
      <p>{t('commun.bientotTexte')}</p>
    </section>
  );
}
