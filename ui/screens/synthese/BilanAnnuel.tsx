import { Fragment, useMemo, useState } from 'react';
import {
  brutEcriture, categorieDuMois, nomAffiche, couleurStatut, evaluerAnnee, evaluerEcriture, formatArgent, horsInvalidite,
  pensionAttendue, statutDe,
} from '../../model';
import { enFrancais, nomsDesMois, t } from '../../i18n';
import type { ProprietesOnglet } from '../common/onglet';
import { Pilule, PiluleStatut, TagHorsInvalidite } from '../common/Pilule';
import { EnteteImpression, PiedImpression, imprimerRegion } from '../../printing';
import { ReglagesAffichage } from '../common/ReglagesAffichage';
import { libelleEcriture, libelleSource } from '../common/libelles';
import { infobulleHors } from '../common/journal';
import { anneesProposees } from '../../charts/fenetre';
import { TableauPeriodes } from './TableauPeriodes';

/** The annual summary: totals, per source, expected pension and the month-by-month table. Printable as a whole. */
export function BilanAnnuel({ dossier, vue }: Pick<ProprietesOnglet, 'dossier' | 'vue'>) {
  const anNow = new Date().getFullYear();
  const { journal, profil } = dossier;
  const annee = vue.annee;
  const Y = useMemo(() => evaluerAnnee(journal, profil, annee), [journal, profil, annee]);
  const pension = pensionAttendue(profil, annee);
  const [ouvert, setOuvert] = useState<number | null>(null);
  const noms = nomsDesMois();
  const couleur = couleurStatut(Y.statut);
  const sources = Object.entries(Y.parSource).sort((a, b) => b[1].poche - a[1].poche);
  const duMois = (m: number) => journal.filter((e) => e && Number(e.mois) === m && (e.annee == null ? anNow : Number(e.annee)) === annee);
  const textesHors = {
    debut: (x: string) => t('sai.horsTipDebut', { debut: x }),
    fin: (x: string) => t('sai.horsTipFin', { fin: x }),
    aujourdhui: t('sai.horsTipAujourdhui'),
    sansDebut: t('sai.horsTipSansDebut'),
    suite: t('sai.horsTipSuite'),
  };
  const labelPeriode = (d: number, f: number) => `${noms[d]} → ${noms[f]} · ${categorieDuMois(profil, annee, d) ?? ''}`;

  return (
    <div className="syn-bilan zone-imprimable">
      <EnteteImpression ligne={t('impr.bilanLigne', { nom: nomAffiche(profil, t('accueil.sansNom')), annee })} />
      <section className="carte-verre syn-carte syn-bord-ambre">
        <div className="syn-titre">
          <h3>{t('syn.bilanAnnee')}</h3>
          <span className="pas-imprime syn-outils">
            <button type="button" className="bouton" title={t('syn.imprimerTip')} onClick={() => void imprimerRegion(enFrancais('impr.bilanTitre'))}>
              {t('syn.imprimerPDF')}
            </button>
            <select aria-label={t('syn.anneeBilanAria')} value={annee} onChange={(e) => vue.setAnnee(Number(e.target.value))}>
              {anneesProposees(journal, annee, anNow).map((a) => <option key={a} value={a}>{a}</option>)}
            </select>
          </span>
        </div>
        <div className="syn-ligne-pct">
          <b>{t('syn.prisCompteAnnee')}</b>
          <span style={{ color: couleur, fontWeight: 700 }}>
            {Y.parPeriode ? (
              <span title={t('tip.periode')}>{t('dash.plafondVariable')}</span>
            ) : Y.seuil > 0 ? `${Math.round(Y.pct)}% ${t('syn.duPlafond')}` : t('dash.plafondNonSaisi')}
          </span>
        </div>
        <div className="syn-barre"><div style={{ width: `${Math.min(100, Y.pct)}%`, background: couleur }} /></div>
        <div className="syn-totaux">
          <span>{t('syn.totalCompte')} <b className="chiffres">{formatArgent(Y.totalCompte)}</b></span>
          <span>{t('syn.netPoche')} <b className="chiffres">{formatArgent(Y.totalPoche)}</b></span>
        </div>
        {Y.parPeriode && (
          <TableauPeriodes lignes={Y.periodes.map((p) => ({ ...p, label: labelPeriode(p.moisDebut, p.moisFin) }))} />
        )}
      </section>

      <section className="carte-verre syn-carte">
        {sources.length === 0 ? (
          <p className="indice">{t('syn.aucunPaiementAnnee', { annee })}</p>
        ) : (
          <table className="syn-table">
            <thead><tr><th>{t('syn.thSource')}</th><th className="nombre">{t('syn.thCompte')}</th><th className="nombre">{t('syn.thPoche')}</th></tr></thead>
            <tbody>
              {sources.map(([cle, s]) => (
                <tr key={cle}>
                  <td>{cle === 'autre' ? s.label : libelleSource(cle)}</td>
                  <td className="nombre chiffres">{s.compte > 0 ? formatArgent(s.compte) : '—'}</td>
                  <td className="nombre chiffres">{formatArgent(s.poche)}</td>
                </tr>
              ))}
            </tbody>
          </table>
        )}
        <p className="indice">{t('syn.verifOrganismes')}</p>
      </section>

      {pension.annuel > 0 && (
        <section className="carte-verre syn-carte">
          <div className="syn-ligne-pct">
            <b>{t('syn.pensionAttendue', { annee })} <span className="syn-info" title={t('syn.pensionAttendueTip')}>i</span></b>
            <b className="chiffres">≈ {formatArgent(pension.mensActuel ?? Math.round(pension.annuel / 12))} {t('syn.parMois')}</b>
          </div>
          <p className="indice">
            {t('syn.soitDebut')}{formatArgent(pension.annuel)}{t('syn.soitSurAnnee')}
            {pension.multiCat ? t('syn.catVariable') : ''}{t('syn.comparerPension', { annee })}
          </p>
        </section>
      )}

      <section className="carte-verre syn-carte">
        <div className="syn-titre pas-imprime"><span /><ReglagesAffichage centimes={vue.centimes} setCentimes={vue.setCentimes} /></div>
        {profil.cat && profil.cat !== 'CAT 1' && <p className="syn-info-carte">{t('syn.catIdentique', { cat: String(profil.cat) })}</p>}
        {Y.parPeriode && <p className="syn-info-carte">{t('syn.plafondVariableAnnee')}</p>}
        <table className="syn-table syn-mois">
          <thead>
            <tr>
              <th aria-label={t('syn.ouvrirMois')} />
              <th>{t('syn.thMois')}</th><th className="nombre">{t('syn.thNetPercu')}</th><th className="nombre">{t('syn.thPrisCompte')}</th>
              <th className="nombre">{t('syn.thCumul')}</th><th className="nombre">{t('syn.thPctSMC')}</th><th>{t('syn.thStatut')}</th>
            </tr>
          </thead>
          <tbody>
            {Y.rows.map((r) => {
              const hors = horsInvalidite(profil, annee, r.mois);
              const ecritures = duMois(r.mois);
              const vide = r.compte === 0 && r.poche === 0;
              const pct = Y.seuil > 0 ? (r.cumul / Y.seuil) * 100 : 0;
              const statut = statutDe(pct);
              return (
                <Fragment key={r.mois}>
                  <tr className={vide ? 'syn-vide' : ''}>
                    <td>
                      {ecritures.length > 0 && (
                        <button type="button" className="syn-ouvrir pas-imprime" aria-expanded={ouvert === r.mois} aria-label={`${t('syn.ouvrirMois')} ${noms[r.mois]}`}
                          onClick={() => setOuvert(ouvert === r.mois ? null : r.mois)}>
                          {ouvert === r.mois ? '▾' : '▸'}
                        </button>
                      )}
                    </td>
                    <td>{noms[r.mois]}</td>
                    <td className="nombre chiffres">{r.poche ? formatArgent(r.poche, vue.centimes) : '—'}</td>
                    <td className="nombre chiffres">{hors ? <TagHorsInvalidite /> : formatArgent(r.compte, vue.centimes)}</td>
                    <td className="nombre chiffres">{r.cumul ? formatArgent(r.cumul, vue.centimes) : '—'}</td>
                    <td className="nombre chiffres">{Y.parPeriode || hors || r.cumul === 0 ? '—' : `${Math.round(pct)}%`}</td>
                    <td>
                      {hors ? <span style={{ color: '#9ca3af', fontWeight: 600 }}>{t('syn.horsCumul')}</span>
                        : Y.parPeriode ? <Pilule couleur="#6366f1" titre={t('tip.periode')}>{t('syn.parPeriode')}</Pilule>
                          : r.compte > 0 ? <PiluleStatut statut={statut} /> : null}
                    </td>
                  </tr>
                  {ouvert === r.mois && ecritures.map((e, i) => {
                    const ev = evaluerEcriture(e, profil);
                    return (
                      <tr key={`${r.mois}-${i}`} className="syn-detail">
                        <td />
                        <td colSpan={2}>
                          {ev.icon} {libelleEcriture(e)}
                          {e.activite && <> <span className="syn-point" style={{ background: e.couleur || '#0071e3' }} /> {e.activite}</>}
                        </td>
                        <td className="nombre chiffres">{formatArgent(brutEcriture(e), vue.centimes)}</td>
                        <td colSpan={3}>
                          {ev.horsInvalidite ? (
                            <span title={infobulleHors(ev.horsPeriode, noms, textesHors)}>{t('syn.moisHorsNonCompte')}</span>
                          ) : ev.compte ? (
                            <span className="syn-vert">{formatArgent(ev.comptePourCPAM, vue.centimes)} {t('syn.prisCompteCPAM')}</span>
                          ) : (
                            <span className="indice">{t('syn.nonPrisCompte')}</span>
                          )}
                        </td>
                      </tr>
                    );
                  })}
                </Fragment>
              );
            })}
          </tbody>
        </table>
      </section>
      <PiedImpression />
    </div>
  );
}
