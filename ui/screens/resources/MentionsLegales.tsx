import { marque, VERSION } from '../../brand/marques';
import { EDITION_WEB } from '../../bridge';
import { langueCourante, t, useLangue } from '../../i18n';
import { Dialogue } from '../common/Dialogue';
import { BandeauTraduction, LienConditions } from './LienConditions';
import './legal.css';

function identiteEditeur(): string {
  const e = marque.editeur;
  const parties = [e.nom, e.statut, e.immatriculation, e.adresse].map((p) => p.trim()).filter(Boolean);
  return parties.length ? parties.join(', ') : t('legal.editeurNonRenseigne');
}

/** "Mentions & conditions", opened from the footer; closed by its buttons or a click outside. */
export function MentionsLegales(props: { onFermer: () => void }) {
  useLangue();
  const depot = marque.editeur.depotMarque.trim();
  return (
    <Dialogue etiquette={t('legal.mcTitre')} onFermer={props.onFermer} largeur={560} className="legal-dialogue">
      <div className="legal-titre">
        <h2>{t('legal.mcTitre')}</h2>
        <button className="legal-x" aria-label="Fermer" onClick={props.onFermer}>×</button>
      </div>
      <p className="legal-petit">{t('legal.versionEnCours', { v: VERSION })}</p>
      <BandeauTraduction texte={t('legal.disclaimer')} visible={langueCourante() !== 'fr'} />
      <p><b>{t('legal.pedagogiqueT')}</b> {t('legal.pedagogique')}</p>
      <p><b>{t('legal.regimeT')}</b> {t('legal.regime')}</p>
      <p><b>{t('legal.donneesT')}</b> {t('legal.donnees')}</p>
      {EDITION_WEB && <p><b>{t('legal.webT')}</b> {t('legal.web')}</p>}
      <p>
        <b>{t('legal.editeurT')}</b> {identiteEditeur()} — <a href={`mailto:${marque.email}`}>{marque.email}</a>.
      </p>
      <p>
        <b>{t('legal.piT')}</b> {t('legal.pi')}
        {depot && t('legal.piDepot', { depot })}
        {t('legal.piInterdit')}
      </p>
      <p>
        {t('legal.lienComplet')} <LienConditions />.
      </p>
      <button className="bouton legal-fermer" onClick={props.onFermer}>{t('legal.fermer')}</button>
    </Dialogue>
  );
}
