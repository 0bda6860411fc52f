import { useRef } from 'react';
import { brutEcriture, formatArgent, type Ecriture, type EvaluationEcriture } from '../../model';
import { nomRegime, nomsDesMois, t } from '../../i18n';
import { TagHorsInvalidite } from '../common/Pilule';
import { libelleEcriture } from '../common/libelles';
import { HAUTEUR_LIGNE, useTrancheVisible } from '../common/fenetreLignes';
import { infobulleHors, type TextesHors } from '../common/journal';

/** The entries of one year card. */
export function TableAnnee(props: {
  ecritures: readonly Ecriture[];
  evaluations: readonly EvaluationEcriture[];
  lies: ReadonlySet<string>;
  centimes: boolean;
  textesHors: TextesHors;
  onModifier: (e: Ecriture) => void;
  onSupprimer: (e: Ecriture) => void;
}) {
  const corps = useRef<HTMLTableSectionElement>(null);
  const n = props.ecritures.length;
  const { debut, fin } = useTrancheVisible(n, corps);
  const mois = nomsDesMois();
  // Texts shared by every row, looked up once.
  const modifier = t('sai.modifierTip');
  const supprimer = t('sai.supprimerTip');
  const justif = t('sai.justifAttache');
  const libelles = new Map<string, string>();
  const lignes = [];
  for (let i = debut; i < fin; i++) {
    const e = props.ecritures[i];
    const ev = props.evaluations[i];
    const cleLibelle = `${e.sourceKey}|${e.autreLabel ?? ''}`;
    let libelle = libelles.get(cleLibelle);
    if (libelle === undefined) libelles.set(cleLibelle, (libelle = libelleEcriture(e)));
    lignes.push(
      <tr key={String(e.id ?? i)}>
        <td>
          <span aria-hidden="true">{ev.icon}</span> {libelle}
          {props.lies.has(String(e.id)) && <span title={justif} aria-label={justif}> 📎</span>}
          {e.activite && <span className="sai-alias" style={{ background: e.couleur || '#0071e3' }}>{e.activite}</span>}
          {e.regime && <small className="sai-regime"> {nomRegime(e.regime)}</small>}
        </td>
        <td>{mois[Number(e.mois)] ?? ''}</td>
        <td className="nombre chiffres">{formatArgent(brutEcriture(e), props.centimes)}</td>
        <td className="nombre">
          {ev.horsInvalidite ? (
            <TagHorsInvalidite titre={infobulleHors(ev.horsPeriode, mois, props.textesHors)} />
          ) : ev.compte ? (
            <b className="chiffres sai-vert">{formatArgent(ev.comptePourCPAM, props.centimes)}</b>
          ) : '—'}
        </td>
        <td className="sai-actions">
          <button type="button" title={modifier} aria-label={modifier} onClick={() => props.onModifier(e)}>✎</button>
          <button type="button" title={supprimer} aria-label={supprimer} onClick={() => props.onSupprimer(e)}>×</button>
        </td>
      </tr>,
    );
  }
  return (
    <table className={`sai-table${n > fin - debut ? ' fenetree' : ''}`} data-lignes={n}>
      <thead>
        <tr>
          <th>{t('sai.thSource')}</th><th>{t('sai.thMois')}</th><th className="nombre">{t('sai.thMontant')}</th>
          <th className="nombre">{t('sai.thCompte')}</th><th><span className="visuellement-cache">{t('sai.thActions')}</span></th>
        </tr>
      </thead>
      <tbody ref={corps}>
        {debut > 0 && <tr aria-hidden="true" style={{ height: debut * HAUTEUR_LIGNE }} />}
        {lignes}
        {fin < n && <tr aria-hidden="true" style={{ height: (n - fin) * HAUTEUR_LIGNE }} />}
      </tbody>
    </table>
  );
}
