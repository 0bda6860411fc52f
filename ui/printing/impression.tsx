// Printing a region of a tab through the system print, in French, with the printout's header
// and footer. The region alone prints: the rest of the page is hidden while the print runs.
import { imprimerEnFrancais } from './francais';
import { Logo } from '../brand/Logo';
import { marque } from '../brand/marques';
import { t } from '../i18n';
import './impression.css';

const MARQUEUR = 'impression-zone';

/** Prints the page's `.zone-imprimable` under the given document title. */
export async function imprimerZone(titre: string): Promise<void> {
  document.documentElement.classList.add(MARQUEUR);
  try {
    await imprimerEnFrancais(titre);
  } finally {
    document.documentElement.classList.remove(MARQUEUR);
  }
}

/** Header of a printout: logo, web address and the document's own line (fixed French). */
export function EnteteImpression(props: { ligne: string }) {
  return (
    <div className="impression-seule impression-entete">
      <Logo taille={36} />
      <span className="impression-site">{marque.domaine}</span>
      <b>{props.ligne}</b>
    </div>
  );
}

/** Footer lines of every printout (fixed French). */
export function PiedImpression() {
  return (
    <div className="impression-seule impression-pied">
      <p>{t('impr.piedPrepare')}</p>
      <p>{t('impr.piedPresenter')}</p>
      <p>{t('impr.piedAccompagnez')}</p>
      <p>{t('impr.piedParlez')}</p>
    </div>
  );
}
