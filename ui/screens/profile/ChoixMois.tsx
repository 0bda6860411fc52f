import { nomsDesMois, t } from '../../i18n';
import { choixMoisTexte, anneesChoixMois } from './periodes';

/**
 * The month-and-year picker on a month text (YYYY-MM): a month without a year takes the current
 * year, a year without a month the current month, and clearing either empties the value.
 * `vide` names the empty month choice ("Mois", or "— en cours —" for an end).
 */
export function ChoixMois(props: { etiquette: string; valeur: string; vide?: string; anneeMin?: number; onChange: (v: string | null) => void }) {
  const m = /^(\d{4})-(\d{2})/.exec(props.valeur);
  const annee = m ? Number(m[1]) : null;
  const mois = m ? Number(m[2]) - 1 : null;
  return (
    <span className="champ prf-choix-mois" role="group" aria-label={props.etiquette}>
      <span>{props.etiquette}</span>
      <span className="prf-choix-mois-listes">
        <select aria-label={`${props.etiquette} — ${t('communs.mois')}`} value={mois ?? ''}
          onChange={(e) => props.onChange(choixMoisTexte(props.valeur, 'mois', e.target.value))}>
          <option value="">{props.vide ?? t('communs.mois')}</option>
          {nomsDesMois().map((n, i) => <option key={i} value={i}>{n}</option>)}
        </select>
        <select aria-label={`${props.etiquette} — ${t('communs.annee')}`} value={annee ?? ''}
          onChange={(e) => props.onChange(choixMoisTexte(props.valeur, 'annee', e.target.value))}>
          <option value="">{t('communs.annee')}</option>
          {anneesChoixMois(annee, props.anneeMin).map((a) => <option key={a} value={a}>{a}</option>)}
        </select>
      </span>
    </span>
  );
}
