import { formatArgent, type Statut } from '../../model';
import { t } from '../../i18n';
import { PiluleStatut } from '../common/Pilule';

export interface LignePeriode {
  label?: string;
  plafond: number;
  cumul: number;
  pct: number;
  statut?: Statut;
}

/** "Plafond variable — détail par période": each sub-period against its own prorated ceiling. */
export function TableauPeriodes(props: { lignes: readonly LignePeriode[] }) {
  return (
    <div className="syn-periodes">
      <h4 title={t('tip.periode')}>{t('communs.detailParPeriodeTitre')}</h4>
      <p className="indice">{t('communs.detailParPeriodeExpl')}</p>
      <table className="syn-table">
        <thead>
          <tr>
            <th>{t('communs.thPeriode')}</th><th className="nombre">{t('communs.thPlafondProrate')}</th>
            <th className="nombre">{t('communs.thCompte')}</th><th className="nombre">%</th><th>{t('communs.thStatut')}</th>
          </tr>
        </thead>
        <tbody>
          {props.lignes.map((l, i) => (
            <tr key={i}>
              <td>{l.label || t('communs.periodeN', { n: i + 1 })}</td>
              <td className="nombre chiffres">{formatArgent(l.plafond)}</td>
              <td className="nombre chiffres">{formatArgent(l.cumul)}</td>
              <td className="nombre chiffres">{Number.isFinite(l.pct) && l.plafond > 0 ? `${Math.round(l.pct)}%` : '—'}</td>
              <td><PiluleStatut statut={l.statut ?? 'ok'} /></td>
            </tr>
          ))}
        </tbody>
      </table>
    </div>
  );
}
