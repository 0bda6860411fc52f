import { useMemo, useState } from 'react';
import {
  REGIMES, SOURCES, SOURCES_PAR_CLE, categorieDuMois, couleurStatut, formatArgent, parseNombre, pourcentageAbattement,
  pensionDOrigineSalariee, recuEcriture, brutEcriture, netEcriture, type Dossier, type EvaluationGlissante,
} from '../../model';
import { nomRegime, t } from '../../i18n';
import { CourbeGlissante, type DonneesCourbe, type SommesMois } from '../../charts/CourbeGlissante';
import { libelleSource } from '../common/libelles';
import { activitesDuProfil, sourcesDuProfil } from '../common/sourcesProfil';
import { ecrituresHypothetiques, libelleMoisCourt, pic, type LigneSimulation, type Plage } from '../../charts/fenetre';
import { TableauPeriodes } from './TableauPeriodes';

/** Sources the simulation offers: the profile's, then the rest of the catalogue. */
function sourcesSimulation(d: Dossier): string[] {
  const propres = sourcesDuProfil(d.profil);
  return [...propres, ...SOURCES.map((s) => s.key).filter((k) => !propres.includes(k))];
}

/** The rolling twelve-month card: headline, chart, peak, per-period table and the simulation of future income. */
export function VueGlissante(props: {
  dossier: Dossier;
  evaluation: EvaluationGlissante;
  fenetre: Plage;
  courant: number;
  nomsMois: readonly string[];
  simulation: LigneSimulation[];
  setSimulation: (f: (l: LigneSimulation[]) => LigneSimulation[]) => void;
  survol: number | null;
  onSurvol: (idx: number | null) => void;
  onDecaler: (mois: number) => void;
  onRecentrer: () => void;
}) {
  const { dossier, evaluation: R, fenetre, courant, nomsMois } = props;
  const profil = dossier.profil;
  const aPeriodes = Array.isArray(profil.situationPeriodes) && profil.situationPeriodes.length > 0;
  const mensualites = pensionDOrigineSalariee(profil);

  // Sums per month over the journal and the simulated entries, once per data change.
  const sommes = useMemo(() => {
    const m = new Map<number, SommesMois>();
    const anNow = Math.floor(courant / 12);
    for (const e of [...dossier.journal, ...ecrituresHypothetiques(props.simulation)]) {
      const mois = Number(e?.mois);
      if (!Number.isInteger(mois)) continue;
      const idx = (e.annee == null ? anNow : Number(e.annee)) * 12 + mois;
      const s = m.get(idx) ?? { brut: 0, net: 0, aNet: false };
      const b = brutEcriture(e);
      s.brut += Number.isFinite(b) ? b : 0;
      s.net += recuEcriture(e);
      if (parseNombre(netEcriture(e)) > 0) s.aNet = true;
      m.set(idx, s);
    }
    return m;
  }, [dossier.journal, props.simulation, courant]);

  const categories = useMemo(() => {
    if (!aPeriodes) return [];
    const c: (string | undefined)[] = [];
    for (let i = fenetre.debut; i <= fenetre.fin; i++) c.push(categorieDuMois(profil, Math.floor(i / 12), i % 12));
    return c;
  }, [aPeriodes, profil, fenetre.debut, fenetre.fin]);

  const donnees: DonneesCourbe = useMemo(
    () => ({
      evaluation: R, fenetre, courant, categories, sommes, simulation: props.simulation.length > 0, nomsMois, mensualites,
    }),
    [R, fenetre, courant, categories, sommes, props.simulation.length, nomsMois, mensualites],
  );

  const point = R.courbe.find((p) => p.finIdx === R.finIdx) ?? R.courbe.find((p) => p.finIdx === courant);
  const total = point ? point.total : R.total;
  const seuilPoint = point && point.seuilAn > 0 ? point.seuilAn : R.seuil;
  const pctPoint = point ? point.pct : R.pct;
  const couleur = couleurStatut(R.statut);
  const sommet = R.seuil > 0 ? pic(R.courbe, courant) : null;

  return (
    <section className="carte-verre syn-carte syn-bord-bleu" aria-label={t('syn2.modeGlissant')}>
      <div className="syn-titre">
        <h3>{t('glis.titre')}<Pilule2>{t('glis.ref', { mois: `${nomsMois[courant % 12]} ${Math.floor(courant / 12)}` })}</Pilule2></h3>
        <b style={{ color: couleur }}>
          {R.parPeriode ? t('dash.plafondVariable') : R.seuil > 0 ? `${t(`lbl.${R.statut}`)} · ${Math.round(pctPoint)}%` : t('dash.plafondNonSaisi')}
        </b>
      </div>
      <p className="syn-glis-tete">
        {t('glis.cumulDouze')} <b className="chiffres">{formatArgent(total)}</b>{seuilPoint > 0 ? ` / ${formatArgent(seuilPoint)}` : ''}.
      </p>
      <p className="indice">{t('glis.glissezGraphique')}</p>
      <div className="syn-graphe-outils">
        <button type="button" className="bouton" title={t('glis.recentrerTip')} onClick={props.onRecentrer}>{t('glis.recentrer')}</button>
      </div>
      <CourbeGlissante donnees={donnees} survol={props.survol} onSurvol={props.onSurvol} onDecaler={props.onDecaler} />
      {sommet && (
        sommet.pct > 100 ? (
          <p className="syn-pic rouge">⚠️ {t('glis.depasseVers', { x: libelleMoisCourt(sommet.finIdx, nomsMois), pct: Math.round(sommet.pct) })}</p>
        ) : (
          <p className="syn-pic">{t('glis.picProjete', { x: libelleMoisCourt(sommet.finIdx, nomsMois), pct: Math.round(sommet.pct) })}</p>
        )
      )}
      {R.parPeriode && (
        <TableauPeriodes lignes={R.periodes.map((p) => ({ ...p, label: `${libelleMoisCourt(p.debutIdx, nomsMois)} → ${libelleMoisCourt(p.finIdx, nomsMois)}` }))} />
      )}
      <Simulation dossier={dossier} courant={courant} nomsMois={nomsMois} lignes={props.simulation} setLignes={props.setSimulation} />
    </section>
  );
}

