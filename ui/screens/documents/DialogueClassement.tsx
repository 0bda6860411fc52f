import { useId, useState } from 'react';
import {
  MOIS_FR_MINUSCULES, TYPES_DOCUMENT, anneesProposees, avecValeur, ecritureARattacher, type ChoixClassement, type Ecriture,
  type PartiesDevinees,
} from '../../model';
import { nomsDesMois, t, useLangue } from '../../i18n';
import { Dialogue } from '../common/Dialogue';
import { libelleMois, libelleSource, libelleType } from './libelles';

function Devine(props: { actif: boolean }) {
  return props.actif ? <span className="doc-devine">{t('doc.badgeDevine')}</span> : null;
}

/**
 * One file at a time: what it is, who issued it, which period it concerns, and the income entry
 * it proves when the month has exactly one. In edit mode the same fields for an existing record.
 */
export function DialogueClassement(props: {
  edition: boolean;
  nomFichier: string;
  initial: ChoixClassement;
  /** What the file's name filled in (new files only). */
  devine: PartiesDevinees | null;
  preRempli: boolean;
  sources: readonly string[];
  journal: readonly Ecriture[];
  anneeCourante: number;
  enregistrement: boolean;
  onValider: (c: ChoixClassement) => void;
  onAnnuler: () => void;
}) {
  useLangue();
  const id = useId();
  const [c, setC] = useState<ChoixClassement>(props.initial);
  const [options, setOptions] = useState(props.initial.montant !== '' || props.initial.note !== '');
  const noms = nomsDesMois();
  const maj = (p: Partial<ChoixClassement>) => setC((x) => ({ ...x, ...p }));
  const sources = avecValeur(props.sources, c.source);
  const types = avecValeur(TYPES_DOCUMENT, c.type);
  const annees = anneesProposees(props.anneeCourante, c.annee);
  const lien = ecritureARattacher(props.journal, c.mois, c.annee, props.anneeCourante);
  const titre = props.edition ? t('doc.titreModif') : t('doc.titreAjout');
  const occupe = props.enregistrement;
  return (
    <Dialogue etiquette={titre} onFermer={occupe ? undefined : props.onAnnuler} largeur={560} className="doc-dialogue">
      <h2>{titre}</h2>
      <p className="indice">{props.edition ? t('doc.modifSous') : t('doc.ajoutSous')}</p>
      <div className="doc-nom-fichier">{props.nomFichier}</div>
      {props.preRempli && <p className="doc-prerempli">{t('doc.preRempli')}</p>}
      <form
        className="doc-formulaire"
        onSubmit={(e) => {
          e.preventDefault();
          if (!occupe) props.onValider(c);
        }}
      >
        <label htmlFor={`${id}-s`}>
          {t('doc.lblSource')} <Devine actif={!!props.devine?.source} />
        </label>
        <select id={`${id}-s`} value={c.source} onChange={(e) => maj({ source: e.target.value })}>
          <option value="">{t('doc.choisir')}</option>
          {sources.map((s) => <option key={s} value={s}>{libelleSource(s)}</option>)}
        </select>

        <label htmlFor={`${id}-t`}>
          {t('doc.lblType')} <Devine actif={!!props.devine?.type} />
        </label>
        <select id={`${id}-t`} value={c.type} onChange={(e) => maj({ type: e.target.value })}>
          <option value="">{t('doc.choisir')}</option>
          {types.map((x) => <option key={x} value={x}>{libelleType(x)}</option>)}
        </select>

        <label htmlFor={`${id}-m`}>
          {t('doc.lblPeriode')} <Devine actif={!!props.devine?.periode} />
        </label>
        <div className="doc-periode">
          <select id={`${id}-m`} aria-label={t('communs.mois')} value={c.mois} onChange={(e) => maj({ mois: e.target.value })}>
            <option value="">{t('doc.touteAnnee')}</option>
            {MOIS_FR_MINUSCULES.map((m) => <option key={m} value={m}>{libelleMois(m, noms)}</option>)}
          </select>
          <select aria-label={t('communs.annee')} value={c.annee} onChange={(e) => maj({ annee: e.target.value })}>
            {annees.map((a) => <option key={a} value={a}>{a}</option>)}
          </select>
        </div>
        <p className="indice doc-indice">{t('doc.periodeHint', { n: props.anneeCourante, nm1: props.anneeCourante - 1 })}</p>

        {lien && (
          <label className="doc-rattacher">
            <input type="checkbox" checked={c.lier} onChange={(e) => maj({ lier: e.target.checked })} />
            <span aria-hidden="true">📎</span> {t('doc.rattacher', { mois: libelleMois(c.mois, noms), annee: c.annee })}
          </label>
        )}

        <button type="button" className="bouton-lien doc-options" aria-expanded={options} onClick={() => setOptions(!options)}>
          {options ? t('doc.moinsOptions') : t('doc.plusOptions')}
        </button>
        {options && (
          <div className="doc-facultatifs">
            <label>
              {t('doc.lblMontant')}
              <input type="text" inputMode="decimal" placeholder={t('doc.phMontant')} value={c.montant} onChange={(e) => maj({ montant: e.target.value })} />
            </label>
            <label>
              {t('doc.lblNote')}
              <input type="text" placeholder={t('doc.phNote')} value={c.note} onChange={(e) => maj({ note: e.target.value })} />
            </label>
          </div>
        )}

        <div className="dialogue-actions">
          <button type="button" className="bouton" disabled={occupe} onClick={props.onAnnuler}>{t('commun.annuler')}</button>
          <button type="submit" className="bouton bouton-primaire" disabled={occupe}>
            {occupe ? t('doc.enregistrement') : props.edition ? t('doc.enregistrerModifs') : t('doc.classerDoc')}
          </button>
        </div>
      </form>
    </Dialogue>
  );
}
