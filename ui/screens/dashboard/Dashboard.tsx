import { useMemo, useState } from 'react';
import {
  couleurStatut, etatCourant, evaluerAnnee, evaluerGlissant, formatArgent, parseNombre, texteNombreFr,
  type EvaluationAnnee, type EvaluationGlissante,
} from '../../model';
import { nomsDesMois, t, tn, useLangue } from '../../i18n';
import type { ProprietesOnglet } from '../common/onglet';
import { Jauge } from '../../charts/Jauge';
import { Pilule, PiluleStatut } from '../common/Pilule';
import { bilanDuMois } from '../common/bilanMois';
import { aUneSaisie, anneeLaPlusRecente, anneesDuJournal, construireAlertes } from './alertes';
import { projection, projectionVisible } from './projection';
import { CarteMensualites } from './CarteMensualites';
import './dashboard.css';

type Periode = 'annuel' | 'glissant';

/** Figures the gauge card needs from either evaluation. */
function chiffresJauge(e: EvaluationAnnee | EvaluationGlissante) {
  const total = 'totalCompte' in e ? e.totalCompte : e.total;
  return { total, seuil: e.seuil, pct: e.pct, statut: e.statut, parPeriode: e.parPeriode, depassement: e.depassement, reduction: e.reduction };
}

