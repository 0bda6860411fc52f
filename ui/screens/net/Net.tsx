import { useMemo, useState } from 'react';
import {
  CATEGORIES_DEPENSES, filtreMontantPositif, indexMois, moisNet, recuEcriture, texteNombreFr, formatArgent,
  type Ecriture, type Profil,
} from '../../model';
import { nomsCourtsDesMois, nomsDesMois, t, useLangue } from '../../i18n';
import type { ProprietesOnglet } from '../common/onglet';
import { BarresNet } from '../../charts/BarresNet';
import { ChampQuitte } from '../common/ChampQuitte';
import { refusMontant } from '../common/AideMontant';
import { ReglagesAffichage } from '../common/ReglagesAffichage';
import { libelleEcriture } from '../common/libelles';
import { bornesDernierMois, borner, versementDecale } from '../../charts/barres';
import { bilanDuMois } from '../common/bilanMois';
import { avecMontantCategorie, casesDuMois, ecrireCases, nouvelleCase, repartir, type Case } from './depenses';
import './net.css';


/** A month-and-payment pair when the payment date falls in another month than the one it is for. */
function moisDePaiement(e: Ecriture, anneeCourante: number): { annee: number; mois: number } | null {
  const d = /^(\d{4})-(\d{2})/.exec(typeof e.date === 'string' ? e.date : '');
  if (!d) return null;
  const annee = Number(d[1]);
  const mois = Number(d[2]) - 1;
  return annee === (e.annee == null ? anneeCourante : Number(e.annee)) && mois === Number(e.mois) ? null : { annee, mois };
}

/**
 * An expense box: the text as typed (a minus sign or a letter is not taken), formatted in French
 * when left; an implausible amount is said beside it and not stored.
 */
function ChampMontant(props: { valeur: string; etiquette: string; onChange: (v: string) => void }) {
  const [refus, setRefus] = useState<string | null>(null);
  return (
    <span className="mnb-montant">
      <ChampQuitte inputMode="decimal" aria-label={t('mnb.montantAria', { x: props.etiquette })} valeur={props.valeur}
        filtre={filtreMontantPositif} normaliser={texteNombreFr}
        onQuitter={(v) => {
          const r = refusMontant(v);
          setRefus(r);
          if (!r) props.onChange(v);
        }} />
      €
      {refus && <span className="erreur" role="alert">{refus}</span>}
    </span>
  );
}

/** The twelve bars ending at month index `fin`: each month's net and whether a payment came late. */
function barresNet(journal: Ecriture[], profil: Profil, fin: number, anNow: number) {
  return Array.from({ length: 12 }, (_, i) => {
    const idx = fin - 11 + i;
    const a = Math.floor(idx / 12);
    return { idx, valeur: moisNet(journal, profil, a, idx % 12).moisNet, decale: versementDecale(journal, a, idx % 12, anNow) };
  });
}

