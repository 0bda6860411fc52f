import { useState } from 'react';
import {
  evaluerEcriture, formatArgent, recuEcriture, brutEcriture, type Dossier, type Ecriture, type EvaluationEcriture, type Profil,
} from '../../model';
import { nomsDesMois, t, tn, useLangue } from '../../i18n';
import type { ProprietesOnglet } from '../common/onglet';
import { Dialogue } from '../common/Dialogue';
import { FormulaireSaisie } from './FormulaireSaisie';
import { ReglagesAffichage } from '../common/ReglagesAffichage';
import {
  appliquerEcriture, avecIdentifiant, construireEcriture, lierDocument, messageEnregistrement, ouvreGuide, valeursInitiales,
  type ValeursFormulaire,
} from './formulaire';
import { grouperParAnnee, retirerEcriture, type AnneeJournal } from '../common/journal';
import { TableAnnee } from './TableAnnee';
import { SEUIL_FENETRAGE } from '../common/fenetreLignes';
import { libelleEcriture } from '../common/libelles';
import './saisie.css';

function ligneDocumentLie(d: Dossier): Set<string> {
  return new Set((d.coffre ?? []).filter((x) => x && x.ecritureId != null && x.ecritureId !== '').map((x) => String(x.ecritureId)));
}

interface CalculsJournal {
  profil: Profil;
  annee: number;
  groupes: AnneeJournal[];
  evaluations: Map<Ecriture, EvaluationEcriture>;
}

// The tab is mounted afresh each time it is shown: what it derives from a journal is kept with that
// journal (records are never changed in place, so a new journal is a new array), and coming back to
// the tab draws at once.
const calculs = new WeakMap<readonly Ecriture[], CalculsJournal>();

function calculsJournal(journal: readonly Ecriture[], profil: Profil, annee: number): CalculsJournal {
  const c = calculs.get(journal);
  if (c && c.profil === profil && c.annee === annee) return c;
  const nouveaux = {
    profil,
    annee,
    groupes: grouperParAnnee(journal, annee),
    evaluations: new Map(journal.map((e) => [e, evaluerEcriture(e, profil)])),
  };
  calculs.set(journal, nouveaux);
  return nouveaux;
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
  const { groupes, evaluations } = calculsJournal(journal, profil, anNow);
  const lies = ligneDocumentLie(dossier);
  // The switch shows the mode a new form would open in (guided for an empty journal without a set mode).
  const modeRapide = !ouvreGuide(dossier.reglages?.modeSaisie, journal.length === 0);
  // Rebuilt at each drawing, so a change of language shows at once.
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
            <section key={g.annee} className={`carte-verre sai-annee${g.ecritures.length > SEUIL_FENETRAGE ? ' longue' : ''}`} aria-label={t('sai.anneeN', { y: g.annee })}>
              <button type="button" className="sai-annee-entete" aria-expanded={ouvert}
                onClick={() => setOuvertes({ ...ouvertes, [g.annee]: !ouvert })}>
                <span>
                  <span aria-hidden="true">{ouvert ? '▾' : '▸'}</span> <b>{t('sai.anneeN', { y: g.annee })}</b>{' '}
                  <span className="pilule sai-compte">{g.ecritures.length} {tn('sai.motPaiement', g.ecritures.length)}</span>
                </span>
                <span className="sai-totaux">
                  <span>{t('sai.compteCpam')} <b className="chiffres">{formatArgent(compte, vue.centimes)}</b></span>
                  <span>{t('sai.poche')} <b className="chiffres">{formatArgent(poche, vue.centimes)}</b></span>
                </span>
              </button>
              {ouvert && (
                <TableAnnee ecritures={g.ecritures} evaluations={evs} lies={lies} centimes={vue.centimes} textesHors={textesHors}
                  onModifier={(e) => setFormulaire({ edition: e, guide: false })} onSupprimer={setASupprimer} />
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
              {ev.icon} {libelleEcriture(aSupprimer)}{aSupprimer.activite ? ` · ${aSupprimer.activite}` : ''}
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
