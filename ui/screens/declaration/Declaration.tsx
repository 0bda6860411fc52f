import { useEffect, useState } from 'react';
import { brutEcriture, formatArgent, SOURCES_PAR_CLE, type Ecriture } from '../../model';
import { enFrancais, nomsDesMois, t, useLangue } from '../../i18n';
import type { ProprietesOnglet } from '../common/onglet';
import { libelleEcriture, libelleSource } from '../common/libelles';
import { ReglagesAffichage } from '../common/ReglagesAffichage';
import {
  aUneRente, anneesSelecteur, choisirMois, ecrituresDeclarables, moisDeLaPeriode, periodeParDefaut, sourcesPresentes,
  type MoisAnnee,
} from './declaration';
import { EnteteImpression, PiedImpression, imprimerRegion } from '../../printing';
import './declaration.css';

export const LIEN_AMELI = 'https://www.ameli.fr/assure/droits-demarches/invalidite-handicap/invalidite/declaration-trimestrielle-ressources';
export const LIEN_REGLE = 'https://www.service-public.fr/particuliers/vosdroits/F672';

function SelecteurMois(props: { valeur: MoisAnnee | null; onChange: (v: MoisAnnee | null) => void; etiquette: string }) {
  const mois = nomsDesMois();
  return (
    <span className="decl-selecteur" role="group" aria-label={props.etiquette}>
      <select aria-label={`${props.etiquette} — ${t('communs.mois')}`} value={props.valeur?.mois ?? ''}
        onChange={(e) => props.onChange(choisirMois(props.valeur, 'mois', e.target.value))}>
        <option value="">{t('communs.mois')}</option>
        {mois.map((m, i) => <option key={i} value={i}>{m}</option>)}
      </select>
      <select aria-label={`${props.etiquette} — ${t('communs.annee')}`} value={props.valeur?.annee ?? ''}
        onChange={(e) => props.onChange(choisirMois(props.valeur, 'annee', e.target.value))}>
        <option value="">{t('communs.annee')}</option>
        {anneesSelecteur().map((a) => <option key={a} value={a}>{a}</option>)}
      </select>
    </span>
  );
}

function libelleLigne(e: Ecriture): string {
  return e.activite ? `${libelleEcriture(e)} · ${e.activite}` : libelleEcriture(e);
}

type Reponse = 'oui' | 'non' | null;