/** "Tableau de bord": where the person stands against the ceiling. Its state resets each time the tab is shown. */
export function Dashboard({ dossier, operations, vue }: ProprietesOnglet) {
  useLangue();
  const maintenant = new Date();
  const anNow = maintenant.getFullYear();
  const moisNow = maintenant.getMonth();
  const [periode, setPeriode] = useState<Periode>('annuel');
  const [annee, setAnnee] = useState(() => anneeLaPlusRecente(dossier, anNow));
  const { journal, profil } = dossier;
  const S = useMemo(() => etatCourant(journal, profil), [journal, profil]);
  const Y = useMemo(() => evaluerAnnee(journal, profil, annee), [journal, profil, annee]);
  const R = useMemo(() => evaluerGlissant(journal, profil), [journal, profil]);
  const nomMois = nomsDesMois()[moisNow];
  const E = chiffresJauge(periode === 'annuel' ? Y : R);
  const F = periode === 'annuel' ? Y : S;
  const alertes = construireAlertes(dossier, S, nomMois, maintenant).filter((a) => a.id !== 'mois');
  const saisieFaite = aUneSaisie(dossier, anNow, moisNow, anNow);
  const annees = anneesDuJournal(dossier, anNow);
  const anneePlafond = parseNombre(profil.annee);
  const plafondPerime = Boolean(profil.smc) && anneePlafond > 0 && anneePlafond < anNow;
  const couleur = couleurStatut(E.statut);
  const budget = bilanDuMois(dossier, anNow, moisNow, maintenant);
  const aller = operations.changerOnglet;

  const montrerProjection = projectionVisible(periode === 'annuel', annee, anNow, Y, S);
  const { moyenne, marge, moisRestants } = projection(S, Y);
  const couleurProj = couleurStatut(S.statutProj);

  return (
    <div className="tdb">
      {plafondPerime && (
        <div className="tdb-avis ambre" role="note">
          <span aria-hidden="true">📅</span>
          <span>{t('dash2.plafondPerime', { an: anneePlafond, anNow })}</span>
        </div>
      )}
      {profil.smcEstime && Boolean(profil.smc) && (
        <div className="tdb-avis bleu" role="note">
          <Pilule couleur="#2563eb">{t('dash2.estimeBadge')}</Pilule>
          <span>{t('dash2.plafondEstimation')}</span>
        </div>
      )}

      <div className="tdb-grille">
        <section className="carte-verre tdb-carte" aria-label={t('dash.smcTitre')}>
          <div className="tdb-titre">
            <div>
              <h2>
                {t('dash.smcTitre')}
                <span className="tdb-info" title={t('tip.smc')} aria-label={t('tip.smc')}>i</span>
              </h2>
              <div className="tdb-sous">
                {periode === 'annuel'
                  ? t('dash.sousAnnee', { an: annee })
                  : t('dash.sousGlissant', { mois: `${nomMois} ${anNow}` })}
              </div>
            </div>
            <div style={{ display: 'flex', gap: 8, alignItems: 'center' }}>
              {periode === 'annuel' && annees.length > 1 && (
                <select className="champ-select" aria-label={t('dash.anneeAria')} value={annee} onChange={(e) => setAnnee(Number(e.target.value))}>
                  {annees.map((a) => <option key={a} value={a}>{a}</option>)}
                </select>
              )}
              <div className="tdb-bascule" role="group" aria-label={t('dash.periodeAria')}>
                <button aria-pressed={periode === 'annuel'} onClick={() => setPeriode('annuel')}>{t('dash.annee')}</button>
                <button aria-pressed={periode === 'glissant'} onClick={() => setPeriode('glissant')}>{t('dash.m12')}</button>
              </div>
            </div>
          </div>
          {E.parPeriode ? (
            <>
              <div style={{ marginTop: 8 }}>
                <Pilule couleur="#6366f1" titre={t('tip.periode')}>{t('dash.plafondVariable')}</Pilule>
              </div>
              <Jauge pct={Number.isFinite(E.pct) ? E.pct : undefined} couleur={couleur} label={t(`lbl.${E.statut}`)} depassement={E.depassement} />
              <p className="tdb-centre">{t('dash.plafondVarNote')}</p>
            </>
          ) : (
            <>
              {!(E.seuil > 0) && (
                <div style={{ marginTop: 8 }}>
                  <Pilule couleur={couleur}>{t('dash.plafondNonSaisi')}</Pilule>
                </div>
              )}
              <Jauge
                utilise={E.total}
                plafond={E.seuil}
                couleur={couleur}
                label={E.seuil > 0 ? t(`lbl.${E.statut}`) : undefined}
                depassement={E.depassement}
              />
              <p className="tdb-centre">{t('dash.plafond')} <b className="chiffres">{formatArgent(E.seuil)}</b></p>
            </>
          )}
        </section>

        <div className="tdb-colonne">
          {alertes.length > 0 && (
            <section className="carte-verre tdb-carte" aria-label={t('dash.aSurveiller')}>
              <h2 style={{ margin: 0, fontSize: 16 }}>{t('dash.aSurveiller')}</h2>
              {alertes.map((a) => (
                <button key={a.id} className={`tdb-alerte ${a.niveau}`} onClick={() => aller(a.onglet)}>
                  <span>{t(a.cle, a.valeurs)}</span>
                  <span aria-hidden="true">›</span>
                </button>
              ))}
            </section>
          )}
          <section className="carte-verre tdb-carte">
            <p style={{ margin: '0 0 10px' }}>
              {t('dash.saisieDe', { mois: nomMois })}
              {' : '}
              {saisieFaite ? <span className="tdb-faite">{t('dash.faite')}</span> : <span className="tdb-rien">{t('dash.rienSaisi')}</span>}
            </p>
            <button className="bouton bouton-primaire" onClick={() => aller('saisie')}>{t('dash.saisirPaiement')}</button>
          </section>
          {!E.parPeriode && E.statut === 'depassement' && (
            <div className="tdb-avis ambre" role="alert">
              <span aria-hidden="true">⚠️</span>
              <span>{t('dash2.depassementRealise', { dep: formatArgent(E.depassement), red: formatArgent(E.reduction) })}</span>
            </div>
          )}
          {montrerProjection && (
            <section className="carte-verre tdb-carte" aria-label={t('dash.projTitre')}>
              <h2 style={{ margin: 0, fontSize: 16 }}>{t('dash.projTitre')}</h2>
              <div className="tdb-sous">{tn(S.premiersMois ? 'dash2.projRythme' : 'dash2.projRythmeSaisis', S.moisRythme)}</div>
              <div style={{ display: 'flex', alignItems: 'baseline', gap: 10, flexWrap: 'wrap', marginTop: 6 }}>
                <span className="tdb-gros chiffres" style={{ color: couleurProj }}>{formatArgent(S.projete)}</span>
                <span className="tdb-sous">{t('dash2.soitPctPlafond', { pct: Math.round(S.pctProj) })}</span>
                <PiluleStatut statut={S.statutProj} projete />
              </div>
              <div className="tdb-barre"><div style={{ width: `${Math.min(100, S.pctProj)}%`, background: couleurProj }} /></div>
              {moyenne > 0 && S.depProjete === 0 && (
                <p className="tdb-sous" style={{ margin: 0 }}>
                  {t('dash2.margeRythme', { avg: formatArgent(moyenne), marge: formatArgent(marge), n: moisRestants })}
                </p>
              )}
              {S.depProjete > 0 && (
                <div className="tdb-risque">
                  <b>{t('dash2.risqueDepassement')}</b>
                  <div>{t('dash2.projDepassement', { dep: formatArgent(S.depProjete), red: formatArgent(S.reduction) })}</div>
                </div>
              )}
            </section>
          )}
        </div>
      </div>

      <CarteMensualites journal={journal} profil={profil} maintenant={maintenant} centimes={vue.centimes} />

      <div className="tdb-kpis">
        <div className="carte-verre tdb-kpi">
          <span>{t('dash.kpiPrisL')}</span>
          <b className="chiffres" style={{ color: '#2E5FC4' }}>{formatArgent(F.totalCompte)}</b>
          <small>{t('dash.kpiPrisS')}</small>
        </div>
        <div className="carte-verre tdb-kpi">
          <span>{t('dash.kpiNetL')}</span>
          <b className="chiffres" style={{ color: '#7c3aed' }}>{formatArgent(F.totalPoche)}</b>
          <small>{t('dash.kpiNetS')}</small>
        </div>
        <div className="carte-verre tdb-kpi">
          <span>{t('dash.kpiMargeL')}</span>
          <b className="chiffres" style={{ color: '#059669' }}>
            {F.seuil > 0 ? formatArgent(Math.max(0, F.seuil - F.totalCompte)) : '—'}
          </b>
          <small>{t('dash.kpiMargeS')}</small>
        </div>
      </div>

      <button className="carte-verre tdb-budget" onClick={() => aller('net')}>
        <span>
          <b>{t('dash.ravTitre')}</b> <span className="tdb-sous">({nomMois})</span>
          <br />
          <span className="tdb-sous">{t('dash.ravLigne', { jour: formatArgent(budget.parJour) })}</span>
          {budget.tailleFoyer > 1 && (
            <>
              <br />
              <span className="tdb-sous">
                {t('dash.ravPersonne', { montant: '\u0000', n: texteNombreFr(String(budget.tailleFoyer)), jour: formatArgent(budget.parJourParPersonne) })
                  .split('\u0000')
                  .map((morceau, i) => (i === 0 ? morceau : [
                    <b key={i} style={{ color: budget.resteAVivre < 0 ? '#dc2626' : undefined }}>{formatArgent(budget.resteAVivre / budget.tailleFoyer)}</b>,
                    morceau,
                  ]))}
              </span>
            </>
          )}
        </span>
        <span className="montant chiffres" style={{ color: budget.resteAVivre < 0 ? '#dc2626' : '#059669' }}>
          {formatArgent(budget.resteAVivre)}
        </span>
      </button>
    </div>
  );
}