/** "Mon net": the net received month by month, the expense budget and what is left to live on. */
export function Net({ dossier, operations, vue }: ProprietesOnglet) {
  useLangue();
  const maintenant = new Date();
  const courant = indexMois(maintenant.getFullYear(), maintenant.getMonth());
  const noms = nomsDesMois();
  const [selection, setSelection] = useState(courant);
  const [dernier, setDernier] = useState(courant);
  const [detail, setDetail] = useState(false);
  const [aSupprimer, setASupprimer] = useState<string | null>(null);
  const { journal, profil } = dossier;
  const bornes = bornesDernierMois(journal, maintenant);
  const fin = borner(dernier, bornes);
  const annee = Math.floor(selection / 12);
  const mois = selection % 12;
  const anNow = maintenant.getFullYear();
  const barres = useMemo(() => barresNet(journal, profil, fin, anNow), [journal, profil, fin, anNow]);
  const bilan = bilanDuMois(dossier, annee, mois, maintenant);
  const annNet = moisNet(journal, profil, annee, mois).annNet;
  const versements = journal.filter((e) => e && Number(e.mois) === mois && (e.annee == null ? anNow : Number(e.annee)) === annee);
  const cases = casesDuMois(dossier.depenses, annee, mois, maintenant);
  const { categories, autres } = repartir(cases);
  const ecrire = (nouvelles: Case[]) => operations.setDepenses((d) => ecrireCases(d, annee, mois, nouvelles, maintenant));
  const pctCharges = bilan.ressources > 0 ? Math.min(100, (bilan.chargesComptees / bilan.ressources) * 100) : 0;
  const couleurBarre = pctCharges > 85 ? '#ef4444' : pctCharges > 70 ? '#E8913A' : '#0FA47A';
  const decaler = (n: number) => setDernier(borner(fin + n, bornes));

  return (
    <div className="mnb">
      <header className="mnb-entete carte-verre">
        <div>
          <h2>{t('net.titre')}</h2>
          <span className="indice">{t('mnb.combienGagne')}</span>
        </div>
        <div>{t('mnb.cetteAnnee')} <b className="chiffres">{formatArgent(annNet, vue.centimes)}</b></div>
      </header>

      <section className="carte-verre mnb-carte">
        <div className="mnb-titre-graphe">
          <h3>{t('mnb.netMoisParMois')} <span className="indice">{t('mnb.cliqueGlisse')}</span></h3>
          <span className="mnb-nav">
            <button type="button" className="bouton" aria-label={t('mnb.moisPrecedents')} title={t('mnb.moisPrecedents')} disabled={fin <= bornes.min} onClick={() => decaler(-1)}>‹</button>
            <button type="button" className="bouton" disabled={fin === courant && selection === courant} onClick={() => { setDernier(courant); setSelection(courant); }}>{t('glis.ceMoisCi')}</button>
            <button type="button" className="bouton" aria-label={t('mnb.moisSuivants')} title={t('mnb.moisSuivants')} disabled={fin >= bornes.max} onClick={() => decaler(1)}>›</button>
          </span>
        </div>
        <BarresNet barres={barres} selection={selection} nomsMois={noms} nomsCourts={nomsCourtsDesMois()} onChoisir={setSelection} onDecaler={decaler} />
        <p className="indice"><span className="mnb-carre" /> {t('mnb.versementDecale')}</p>
      </section>

      <p className="mnb-avis">{selection < courant ? t('mnb.moisPasse') : t('mnb.moisCourant')}</p>

      <section className="carte-verre mnb-carte" aria-label={`${t('mnb.netDuMois')} ${noms[mois].toLowerCase()} ${annee}`}>
        <h3>{t('mnb.netDuMois')} {noms[mois].toLowerCase()} {annee}</h3>
        <span className="indice">{t('mnb.ceQueTouche')}</span>
        <div className="mnb-gros chiffres">{formatArgent(bilan.ressources, vue.centimes)}</div>
        <button type="button" className="bouton-lien" aria-expanded={detail} onClick={() => setDetail(!detail)}>
          <span className={`mnb-fleche${detail ? ' ouverte' : ''}`}>▸</span> {t('mnb.detailVersements')}
        </button>
        {detail && (
          versements.length === 0 ? <p className="indice">{t('mnb.aucunVersement')}</p> : (
            <ul className="mnb-versements">
              {versements.map((e, i) => {
                const p = moisDePaiement(e, anNow);
                return (
                  <li key={String(e.id ?? i)}>
                    <span>
                      {libelleEcriture(e)}
                      {p && (
                        <span className="mnb-decale"> · {t('mnb.recuEn')} {noms[p.mois].toLowerCase()}, {t('mnb.pour')} {noms[mois].toLowerCase()}</span>
                      )}
                    </span>
                    <b className="chiffres">{formatArgent(recuEcriture(e), vue.centimes)}</b>
                  </li>
                );
              })}
            </ul>
          )
        )}
      </section>

      <section className="carte-verre mnb-carte" aria-label={t('net.monReste')}>
        <div className="mnb-titre-graphe">
          <h3>{t('net.monReste')}</h3>
          <ReglagesAffichage centimes={vue.centimes} setCentimes={vue.setCentimes} />
        </div>
        <p className="indice">{t('mnb.resteIntro')}</p>
        <div className="mnb-cases">
          {CATEGORIES_DEPENSES.map((c, i) => (
            <div key={c.key} className="mnb-case">
              <span className="mnb-case-nom"><span aria-hidden="true">{c.icon}</span> {t(`poste.${c.key}` as 'poste.loyer')}</span>
              <ChampMontant valeur={categories[i]?.montant ?? ''} etiquette={c.label}
                onChange={(v) => ecrire(avecMontantCategorie(cases, c.label, v))} />
            </div>
          ))}
          {autres.map((c) => (
            <div key={`${selection}:${c.id}`} className="mnb-case">
              {aSupprimer === c.id ? (
                <div className="mnb-confirmer">
                  <span>{t('mnb.supprimerQ', { x: c.libelle || t('mnb.cetteCase') })}</span>
                  <button type="button" className="bouton bouton-danger" onClick={() => { ecrire(cases.filter((x) => x !== c)); setASupprimer(null); }}>{t('mnb.supprimer')}</button>
                  <button type="button" className="bouton" onClick={() => setASupprimer(null)}>{t('commun.annuler')}</button>
                </div>
              ) : (
                <>
                  <span className="mnb-case-nom">
                    <ChampQuitte className="mnb-nom" valeur={c.libelle} placeholder={t('mnb.nommer')} title={t('mnb.renommerCase')}
                      aria-label={t('mnb.renommerCase')} onQuitter={(v) => ecrire(cases.map((x) => (x === c ? { ...x, libelle: v } : x)))} />
                    <button type="button" className="mnb-x" title={t('mnb.supprimerCase')} aria-label={t('mnb.supprimerCase')} onClick={() => setASupprimer(c.id)}>×</button>
                  </span>
                  <ChampMontant valeur={c.montant} etiquette={c.libelle || t('mnb.cetteCase')}
                    onChange={(v) => ecrire(cases.map((x) => (x === c ? { ...x, montant: v } : x)))} />
                </>
              )}
            </div>
          ))}
          <button type="button" className="mnb-case mnb-ajouter" title={t('mnb.ajouterCase')} onClick={() => ecrire([...cases, nouvelleCase()])}>
            <span aria-hidden="true">+</span> {t('mnb.ajouter')}
          </button>
        </div>
      </section>

      <section className="carte-verre mnb-carte mnb-resultat">
        <div className="indice">
          {t('net.revenuNet')} {formatArgent(bilan.ressources, vue.centimes)} − {t('net.charges')} {formatArgent(bilan.chargesComptees, vue.centimes)}
        </div>
        <div className="mnb-gros chiffres" style={{ color: bilan.resteAVivre >= 0 ? '#0FA47A' : '#dc2626' }}>
          {formatArgent(bilan.resteAVivre, vue.centimes)}<small>{t('prof.sufMois')}</small>
        </div>
        <div className="mnb-jauge"><div style={{ width: `${pctCharges}%`, background: couleurBarre }} /></div>
        <div>
          {t('mnb.soitEnviron')} <b className="chiffres">{formatArgent(bilan.parJourParPersonne, vue.centimes)}</b>{' '}
          {t('mnb.jourFoyer', { n: texteNombreFr(String(bilan.tailleFoyer)) })}
        </div>
        {bilan.sousPlancherRSA && <p className="mnb-rsa">{t('mnb.moisBas', { x: formatArgent(bilan.seuilRSA, vue.centimes) })}</p>}
        <p className="indice"><i>{t('net.repereIndic')}</i></p>
      </section>
    </div>
  );
}
