import { useState } from 'react';
import {
  CATEGORIES, SANS_INVALIDITE, ajouterPeriode, avecPeriodes, finPoseeSurDerniere, modifierA, periodeEnVigueur,
  periodesDuProfil, retirerA, type PeriodeSituation, type Profil,
} from '../../model';
import { t } from '../../i18n';
import { Dialogue } from '../common/Dialogue';
import { ChoixMois } from './ChoixMois';
import { Section } from './Section';
import type { ModifierProfil, ModifierReglages } from './types';

const libelleCategorie = (c: string) => (c === SANS_INVALIDITE ? t('prof.catSans') : c);

function CartePeriode(props: {
  periode: PeriodeSituation;
  retirable: boolean;
  anneeMin?: number;
  onChange: (modif: Partial<PeriodeSituation>) => void;
  onRetirer: () => void;
}) {
  const { periode } = props;
  const cat = typeof periode.cat === 'string' && periode.cat ? periode.cat : 'CAT 1';
  const enCours = periode.fin == null || periode.fin === '';
  return (
    <div className="prf-periode">
      <div className="prf-periode-haut">
        <label className="champ">
          <span>{t('prof.fldCategorie')}</span>
          <select value={cat} onChange={(e) => props.onChange({ cat: e.target.value })}>
            {CATEGORIES.map((c) => <option key={c} value={c}>{libelleCategorie(c)}</option>)}
          </select>
        </label>
        {enCours && <span className="prf-pilule-verte">{t('prof.enCours')}</span>}
        {props.retirable && (
          <button type="button" className="prf-croix" aria-label={t('prof.retirerPeriode')} title={t('prof.retirerPeriode')}
            onClick={props.onRetirer}>×</button>
        )}
      </div>
      <div className="prf-periode-mois">
        <ChoixMois anneeMin={props.anneeMin} etiquette={t('prof.fldDepuis')} valeur={String(periode.debut ?? '')} onChange={(v) => props.onChange({ debut: v ?? '' })} />
        <ChoixMois anneeMin={props.anneeMin} etiquette={t('prof.fldJusqua')} valeur={String(periode.fin ?? '')} vide={t('communs.moisAnneeEnCours')}
          onChange={(v) => props.onChange({ fin: v })} />
      </div>
    </div>
  );
}

/** "Catégorie par période": the pension's origin and the dated invalidity periods. */
export function SectionPeriodes(props: { profil: Profil; setProfil: ModifierProfil; setReglages: ModifierReglages }) {
  const { profil, setProfil, setReglages } = props;
  const [origineDemandee, setOrigineDemandee] = useState<string | null>(null);
  const [pause, setPause] = useState(false);
  const periodes = periodesDuProfil(profil);
  const enVigueur = periodeEnVigueur(periodes, profil);
  const changer = (f: (liste: PeriodeSituation[]) => PeriodeSituation[]) =>
    setProfil((p) => avecPeriodes(p, f(periodesDuProfil(p))));
  const anneeReco = Number(/^(\d{4})/.exec(String(profil.dateReco ?? ''))?.[1]) || undefined;
  const origine = profil.pensionOrigine === 'independant' ? 'independant' : 'salarie';
  const repondrePause = (mode: 'troppercu' | 'stop') => {
    setReglages((r) => ({ ...r, modeRappelPause: mode }));
    setPause(false);
  };

  return (
    <Section titre={t('prof.scCatPeriode')} resume={libelleCategorie(enVigueur.cat || 'CAT 1')}>
      <div className="champ">
        <span>{t('prof.originePension')}</span>
        <div className="prf-bascule">
          {(['salarie', 'independant'] as const).map((o) => (
            <button key={o} type="button" aria-pressed={origine === o} className={origine === o ? 'choisi' : ''}
              onClick={() => origine !== o && setOrigineDemandee(o)}>
              {t(o === 'salarie' ? 'prof.origSalariee' : 'prof.origIndependante')}
            </button>
          ))}
        </div>
        <span className="indice">{t('prof.noteSalariee')}</span>
      </div>
      <p className="indice">{t('prof.hintCatPeriode')}</p>
      {periodes.map((p, i) => (
        <CartePeriode key={`${String(p.id ?? "")}#${i}`} periode={p} retirable={periodes.length > 1} anneeMin={anneeReco}
          onRetirer={() => changer((l) => retirerA(l, i))}
          onChange={(modif) => {
            if ('fin' in modif && finPoseeSurDerniere(periodes, i, modif.fin ?? null)) setPause(true);
            changer((l) => modifierA(l, i, modif));
          }} />
      ))}
      <button type="button" className="bouton" onClick={() => changer((l) => ajouterPeriode(l))}>{t('prof.ajouterPeriode')}</button>
      <p className="indice">{t('prof.noteNotifFoi')}</p>

      {origineDemandee && (
        <Dialogue etiquette={t('prof2.pensionWarnTitre')} onFermer={() => setOrigineDemandee(null)} largeur={460}>
          <h2>{t('prof2.pensionWarnTitre')}</h2>
          <p>{t('prof2.pensionWarnP')}</p>
          <div className="dialogue-actions">
            <button type="button" className="bouton" onClick={() => setOrigineDemandee(null)}>{t('commun.annuler')}</button>
            <button type="button" className="bouton bouton-primaire" onClick={() => {
              setProfil((p) => ({ ...p, pensionOrigine: origineDemandee }));
              setOrigineDemandee(null);
            }}>{t('prof2.confirmerChangement')}</button>
          </div>
        </Dialogue>
      )}
      {pause && (
        <Dialogue etiquette={t('prof2.pauseTitre')} onFermer={() => setPause(false)} largeur={480}>
          <h2>{t('prof2.pauseTitre')}</h2>
          <p>{t('prof2.pauseP')}</p>
          <div className="prf-choix-pause">
            <button type="button" className="bouton bouton-primaire" onClick={() => repondrePause('troppercu')}>{t('prof2.pauseGarder')}</button>
            <button type="button" className="bouton" onClick={() => repondrePause('stop')}>{t('prof2.pauseStop')}</button>
          </div>
          <p className="indice">{t('prof2.pauseNote')}</p>
        </Dialogue>
      )}
    </Section>
  );
}
