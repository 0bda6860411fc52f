import { useState } from 'react';
import { t } from '../../i18n';

/** The display-settings gear: for now, whether amounts show their cents (held by the frame for every tab). */
export function ReglagesAffichage(props: { centimes: boolean; setCentimes: (v: boolean) => void }) {
  const [ouvert, setOuvert] = useState(false);
  return (
    <span className="reglages-affichage">
      <button type="button" className="bouton reglages-bouton" title={t('communs.reglagesAffichage')}
        aria-label={t('communs.affichage')} aria-expanded={ouvert} onClick={() => setOuvert(!ouvert)}>
        ⚙
      </button>
      {ouvert && (
        <span className="reglages-menu carte-verre" role="menu">
          <label>
            <input type="checkbox" role="menuitemcheckbox" checked={props.centimes} onChange={(e) => props.setCentimes(e.target.checked)} />
            {t('communs.afficherCentimes')}
          </label>
        </span>
      )}
    </span>
  );
}