function Pilule2(props: { children: string }) {
  return <span className="syn-ref">{props.children}</span>;
}

/** "Simuler un revenu à venir": lines that enter the rolling evaluation only, never stored. */
function Simulation(props: {
  dossier: Dossier;
  courant: number;
  nomsMois: readonly string[];
  lignes: LigneSimulation[];
  setLignes: (f: (l: LigneSimulation[]) => LigneSimulation[]) => void;
}) {
  const profil = props.dossier.profil;
  const activites = activitesDuProfil(profil);
  const sources = sourcesSimulation(props.dossier);
  const [offset, setOffset] = useState(0);
  const [type, setType] = useState(sources[0] ?? 'salaire');
  const [choixActivite, setChoixActivite] = useState(0);
  const [regime, setRegime] = useState(REGIMES[1].cle);
  const [autreLabel, setAutreLabel] = useState('');
  const [autreCompte, setAutreCompte] = useState(true);
  const [montant, setMontant] = useState('');
  const n = parseNombre(montant);
  const ajouter = () => {
    if (!(n > 0)) return;
    const l: LigneSimulation = { offset, montant: n, type };
    if (type === 'activite') {
      const a = activites[choixActivite];
      l.regime = a ? a.regime || REGIMES[1].cle : regime;
      if (a) {
        l.alias = a.alias;
        l.couleur = a.couleur;
      }
    }
    if (type === 'autre') {
      l.autreCompte = autreCompte;
      l.autreLabel = autreLabel.trim();
    }
    props.setLignes((x) => [...x, l]);
    setMontant('');
  };
  const nomLigne = (l: LigneSimulation) =>
    l.type === 'activite' && l.alias ? l.alias : l.type === 'autre' ? (l.autreLabel || t('glis.autreDots')) : SOURCES_PAR_CLE[l.type] ? libelleSource(l.type) : l.type;
  return (
    <div className="syn-simulation">
      <h4>{t('glis.simulerRevenu')}</h4>
      <div className="syn-sim-ligne">
        <select aria-label={t('glis.moisAria')} value={offset} onChange={(e) => setOffset(Number(e.target.value))}>
          <option value={0}>{t('glis.ceMoisCi')}</option>
          {Array.from({ length: 12 }, (_, i) => <option key={i + 1} value={i + 1}>{t('glis.dansMois', { m: i + 1 })}</option>)}
        </select>
        <select aria-label={t('glis.sourceAria')} value={type} onChange={(e) => setType(e.target.value)}>
          {sources.map((s) => <option key={s} value={s}>{libelleSource(s)}</option>)}
          <option value="autre">{t('glis.autreDots')}</option>
        </select>
        {type === 'activite' && (
          activites.length > 0 ? (
            <select aria-label={t('glis.activiteAria')} value={choixActivite} onChange={(e) => setChoixActivite(Number(e.target.value))}>
              {activites.map((a, i) => (
                <option key={i} value={i}>{`${a.alias || t('glis.activiteMot')} — ${t('glis.abattement')} ${pourcentageAbattement(a.regime || REGIMES[1].cle)} %`}</option>
              ))}
            </select>
          ) : (
            <select aria-label={t('glis.activiteAria')} value={regime} onChange={(e) => setRegime(e.target.value)}>
              {REGIMES.map((r) => <option key={r.cle} value={r.cle}>{`${nomRegime(r.cle)} — ${t('glis.abattement')} ${pourcentageAbattement(r.cle)} %`}</option>)}
            </select>
          )
        )}
        {type === 'autre' && (
          <>
            <input aria-label={t('sai.fldNomRevenu')} placeholder={t('sai.fldNomRevenu')} value={autreLabel} onChange={(e) => setAutreLabel(e.target.value)} />
            <label className="syn-coche"><input type="checkbox" checked={autreCompte} onChange={(e) => setAutreCompte(e.target.checked)} /> {t('glis.compteCPAM')}</label>
          </>
        )}
        <span>{t('glis.jeGagne')}</span>
        <input className="syn-sim-montant" inputMode="decimal" aria-label={t('glis.montantAria')} placeholder={t('glis.phMontant')} value={montant}
          onChange={(e) => setMontant(e.target.value)} onKeyDown={(e) => { if (e.key === 'Enter') ajouter(); }} />
        <span>{t('glis.euroBrut')}</span>
        <button type="button" className="bouton bouton-primaire" disabled={!(n > 0)} onClick={ajouter}>{t('glis.ajouter')}</button>
      </div>
      {props.lignes.length > 0 && (
        <div className="syn-sim-puces">
          {props.lignes.map((l, i) => (
            <span key={i} className="syn-sim-puce">
              {`+${formatArgent(l.montant)} · ${nomLigne(l)} → ${libelleMoisCourt(props.courant + l.offset, props.nomsMois)}`}
              <button type="button" aria-label={t('glis.retirerLigne')} title={t('glis.retirerLigne')} onClick={() => props.setLignes((x) => x.filter((_, j) => j !== i))}>×</button>
            </span>
          ))}
          <button type="button" className="bouton-lien" onClick={() => props.setLignes(() => [])}>{t('glis.toutEffacer')}</button>
        </div>
      )}
      <p className={props.lignes.length > 0 ? 'syn-sim-active' : 'indice'}>{props.lignes.length > 0 ? t('glis.simActive') : t('glis.testezEffet')}</p>
    </div>
  );
}
