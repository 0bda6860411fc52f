import { useState, type ReactNode } from 'react';
import {
  appliquerEstimationPlafond, estimerPension, estimerPlafond, formatArgent, texteNombreFr, type Profil,
} from '../../model';
import { t } from '../../i18n';
import { Champ, ChampSaisi } from './Champs';
import type { ModifierProfil } from './types';

/** A card that opens and closes with ▼ / ▲; small once the figure it estimates is known. */
function CarteEstimateur(props: {
  titre: string;
  discret: boolean;
  desactive?: string;
  ouverte: boolean;
  setOuverte: (v: boolean) => void;
  children: ReactNode;
}) {
  const titre = props.discret ? t('estim.toggleDiscret') : props.titre;
  return (
    <div className={`prf-estimateur ${props.discret ? 'discret' : ''} ${props.desactive ? 'desactive' : ''}`}
      title={props.desactive} inert={props.desactive ? true : undefined}>
      <button type="button" className="prf-estimateur-entete" aria-expanded={props.ouverte} onClick={() => props.setOuverte(!props.ouverte)}>
        <span>{titre}</span>
        <span aria-hidden="true">{props.ouverte ? '▲' : '▼'}</span>
      </button>
      {props.ouverte && <div className="prf-estimateur-corps">{props.children}</div>}
    </div>
  );
}

function OutilComprehension() {
  return (
    <div className="prf-outil">
      <b>{t('estim.outilTitre')}</b>
      <p>{t('estim.outil1')}<b>ameli</b>{t('estim.outil2')}</p>
    </div>
  );
}

export function EstimateurPlafond(props: { profil: Profil; setProfil: ModifierProfil; desactive: boolean; toast: (m: string) => void }) {
  const { profil } = props;
  const [ouverte, setOuverte] = useState(false);
  const [salaire, setSalaire] = useState('');
  const e = estimerPlafond(profil, salaire);
  const utiliser = () => {
    props.setProfil((p) => appliquerEstimationPlafond(p, e.est));
    setOuverte(false);
    props.toast(t('estim.seuilReporte', { montant: formatArgent(e.est) }));
  };
  return (
    <CarteEstimateur titre={t('estim.seuilToggle')} discret={!!String(profil.smc ?? '').trim()} ouverte={ouverte} setOuverte={setOuverte}
      desactive={props.desactive ? t('prof.titreDesactive') : undefined}>
      <p>
        {t('estim.seuilExpl1')}<b>{t('estim.seuilExplSalaire')}</b>{t('estim.seuilExpl2')}<b>{t('estim.motIndicatif')}</b>
        {t('estim.seuilExpl3')}
      </p>
      <OutilComprehension />
      <Champ etiquette={t('estim.seuilFld')}>
        <ChampSaisi inputMode="decimal" valeur={salaire} placeholder={t('estim.seuilPh')} onSaisie={setSalaire}
          onQuitter={(v) => setSalaire(texteNombreFr(v))} />
      </Champ>
      {e.est > 0 ? (
        <div className="prf-resultat">
          <span>{t('estim.seuilResLabel')}</span>
          <b className="chiffres">{formatArgent(e.est)}</b> <span>{t('estim.parAn')}</span>
          <p className="indice">{t('estim.seuilBorne', { smic: formatArgent(e.smicAn), pass: formatArgent(e.plafondHaut) })}</p>
          <button type="button" className="bouton bouton-primaire" onClick={utiliser}>{t('estim.seuilBtn')}</button>
        </div>
      ) : (
        <p className="indice">{t('estim.seuilVide')}</p>
      )}
      <p className="prf-avertissement">{t('estim.seuilNote1')}<b>{t('estim.motSalariee')}</b>{t('estim.seuilNote2')}</p>
    </CarteEstimateur>
  );
}

export function EstimateurPension(props: { profil: Profil; setProfil: ModifierProfil }) {
  const { profil } = props;
  const [ouverte, setOuverte] = useState(false);
  const [samb, setSamb] = useState<string | null>(null);
  const texteSamb = samb ?? String(profil.smab ?? '');
  const e = estimerPension(profil, texteSamb);
  return (
    <CarteEstimateur titre={t('estim.pensToggle')} discret={!!String(profil.pensionMensuelle ?? '').trim()} ouverte={ouverte}
      setOuverte={setOuverte}>
      <p>
        {t('estim.pensExpl1')}<b>SAMB</b>{t('estim.pensExpl2')}<b>{t('estim.motCategorie')}</b>
        {t('estim.pensExpl3', { cat: String(profil.cat || 'CAT 1') })}<b>{t('estim.motIndicatif')}</b>{t('estim.pensExpl4')}
      </p>
      <OutilComprehension />
      <Champ etiquette={t('estim.pensFld')}>
        <ChampSaisi inputMode="decimal" valeur={String(profil.smab ?? '')} placeholder={t('estim.pensPh')} onSaisie={setSamb}
          onQuitter={(v) => {
            const f = texteNombreFr(v);
            setSamb(null);
            if (f !== profil.smab) props.setProfil((p) => ({ ...p, smab: f }));
          }} />
      </Champ>
      {e.mens > 0 ? (
        <div className="prf-resultat">
          <span>{t('estim.pensEstimee')}</span>
          <b className="chiffres">{formatArgent(e.mens, true)}</b> <span>{t('estim.parMois')}</span>
          <p className="indice">{t('estim.pensCalc', { pct: Math.round(e.taux * 100), pass: formatArgent(e.pass) })}</p>
          <button type="button" className="bouton bouton-primaire" onClick={() => {
            props.setProfil((p) => ({ ...p, pensionMensuelle: String(e.mens) }));
            setOuverte(false);
          }}>{t('estim.btnUtiliser')}</button>
        </div>
      ) : (
        <p className="indice">{t('estim.pensVide')}</p>
      )}
      <p className="prf-avertissement">
        {t('estim.pensNote1')}<b>{t('estim.motDepart')}</b>{t('estim.pensNote2')}<b>{t('estim.motRevalorisee')}</b>
        {t('estim.pensNote3')}<b>{t('estim.motDerniere')}</b>{t('estim.pensNote4')}
      </p>
    </CarteEstimateur>
  );
}
