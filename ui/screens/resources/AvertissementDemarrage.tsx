import { marque, motComplet, VERSION } from '../../brand/marques';
import { langueCourante, t, useLangue } from '../../i18n';
import { Dialogue } from '../common/Dialogue';
import { BandeauTraduction, LienConditions } from './LienConditions';
import './legal.css';

/** Shown over everything until accepted; there is no other way to dismiss it. */
export function AvertissementDemarrage(props: { onAccepter: () => void }) {
  useLangue();
  return (
    <Dialogue etiquette={t('legal.avAria')} alerte className="legal-dialogue">
      <h2>{t('legal.avantCommencer')}</h2>
      <BandeauTraduction texte={t('legal.disclaimer')} visible={langueCourante() !== 'fr'} />
      <p>{t('legal.av1')}</p>
      <p>{t('legal.av2')}</p>
      <p>{t('legal.av3')}</p>
      <p className="legal-petit">
        {t('legal.av4')} <LienConditions />.
      </p>
      <button className="bouton bouton-primaire legal-accepter" onClick={props.onAccepter}>
        {t('legal.avAccepter')}
      </button>
      <p className="legal-pied">
        {motComplet()} {VERSION} · {marque.domaine}
      </p>
    </Dialogue>
  );
}
