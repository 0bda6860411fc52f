import { useMemo, useState } from 'react';
import {
  evaluerEcriture, formatArgent, recuEcriture, brutEcriture, type Dossier, type Ecriture,
} from '../../model';
import { nomRegime, nomsDesMois, t, useLangue } from '../../i18n';
import type { ProprietesOnglet } from '../frame/onglets';
import { Dialogue } from '../common/Dialogue';
import { TagHorsInvalidite } from '../graphiques/Pilule';
import { FormulaireSaisie, libelleSource } from './FormulaireSaisie';
import { ReglagesAffichage } from './ReglagesAffichage';
import {
  appliquerEcriture, avecIdentifiant, construireEcriture, lierDocument, messageEnregistrement, ouvreGuide, valeursInitiales,
  type ValeursFormulaire,
} from './formulaire';
import { grouperParAnnee, infobulleHors, retirerEcriture } from './journal';
import './saisie.css';

/** Label of a row: the translated catalogue label, else the engine's (other income, unknown keys). */
function libelleLigne(e: Ecriture, labelMoteur: string): string {
  const cle = String(e.sourceKey ?? '');
  return cle && cle !== 'autre' && libelleSource(cle) !== cle ? libelleSource(cle) : labelMoteur;
}

function ligneDocumentLie(d: Dossier): Set<string> {
  return new Set((d.coffre ?? []).filter((x) => x && x.ecritureId != null && x.ecritureId !== '').map((x) => String(x.ecritureId)));
}

interface FormulaireOuvert {
  edition: Ecriture | null;
  guide: boolean;
}

