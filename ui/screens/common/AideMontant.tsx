import { defautMontant, formatArgent, parseNombre, texteNombreFr, MONTANT_MENSUEL_MAX, PLAFOND_ANNUEL_MAX } from '../../model';
import { t } from '../../i18n';

/** Monthly amounts and yearly ceilings are refused beyond different bounds, with their own words. */
export type PorteeMontant = 'mois' | 'an';

/** Why a typed amount is refused, in the person's words; null when it is empty or fine. */
export function refusMontant(texte: string, portee: PorteeMontant = 'mois'): string | null {
  const max = portee === 'an' ? PLAFOND_ANNUEL_MAX : MONTANT_MENSUEL_MAX;
  const defaut = defautMontant(texte, max);
  if (defaut === 'illisible') return t('montant.illisible');
  if (defaut === 'negatif') return t('montant.negatif');
  if (defaut === 'tropGrand') return t(portee === 'an' ? 'montant.tropGrandAn' : 'montant.tropGrandMois', { max: formatArgent(max) });
  return null;
}

/**
 * The line beside an amount field: its refusal when there is one, else, while the text is not yet
 * in its French form, the amount it is read as (so "1.234,50" visibly means 1 234,50 €).
 */
export function AideMontant(props: { texte: string; portee?: PorteeMontant }) {
  const refus = refusMontant(props.texte, props.portee);
  // The line keeps its height when empty, so leaving the field never moves the buttons below.
  if (refus) return <span className="erreur aide-montant" role="alert">{refus}</span>;
  return <span className="indice aide-montant">{montantLu(props.texte)}</span>;
}

/** "Montant lu : …" while the typed text is not yet in its French form; null otherwise. */
export function montantLu(texte: string): string | null {
  const brut = (texte ?? '').trim();
  if (!brut || texteNombreFr(brut) === brut || !Number.isFinite(parseNombre(brut))) return null;
  return t('montant.lu', { montant: formatArgent(parseNombre(brut), true) });
}
