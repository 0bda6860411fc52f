import { useEffect, useRef, useState } from 'react';
import type { Profil } from '../../model';
import { t, useLangue } from '../../i18n';
import { Dialogue } from '../common/Dialogue';
import { EtapeCatPension, EtapeIdentite, EtapePlafonds, EtapeSources } from './EtapesSimples';
import { EtapeActivites, EtapeOrganismes } from './EtapesListes';
import { TITRES_ETAPES, etapesDe, peutAvancer } from './etapes';
import './onboarding.css';

export const FONDU_ETAPE_MS = 180;

/** The step-by-step creation of a case file. Nothing is stored until the frame creates it. */
export function Onboarding(props: {
  profil: Profil;
  setProfil: (f: (p: Profil) => Profil) => void;
  onAnnuler: () => void;
  onTerminer: (p: Profil) => void | Promise<void>;
}) {
  useLangue();
  const { profil, setProfil } = props;
  const [numero, setNumero] = useState(1);
  const [fondu, setFondu] = useState(false);
  const [confirmIndep, setConfirmIndep] = useState(false);
  const [confirmAct, setConfirmAct] = useState(false);
  const minuterie = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(minuterie.current), []);

  const etapes = etapesDe(profil);
  const n = Math.min(numero, etapes.length);
  const etape = etapes[n - 1];
  const titre = t(TITRES_ETAPES[etape]);
  const derniere = n === etapes.length;
  const possible = peutAvancer(etape, profil);

  const allerA = (cible: number) => {
    setFondu(true);
    clearTimeout(minuterie.current);
    minuterie.current = setTimeout(() => {
      setNumero(cible);
      setFondu(false);
      window.scrollTo?.({ top: 0 });
    }, FONDU_ETAPE_MS);
  };
  const avancer = () => {
    if (!possible) return;
    if (etape === 'activites') {
      setConfirmAct(true);
      return;
    }
    if (derniere) void props.onTerminer(profil);
    else allerA(n + 1);
  };
  const reculer = () => {
    if (n === 1) props.onAnnuler();
    else allerA(n - 1);
  };

  return (
    <div className="onboarding">
      <div className="onb-progression" aria-hidden="true">
        {etapes.map((e, i) => (
          <span key={e} className={i < n ? 'rempli' : ''} />
        ))}
      </div>
      <p className="onb-ligne">{t('onb.progression', { n, total: etapes.length, titre })}</p>
      <section className={`onb-carte carte-verre${fondu ? ' fondu' : ''}`} aria-label={titre}>
        <h1>{titre}</h1>
        {etape === 'identite' && <EtapeIdentite profil={profil} maj={setProfil} />}
        {etape === 'catpension' && (
          <EtapeCatPension profil={profil} maj={setProfil} demanderIndependant={() => setConfirmIndep(true)} />
        )}
        {etape === 'sources' && <EtapeSources profil={profil} maj={setProfil} />}
        {etape === 'plafonds' && <EtapePlafonds profil={profil} maj={setProfil} />}
        {etape === 'activites' && <EtapeActivites profil={profil} maj={setProfil} />}
        {etape === 'organismes' && <EtapeOrganismes profil={profil} maj={setProfil} />}
      </section>
      <div className="onb-navigation">
        <button className="bouton" onClick={reculer}>{n === 1 ? t('onb.annuler') : t('onb.precedent')}</button>
        <button className="bouton bouton-primaire" disabled={!possible} onClick={avancer}>
          {derniere ? t('onb.terminer') : t('onb.continuer')}
        </button>
      </div>

      {confirmIndep && (
        <Dialogue etiquette={t('onb.confirmIndepTitre')} onFermer={() => setConfirmIndep(false)}>
          <h2>{t('onb.confirmIndepTitre')}</h2>
          <p>{t('onb.confirmIndepP1')}</p>
          <ul>
            <li>{t('onb.confirmIndepLi1')}</li>
            <li>{t('onb.confirmIndepLi2')}</li>
          </ul>
          <p>{t('onb.confirmIndepP2')}</p>
          <div className="dialogue-actions">
            <button className="bouton" onClick={() => setConfirmIndep(false)}>{t('commun.annuler')}</button>
            <button
              className="bouton bouton-primaire"
              onClick={() => {
                setProfil((p) => ({ ...p, pensionOrigine: 'independant' }));
                setConfirmIndep(false);
              }}
            >
              {t('onb.confirmIndepOk')}
            </button>
          </div>
        </Dialogue>
      )}
      {confirmAct && (
        <Dialogue etiquette={t('onb.confirmActTitre')} onFermer={() => setConfirmAct(false)}>
          <h2>{t('onb.confirmActTitre')}</h2>
          <p>{t('onb.confirmActP1')}</p>
          <p>{t('onb.confirmActP2')}</p>
          <div className="dialogue-actions">
            <button className="bouton" onClick={() => setConfirmAct(false)}>{t('onb.confirmActRevoir')}</button>
            <button
              className="bouton bouton-primaire"
              onClick={() => {
                setConfirmAct(false);
                allerA(n + 1);
              }}
            >
              {t('onb.confirmActOk')}
            </button>
          </div>
        </Dialogue>
      )}
    </div>
  );
}