/** "Saisie": the journal of payments received, with the form that records, corrects and removes them. */
export function Saisie({ dossier, operations, vue, toast }: ProprietesOnglet) {
  useLangue();
  const anNow = new Date().getFullYear();
  const mois = nomsDesMois();
  const [formulaire, setFormulaire] = useState<FormulaireOuvert | null>(null);
  const [aSupprimer, setASupprimer] = useState<Ecriture | null>(null);
  const [ouvertes, setOuvertes] = useState<Record<number, boolean>>({});
  const { journal, profil } = dossier;
  const groupes = useMemo(() => grouperParAnnee(journal, anNow), [journal, anNow]);
  const evaluations = useMemo(() => new Map(journal.map((e) => [e, evaluerEcriture(e, profil)])), [journal, profil]);
  const lies = ligneDocumentLie(dossier);
  const modeRapide = dossier.reglages?.modeSaisie !== 'guidee';
  const textesHors = {
    debut: (x: string) => t('sai.horsTipDebut', { debut: x }),
    fin: (x: string) => t('sai.horsTipFin', { fin: x }),
    aujourdhui: t('sai.horsTipAujourdhui'),
    sansDebut: t('sai.horsTipSansDebut'),
    suite: t('sai.horsTipSuite'),
  };

  const enregistrer = (v: ValeursFormulaire) => {
    const ecriture = avecIdentifiant(construireEcriture(v, profil));
    const ev = evaluerEcriture(ecriture, profil);
    operations.setJournal((j) => appliquerEcriture(j, ecriture));
    operations.setCoffre((c) => lierDocument(c ?? [], ecriture.id!, v.documentId));
    toast(messageEnregistrement(v.id !== undefined, ev));
    setFormulaire(null);
  };

  const choisirMode = (m: 'rapide' | 'guidee') => operations.setReglages((r) => ({ ...r, modeSaisie: m }));

  return (
    <div className="sai">
      <div className="sai-entete carte-verre">
        <div>
          <h2>{t('sai.journalTitre')}</h2>
          <p className="indice">{t('sai.journalSous')}</p>
        </div>
        <div className="sai-outils">
          <span className="sai-bascule" role="group" title={t('sai.modeTip')} aria-label={t('sai.modeTip')}>
            <button type="button" aria-pressed={modeRapide} onClick={() => choisirMode('rapide')}>{t('sai.rapide')}</button>
            <button type="button" aria-pressed={!modeRapide} onClick={() => choisirMode('guidee')}>{t('sai.guidee')}</button>
          </span>
          <ReglagesAffichage centimes={vue.centimes} setCentimes={vue.setCentimes} />
          <button type="button" className="bouton bouton-primaire" onClick={() =>
            setFormulaire({ edition: null, guide: ouvreGuide(dossier.reglages?.modeSaisie, journal.length === 0) })}>
            {t('sai.recu')}
          </button>
        </div>
      </div>

      {groupes.length === 0 ? (
        <div className="carte-verre sai-vide">{t('sai.aucunPaiement')}</div>
      ) : (
        groupes.map((g, rang) => {
          const ouvert = ouvertes[g.annee] ?? rang === 0;
          const evs = g.ecritures.map((e) => evaluations.get(e)!);
          const compte = evs.reduce((s, x) => s + x.comptePourCPAM, 0);
          const poche = g.ecritures.reduce((s, e) => s + recuEcriture(e), 0);
          return (
            <section key={g.annee} className="carte-verre sai-annee" aria-label={t('sai.anneeN', { y: g.annee })}>
              <button type="button" className="sai-annee-entete" aria-expanded={ouvert}
                onClick={() => setOuvertes({ ...ouvertes, [g.annee]: !ouvert })}>
                <span>
                  <span aria-hidden="true">{ouvert ? '▾' : '▸'}</span> <b>{t('sai.anneeN', { y: g.annee })}</b>{' '}
                  <span className="pilule sai-compte">{g.ecritures.length} {g.ecritures.length >= 2 ? t('sai.paiements') : t('sai.paiement')}</span>
                </span>
                <span className="sai-totaux">
                  <span>{t('sai.compteCpam')} <b className="chiffres">{formatArgent(compte, vue.centimes)}</b></span>
                  <span>{t('sai.poche')} <b className="chiffres">{formatArgent(poche, vue.centimes)}</b></span>
                </span>
              </button>
              {ouvert && (
                <table className="sai-table">
                  <thead>
                    <tr>
                      <th>{t('sai.thSource')}</th><th>{t('sai.thMois')}</th><th className="nombre">{t('sai.thMontant')}</th>
                      <th className="nombre">{t('sai.thCompte')}</th><th><span className="visuellement-cache">{t('sai.thActions')}</span></th>
                    </tr>
                  </thead>
                  <tbody>
                    {g.ecritures.map((e, i) => {
                      const ev = evs[i];
                      return (
                        <tr key={String(e.id ?? i)}>
                          <td>
                            <span aria-hidden="true">{ev.icon}</span> {libelleLigne(e, ev.label)}
                            {lies.has(String(e.id)) && <span title={t('sai.justifAttache')} aria-label={t('sai.justifAttache')}> 📎</span>}
                            {e.activite && <span className="sai-alias" style={{ background: e.couleur || '#0071e3' }}>{e.activite}</span>}
                            {e.regime && <small className="sai-regime"> {nomRegime(e.regime)}</small>}
                          </td>
                          <td>{mois[Number(e.mois)] ?? ''}</td>
                          <td className="nombre chiffres">{formatArgent(brutEcriture(e), vue.centimes)}</td>
                          <td className="nombre">
                            {ev.horsInvalidite ? (
                              <TagHorsInvalidite titre={infobulleHors(ev.horsPeriode, mois, textesHors)} />
                            ) : ev.compte ? (
                              <b className="chiffres sai-vert">{formatArgent(ev.comptePourCPAM, vue.centimes)}</b>
                            ) : '—'}
                          </td>
                          <td className="sai-actions">
                            <button type="button" title={t('sai.modifierTip')} aria-label={t('sai.modifierTip')}
                              onClick={() => setFormulaire({ edition: e, guide: false })}>✎</button>
                            <button type="button" title={t('sai.supprimerTip')} aria-label={t('sai.supprimerTip')}
                              onClick={() => setASupprimer(e)}>×</button>
                          </td>
                        </tr>
                      );
                    })}
                  </tbody>
                </table>
              )}
            </section>
          );
        })
      )}

      {formulaire && (
        <FormulaireSaisie
          dossier={dossier}
          initial={valeursInitiales(profil, dossier.coffre ?? [], formulaire.edition)}
          guide={formulaire.guide}
          onPasserRapide={() => choisirMode('rapide')}
          onAnnuler={() => setFormulaire(null)}
          onEnregistrer={enregistrer}
        />
      )}
      {aSupprimer && (() => {
        const ev = evaluations.get(aSupprimer) ?? evaluerEcriture(aSupprimer, profil);
        return (
          <Dialogue etiquette={t('sai.supprimerPaiement')} onFermer={() => setASupprimer(null)} alerte>
            <div className="sai-poubelle" aria-hidden="true">🗑️</div>
            <h2>{t('sai.supprimerPaiement')}</h2>
            <p>
              {ev.icon} {libelleLigne(aSupprimer, ev.label)}{aSupprimer.activite ? ` · ${aSupprimer.activite}` : ''}
              {' — '}{mois[Number(aSupprimer.mois)] ?? ''} {aSupprimer.annee ?? anNow}{' — '}{formatArgent(brutEcriture(aSupprimer), vue.centimes)}
            </p>
            <p className="indice">{t('sai.actionDefinitive')}</p>
            <div className="dialogue-actions">
              <button type="button" className="bouton" onClick={() => setASupprimer(null)}>{t('commun.annuler')}</button>
              <button type="button" className="bouton bouton-danger" onClick={() => {
                const cible = aSupprimer;
                operations.setJournal((j) => retirerEcriture(j, cible));
                setASupprimer(null);
              }}>{t('sai.supprimerTip')}</button>
            </div>
          </Dialogue>
        );
      })()}
    </div>
  );
}
