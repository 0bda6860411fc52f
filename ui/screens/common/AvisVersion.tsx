import { useEffect, useSyncExternalStore } from 'react';
import { t, useLangue } from '../../i18n';
import { abonnerAvisVersion, avisVersion, fermerAvisVersion } from '../../web/miseAJour';

const DUREE_AVIS_MS = 12_000;

/** The web edition's short notice about versions: a new one ready for the next start, or the
 *  one this start applied. It goes by itself after a few seconds. */
export function AvisVersion() {
  useLangue();
  const avis = useSyncExternalStore(abonnerAvisVersion, avisVersion);
  useEffect(() => {
    if (!avis) return;
    const id = setTimeout(fermerAvisVersion, DUREE_AVIS_MS);
    return () => clearTimeout(id);
  }, [avis]);
  if (!avis) return null;
  return (
    <div className="toast avis-version" role="status" aria-live="polite">
      <span>{t(avis === 'prete' ? 'web.majPrete' : 'web.majAppliquee')}</span>
      <button type="button" aria-label={t('commun.fermer')} onClick={fermerAvisVersion}>×</button>
    </div>
  );
}
