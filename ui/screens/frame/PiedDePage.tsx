import { marque, urlSite } from '../../brand/marques';
import { t, useLangue } from '../../i18n';

export function PiedDePage(props: { onMentions: () => void }) {
  useLangue();
  return (
    <footer className="pied">
      <div>
        <a href={urlSite()} target="_blank" rel="noopener noreferrer">{marque.domaine}</a> · {t('footer.tagline')}
      </div>
      <button className="bouton-lien pied-mentions" onClick={props.onMentions}>{t('footer.mentions')}</button>
    </footer>
  );
}
