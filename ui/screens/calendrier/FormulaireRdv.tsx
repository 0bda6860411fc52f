import { saisieRdvComplete, type SaisieRdv } from '../../model';
import { t } from '../../i18n';
import { ChampDate } from '../common/ChampDate';

/** The appointment form: the button stays dimmed until a title and a date are given. */
export function FormulaireRdv(props: {
  saisie: SaisieRdv;
  edition: boolean;
  onChange: (s: SaisieRdv) => void;
  onEnregistrer: () => void;
}) {
  const { saisie } = props;
  const champ = <K extends keyof SaisieRdv>(k: K) => (v: SaisieRdv[K]) => props.onChange({ ...saisie, [k]: v });
  const complet = saisieRdvComplete(saisie);
  return (
    <form className="cal-form carte-verre" onSubmit={(ev) => {
      ev.preventDefault();
      if (complet) props.onEnregistrer();
    }}>
      <input className="cal-champ" aria-label={t('cal.fldTitre')} placeholder={t('cal.phIntitule')} value={saisie.titre}
        onChange={(ev) => champ('titre')(ev.target.value)} autoFocus />
      <div className="cal-deux">
        <ChampDate className="cal-champ" aria-label={t('cal.fldDate')} value={saisie.date}
          onChange={(ev) => champ('date')(ev.target.value)} />
        <input className="cal-champ" type="time" aria-label={t('cal.fldHeure')} value={saisie.heure}
          onChange={(ev) => champ('heure')(ev.target.value)} />
      </div>
      <input className="cal-champ" aria-label={t('cal.phLieu')} placeholder={t('cal.phLieu')} value={saisie.lieu}
        onChange={(ev) => champ('lieu')(ev.target.value)} />
      <div className="cal-deux">
        <input className="cal-champ" type="tel" aria-label={t('cal.fldTel')} placeholder={t('cal.phTel')} value={saisie.tel}
          onChange={(ev) => champ('tel')(ev.target.value)} />
        <input className="cal-champ" type="email" aria-label={t('cal.fldEmail')} placeholder={t('cal.phEmail')} value={saisie.email}
          onChange={(ev) => champ('email')(ev.target.value)} />
      </div>
      <textarea className="cal-champ" rows={2} aria-label={t('cal.phNote')} placeholder={t('cal.phNote')} value={saisie.note}
        onChange={(ev) => champ('note')(ev.target.value)} />
      <label className="cal-recurrent">
        <input type="checkbox" checked={saisie.recurrent} onChange={(ev) => champ('recurrent')(ev.target.checked)} />
        {t('cal.revientChaque')}
        <span className="cal-info-marque" title={t('cal.recurrentTip')} aria-label={t('cal.recurrentTip')}>i</span>
      </label>
      <button type="submit" className="bouton bouton-primaire" disabled={!complet}>
        {t(props.edition ? 'cal.enregistrerModifs' : 'cal.ajouterLeRdv')}
      </button>
    </form>
  );
}
