// What the backup panel says after "⟳ Mettre à jour ma sauvegarde".
import { accorder, complementsBilan, type ResultatSauvegarde } from '../../store';
import { t } from '../../i18n';

/**
 * The message, and whether the backup was complete (no failure, no missing document), which
 * clears the changes-since-backup flag.
 */
export function issueSauvegardeManuelle(r: ResultatSauvegarde): { message: string; complete: boolean } {
  if (!r.ok) return { message: t(r.raison === 'non-configure' ? 'sav.notifChoisir' : 'sav.notifIndispo'), complete: false };
  let message = t('sav.notifMaj', { n: r.ecrits });
  if (r.echecs.length > 0) message += accorder(t('sav.notifEchecs', { x: r.echecs.length }), r.echecs.length);
  message += '.' + complementsBilan(r);
  return { message, complete: r.echecs.length === 0 && r.manquants.length === 0 };
}
