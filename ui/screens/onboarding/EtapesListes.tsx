import { PALETTE_ACTIVITES, REGIMES, espacesReduits, formeNomPropre, formeTelephone, type Profil } from '../../model';
import { nomRegime, t } from '../../i18n';
import { ChampTexte } from './Champs';
import {
  ajouterActivite, libelleTypeOrganisme, modifierActivite, modifierOrganisme, organismeDe, retirerActivite, typesOrganismes,
} from './etapes';

type Maj = (f: (p: Profil) => Profil) => void;
const txt = (v: unknown) => (typeof v === 'string' ? v : '');

export function EtapeActivites(props: { profil: Profil; maj: Maj }) {
  const { profil: p, maj } = props;
  const activites = p.activites ?? [];
  return (
    <div className="onb-colonne">
      <p className="onb-intro">{t('onb.activitesIntro')}</p>
      {activites.map((a, i) => {
        const regime = REGIMES.find((r) => r.cle === a.regime);
        return (
          <div key={i} className="onb-activite" style={{ borderInlineStartColor: txt(a.couleur) || '#0071e3' }}>
            <ChampTexte
              etiquette={t('onb.fldAlias')}
              valeur={txt(a.alias)}
              onValeur={(v) => maj((x) => modifierActivite(x, i, { alias: v }))}
              normaliser={(v) => v.trim()}
            />
            <label className="champ">
              {t('onb.fldRegime')}
              <select value={txt(a.regime)} onChange={(e) => maj((x) => modifierActivite(x, i, { regime: e.target.value }))}>
                {REGIMES.map((r) => (
                  <option key={r.cle} value={r.cle}>
                    {nomRegime(r.cle)} (−{Math.round(r.abattement * 100)}%)
                  </option>
                ))}
              </select>
            </label>
            {regime && <span className="onb-taux">−{Math.round(regime.abattement * 100)}%</span>}
            <div className="onb-couleurs" role="radiogroup" aria-label={t('onb.fldCouleur')}>
              {PALETTE_ACTIVITES.map((c) => (
                <button
                  key={c}
                  type="button"
                  role="radio"
                  aria-checked={a.couleur === c}
                  aria-label={c}
                  className={`onb-pastille${a.couleur === c ? ' choisie' : ''}`}
                  style={{ background: c }}
                  onClick={() => maj((x) => modifierActivite(x, i, { couleur: c }))}
                />
              ))}
            </div>
            <button type="button" className="bouton-lien" onClick={() => maj((x) => retirerActivite(x, i))}>
              {t('onb.retirerActivite')}
            </button>
          </div>
        );
      })}
      <button type="button" className="bouton" onClick={() => maj(ajouterActivite)}>{t('onb.ajouterActivite')}</button>
    </div>
  );
}

export function EtapeOrganismes(props: { profil: Profil; maj: Maj }) {
  const { profil: p, maj } = props;
  return (
    <div className="onb-colonne">
      <p className="onb-intro">{t('onb.organismesIntro')}</p>
      {typesOrganismes(p).map((type) => {
        const o = organismeDe(p, type);
        const cle = libelleTypeOrganisme(type);
        const modifier = (champ: string) => (v: string | boolean) => maj((x) => modifierOrganisme(x, type, { [champ]: v }));
        const sansVersement = type === 'URSSAF' || type === 'Assistante sociale';
        return (
          <fieldset key={type} className="onb-organisme" data-type={type}>
            <legend>{cle ? t(cle) : type}</legend>
            <div className="onb-grille">
              {(type === 'CPAM / CRAMIF' || type === 'MDPH') && (
                <ChampTexte etiquette={t('onb.phDept')} placeholder={t('onb.phDept')} inputMode="numeric" valeur={txt(o.dept)} onValeur={modifier('dept')} normaliser={espacesReduits} />
              )}
              <ChampTexte etiquette={t('onb.fldOrgNom')} valeur={txt(o.nom)} onValeur={modifier('nom')} normaliser={formeNomPropre} />
              <ChampTexte etiquette={t('onb.fldOrgTel')} type="tel" valeur={txt(o.tel)} onValeur={modifier('tel')} normaliser={formeTelephone} />
              <ChampTexte etiquette={t('onb.fldOrgEmail')} type="email" valeur={txt(o.email)} onValeur={modifier('email')} normaliser={espacesReduits} />
              <ChampTexte etiquette={t('onb.fldOrgSite')} valeur={txt(o.site)} onValeur={modifier('site')} normaliser={espacesReduits} />
              <ChampTexte etiquette={t('onb.fldOrgAdresse')} valeur={txt(o.adresse)} onValeur={modifier('adresse')} normaliser={espacesReduits} />
            </div>
            {type === 'URSSAF' && <p className="indice">{t('onb.urssafNote')}</p>}
            {!sansVersement && (
              <label className="onb-payeur">
                <input type="checkbox" checked={o.payeur === true} onChange={(e) => modifier('payeur')(e.target.checked)} />
                {t('onb.payeur')}
              </label>
            )}
            {!sansVersement && o.payeur === true && (
              <div className="onb-grille">
                <ChampTexte etiquette={t('onb.phVersDu')} placeholder={t('onb.phVersDu')} type="number" min={1} max={31} valeur={txt(o.versDu)} onValeur={modifier('versDu')} />
                <ChampTexte etiquette={t('onb.phVersAu')} placeholder={t('onb.phVersAu')} type="number" min={1} max={31} valeur={txt(o.versAu)} onValeur={modifier('versAu')} />
              </div>
            )}
          </fieldset>
        );
      })}
    </div>
  );
}
