import { useLayoutEffect, useMemo, useRef, useState } from 'react';
import { COULEURS_CATEGORIES, SANS_INVALIDITE, evaluerGlissant } from '../../model';
import { nomsDesMois, t, useLangue } from '../../i18n';
import type { ProprietesOnglet } from '../common/onglet';
import { FrisePeriodes, moisLoupe } from '../../charts/FrisePeriodes';
import { BilanAnnuel } from './BilanAnnuel';
import { TropPercus } from './TropPercus';
import { VueGlissante } from './VueGlissante';
import { useEtatSynthese } from './etatVue';
import {
  bornerFenetre, decalerFenetre, ecrituresHypothetiques, fenetreFinissantA, indexCourant, periodesFrise, plageFrise,
  plageGraphe, type Plage,
} from '../../charts/fenetre';
import './synthese.css';

/** "Synthèse": the periods timeline over the annual summary or the rolling twelve-month chart. */
export function Synthese({ dossier, operations, vue }: ProprietesOnglet) {
  useLangue();
  const maintenant = new Date();
  const courant = indexCourant(maintenant);
  const noms = nomsDesMois();
  const { journal, profil } = dossier;
  // Keyed by a setter of the frame's view state: it lives exactly as long as the case-file screen.
  const [etat, majEtat] = useEtatSynthese(vue.setCentimes);
  const [survol, setSurvol] = useState<number | null>(null);
  const [afficheeFigee, setAfficheeFigee] = useState<Plage | null>(null);
  const mode = vue.modeSynthese;

  const periodes = useMemo(() => periodesFrise(profil, new Date(), journal), [profil, journal]);
  const plage = plageFrise(periodes, maintenant);
  const plageFenetre = plageGraphe(profil, periodes, maintenant);
  // One window object per actual change, so the chart's drawing is reused across pointer moves.
  const fenetre = useMemo(
    () => (etat.fenetre ? bornerFenetre(etat.fenetre, { debut: plageFenetre.debut, fin: plageFenetre.fin }) : fenetreFinissantA(courant)),
    [etat.fenetre, plageFenetre.debut, plageFenetre.fin, courant]
  );
  const R = useMemo(
    () => evaluerGlissant([...journal, ...ecrituresHypothetiques(etat.simulation)], profil),
    [journal, profil, etat.simulation],
  );
  const versFenetre = (f: Plage) => majEtat((e) => ({ ...e, fenetre: f }));
  // The timeline's drag keeps its handler across drawings: it reads the latest window here.
  const fenetreRef = useRef(fenetre);
  useLayoutEffect(() => {
    fenetreRef.current = fenetre;
  }, [fenetre]);

  const autour = bornerFenetre({ debut: fenetre.debut - 6, fin: fenetre.fin + 6 }, plage);
  const affichee = mode === 'glissant' ? afficheeFigee ?? autour : plage;
  const categoriesPresentes = [...new Set(periodes.map((p) => p.cat))];

  return (
    <div className="syn">
      <div className="syn-mode" role="group" aria-label={t('syn2.modeAria')}>
        <span className={`syn-curseur ${mode}`} aria-hidden="true" />
        <button type="button" aria-pressed={mode === 'annuel'} onClick={() => vue.setModeSynthese('annuel')}>
          <span className="syn-point" style={{ background: '#f59e0b' }} /> 📅 {t('syn2.modeAnnuel')}
        </button>
        <button type="button" aria-pressed={mode === 'glissant'} onClick={() => vue.setModeSynthese('glissant')}>
          <span className="syn-point" style={{ background: '#2E5FC4' }} /> 📈 {t('syn2.modeGlissant')}
        </button>
      </div>

      {periodes.length > 0 && (
        <section className="carte-verre syn-carte syn-frise">
          <div className="syn-titre">
            <h3>{t('communs.periodesInvalidite')}</h3>
            <span className="syn-legende">
              {mode === 'glissant' && etat.fenetre && (
                <span className="syn-ref">{`${moisLoupe(fenetre.debut, noms)} → ${moisLoupe(fenetre.fin, noms)}`}</span>
              )}
              {categoriesPresentes.map((c) => (
                <span key={c}><span className="syn-carre" style={{ background: COULEURS_CATEGORIES[c] ?? '#2E5FC4', opacity: c === SANS_INVALIDITE ? 0.5 : 1 }} /> {c}</span>
              ))}
            </span>
          </div>
          <FrisePeriodes
            periodes={periodes}
            plage={plage}
            affichee={affichee}
            courant={courant}
            nomsMois={noms}
            anneeSurlignee={mode === 'annuel' ? vue.annee : undefined}
            loupe={mode === 'glissant' && etat.fenetre ? fenetre : undefined}
            fenetre={mode === 'glissant' ? fenetre : undefined}
            survol12={survol !== null ? { debut: survol - 11, fin: survol } : null}
            onLoupe={mode === 'glissant' ? (f) => versFenetre(bornerFenetre(f, plageFenetre)) : undefined}
            onPrise={(enCours) => setAfficheeFigee(enCours ? affichee : null)}
          />
          <div className="syn-legende-bas indice">
            <span>{moisLoupe(affichee.debut, noms)}</span>
            <span>
              {survol !== null
                ? t('communs.fenetre12', { a: moisLoupe(survol - 11, noms), b: moisLoupe(survol, noms) })
                : mode === 'glissant' ? t('communs.promenezLoupe') : ''}
            </span>
            <span>{moisLoupe(affichee.fin, noms)}</span>
          </div>
        </section>
      )}

      {mode === 'annuel' ? (
        <>
          <BilanAnnuel dossier={dossier} vue={vue} />
          <TropPercus dossier={dossier} operations={operations} vue={vue} />
        </>
      ) : (
        <VueGlissante
          dossier={dossier}
          evaluation={R}
          fenetre={fenetre}
          courant={courant}
          nomsMois={noms}
          simulation={etat.simulation}
          setSimulation={(f) => majEtat((e) => ({ ...e, simulation: f(e.simulation) }))}
          survol={survol}
          onSurvol={setSurvol}
          onDecaler={(m) => versFenetre(decalerFenetre(fenetreRef.current, m, plageFenetre))}
          onRecentrer={() => {
            majEtat((e) => ({ ...e, fenetre: null }));
            setSurvol(null);
          }}
        />
      )}
    </div>
  );
}