/** "Préparer ma déclaration": the amounts to copy, month by month, into the resources declaration. */
export function Declaration({ dossier, operations, vue }: ProprietesOnglet) {
  useLangue();
  const anNow = new Date().getFullYear();
  // The months the calendar asked for, else those of the next declaration at the person's rhythm.
  const [[debut, fin], setPeriode] = useState<[MoisAnnee | null, MoisAnnee | null]>(() =>
    vue.periodeDeclaration ? [vue.periodeDeclaration.debut, vue.periodeDeclaration.fin] : periodeParDefaut(dossier));
  const oublierDemande = vue.setPeriodeDeclaration;
  // Asked once: coming back to the tab later opens on the default period again.
  useEffect(() => oublierDemande?.(null), [oublierDemande]);
  const [decochees, setDecochees] = useState<Set<string>>(new Set());
  const [reportees, setReportees] = useState<Set<Ecriture>>(new Set());
  const [cotis, setCotis] = useState<Reponse>(null);
  const [asi, setAsi] = useState<Reponse>(null);
  const [casOuvert, setCasOuvert] = useState(false);
  const [casOuvertUneFois, setCasOuvertUneFois] = useState(false);
  const noms = nomsDesMois();
  const periode = moisDeLaPeriode(debut, fin);
  const parMois = periode ? ecrituresDeclarables(dossier.journal, periode, anNow) : [];
  const presentes = sourcesPresentes(parMois);
  const lignes = parMois.map((l) => l.filter((e) => !decochees.has(String(e.sourceKey))));
  const toutes = lignes.flat();
  const total = toutes.reduce((s, e) => s + (Number.isFinite(brutEcriture(e)) ? brutEcriture(e) : 0), 0);
  const nbReportees = toutes.filter((e) => reportees.has(e)).length;
  const rente = periode ? aUneRente(dossier.journal, periode, anNow) : false;

  // The special case opens by itself once, the first time the period holds a provident annuity
  // (set while drawing, so the opened card shows in the same drawing).
  if (rente && !casOuvertUneFois) {
    setCasOuvert(true);
    setCasOuvertUneFois(true);
  }

  const basculer = <T,>(ens: Set<T>, x: T) => {
    const n = new Set(ens);
    if (n.has(x)) n.delete(x);
    else n.add(x);
    return n;
  };
  const boutonReponse = (valeur: Reponse, actuelle: Reponse, set: (r: Reponse) => void) => (
    <button type="button" className="decl-reponse" aria-pressed={actuelle === valeur} onClick={() => set(actuelle === valeur ? null : valeur)}>
      {valeur === 'oui' ? t('decl.oui') : t('decl.non')}
    </button>
  );

  return (
    <div className="decl zone-imprimable carte-verre">
      <EnteteImpression ligne={t('impr.declLigne')} />
      <div className="decl-periode pas-imprime">
        <span>{t('decl.cpamDemande')}</span>
        <SelecteurMois etiquette={t('decl.du')} valeur={debut} onChange={(v) => setPeriode([v, fin])} />
        <span>→</span>
        <SelecteurMois etiquette={t('decl.au')} valeur={fin} onChange={(v) => setPeriode([debut, v])} />
        <span className="indice">{t('decl.periodeNote')}</span>
        <ReglagesAffichage centimes={vue.centimes} setCentimes={vue.setCentimes} />
      </div>

      {!periode ? (
        <p className="decl-invalide">{t('decl.periodeInvalide')}</p>
      ) : (
        <>
          {presentes.length > 0 && (
            <div className="decl-sources pas-imprime">
              <p className="indice">{t('decl.payeurs1')} <b>{t('decl.payeursCoche')}</b> {t('decl.payeurs2')}</p>
              {presentes.map((s) => (
                <button key={s} type="button" className="decl-source" aria-pressed={!decochees.has(s)} onClick={() => setDecochees(basculer(decochees, s))}>
                  {decochees.has(s) ? '☐' : '☑'} {SOURCES_PAR_CLE[s]?.icon} {libelleSource(s)}
                </button>
              ))}
            </div>
          )}
          {periode.map((m, i) => {
            const l = lignes[i];
            const sousTotal = l.reduce((s, e) => s + (Number.isFinite(brutEcriture(e)) ? brutEcriture(e) : 0), 0);
            return (
              <section key={`${m.annee}-${m.mois}`} className="decl-mois" aria-label={`${noms[m.mois]} ${m.annee}`}>
                <h3>{noms[m.mois]} {m.annee} <small>{t('decl.ligneCount', { n: l.length })}</small></h3>
                {l.length === 0 ? (
                  <p className="indice">{t('decl.aucunRevenuMois')}</p>
                ) : (
                  <>
                    {l.map((e, j) => (
                      <div key={j} className={`decl-ligne${reportees.has(e) ? ' reportee' : ''}`}>
                        <label>
                          <input type="checkbox" className="pas-imprime" aria-label={t('decl.ariaMarquer')} checked={reportees.has(e)}
                            onChange={() => setReportees(basculer(reportees, e))} />
                          <span className="decl-libelle">{libelleLigne(e)}</span>
                        </label>
                        <span className="chiffres">{formatArgent(brutEcriture(e), vue.centimes)}</span>
                      </div>
                    ))}
                    <div className="decl-sous-total">{t('decl.sousTotal')} <b className="chiffres">{formatArgent(sousTotal, vue.centimes)}</b></div>
                  </>
                )}
              </section>
            );
          })}
          {toutes.length === 0 && (
            <p className="decl-manque pas-imprime">
              {t('decl.manqueQ')}{' '}
              <button type="button" className="bouton" onClick={() => operations.changerOnglet('saisie')}>{t('decl.manqueBtn')}</button>
            </p>
          )}
        </>
      )}

      <section className="decl-cas">
        <button type="button" className="decl-cas-entete" aria-expanded={casOuvert} onClick={() => setCasOuvert(!casOuvert)}>
          <span aria-hidden="true">{casOuvert ? '▾' : '▸'}</span> {t('decl.casParticulier')}
        </button>
        {casOuvert && (
          <div className="decl-cas-corps">
            <p>{t('decl.qCotis')} {boutonReponse('oui', cotis, setCotis)} {boutonReponse('non', cotis, setCotis)}</p>
            <p>{t('decl.qAsi')} {boutonReponse('oui', asi, setAsi)} {boutonReponse('non', asi, setAsi)}</p>
            {(cotis !== null || asi !== null) && (
              <p className="decl-reponse-texte">
                {cotis === 'oui' || asi === 'oui' ? (
                  <>{t('decl.prevOui1')} <b>{t('decl.prevOuiBold')}</b> {t('decl.prevOui2')} <b>{t('decl.caisseFoi')}</b></>
                ) : (
                  <>{t('decl.prevNon1')} <b>{t('decl.prevNonBold')}</b> {t('decl.prevNon2')} <b>{t('decl.caisseFoi')}</b></>
                )}{' '}
                <a href={LIEN_REGLE} target="_blank" rel="noreferrer">{t('decl.regleOfficielle')}</a>
              </p>
            )}
            <p className="indice">{t('decl.confondre1')} <b>IJ</b> {t('decl.confondre2')}</p>
          </div>
        )}
      </section>

      <section className="decl-total">
        <div>
          <b>{t('decl.totalPrepare')}</b>
          <div className="decl-total-montant chiffres">{formatArgent(total, vue.centimes)}</div>
          <div className="pas-imprime indice">
            {t('decl.reporteCount', { a: nbReportees, b: toutes.length })}
            {toutes.length > 0 && nbReportees === toutes.length && <b className="decl-pret">{t('decl.pretDeposer')}</b>}
          </div>
        </div>
        <div className="pas-imprime decl-boutons">
          <button type="button" className="bouton" onClick={() => void imprimerRegion(enFrancais('impr.declTitre'))}>{t('decl.btnImprimer')}</button>
          <a className="bouton bouton-primaire" href={LIEN_AMELI} target="_blank" rel="noreferrer">{t('decl.ouvrirAmeli')}</a>
        </div>
      </section>

      <p className="decl-pied indice">
        {t('decl.foot1')} <b>{t('decl.footInfo')}</b> {t('decl.foot2')} <b>{t('decl.caisseFoi')}</b>
        {' · '}<a href={LIEN_REGLE} target="_blank" rel="noreferrer">{t('decl.regleOfficielle')}</a>
      </p>
      <PiedImpression />
    </div>
  );
}
