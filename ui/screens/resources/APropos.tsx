import { nomMarque, urlSite, VERSION } from '../../brand/marques';
import { t, useLangue } from '../../i18n';
import { Dialogue } from '../common/Dialogue';
import { ouvrirLienExterne } from '../common/liens';
import './legal.css';

function verifierMisesAJour() {
  void ouvrirLienExterne(urlSite());
}

/** The about box, opened from the application menu. */
export function AProposDialogue(props: { onFermer: () => void }) {
  useLangue();
  return (
    <Dialogue etiquette={t('apropos.modaleTitre')} onFermer={props.onFermer} largeur={440}>
      <h2>{t('apropos.modaleTitre')}</h2>
      <p>
        {t('apropos.versionInstallee')} <b>{nomMarque()} {VERSION}</b>
        <br />
        {t('apropos.modaleP')}
      </p>
      <div className="dialogue-actions">
        <button className="bouton bouton-primaire" onClick={verifierMisesAJour}>{t('apropos.verifierMaj')}</button>
        <button className="bouton" onClick={props.onFermer}>{t('apropos.fermer')}</button>
      </div>
    </Dialogue>
  );
}

/** The about card, last card of the profile tab. */
export function AProposCarte() {
  useLangue();
  return (
    <section className="apropos-carte carte-verre">
      <h3>{t('apropos.titre')}</h3>
      <p>
        {t('apropos.versionInstallee')} <b>{nomMarque()} {VERSION}</b>
      </p>
      <button className="bouton" onClick={verifierMisesAJour}>{t('apropos.verifierMaj')}</button>
      <p className="legal-petit">{t('apropos.boutonNote')}</p>
    </section>
  );
}
