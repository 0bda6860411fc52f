import { useState, type ReactNode } from 'react';
import { t, useLangue, type CleTraduction } from '../../i18n';
import { lignesReperes } from './reperes';
import './ressources.css';

function Accordeon(props: { titre: string; ouvert: boolean; onBascule: () => void; children: ReactNode }) {
  return (
    <section className={`ress-carte carte-verre${props.ouvert ? ' ouvert' : ''}`}>
      <button className="ress-entete" aria-expanded={props.ouvert} onClick={props.onBascule}>
        <span>{props.titre}</span>
        <span className="ress-chevron" aria-hidden="true">{props.ouvert ? '−' : '+'}</span>
      </button>
      {props.ouvert && <div className="ress-corps">{props.children}</div>}
    </section>
  );
}

function Paragraphe(props: { tete: CleTraduction; texte: CleTraduction }) {
  return (
    <p>
      <b>{t(props.tete)}</b> {t(props.texte)}
    </p>
  );
}

// Terms of the category and glossary rows are fixed French words.
// texte-donnee: the category and glossary terms are fixed French words, explained through the tables.
const CATEGORIES: ReadonlyArray<[string, CleTraduction]> = [
  ['CAT 1', 'ress.catD1'],
  ['CAT 2', 'ress.catD2'],
  ['CAT 3', 'ress.catD3'],
  ['Indépendant (TI)', 'ress.catD4'],
];

// texte-donnee: fixed French glossary terms, explained through the tables.
const LEXIQUE: ReadonlyArray<[string, CleTraduction]> = [
  ['SMC', 'ress.lexD_smc'],
  ['SAMB / SAM', 'ress.lexD_samb'],
  ['PASS', 'ress.lexD_pass'],
  ['SMIC', 'ress.lexD_smic'],
  ['ASI', 'ress.lexD_asi'],
  ['AAH', 'ress.lexD_aah'],
  ['Abattement', 'ress.lexD_abattement'],
  ['Prévoyance', 'ress.lexD_prevoyance'],
  ['MTP', 'ress.lexD_mtp'],
  ['12 mois glissants', 'ress.lexD_glissant'],
  ['Bilan annuel', 'ress.lexD_bilan'],
  ['Période / notification', 'ress.lexD_periode'],
  ['Sans invalidité', 'ress.lexD_sansinval'],
  ['Trop-perçu', 'ress.lexD_troppercu'],
];

/** The "Ressources" tab: the rule explained, the categories, yearly reference values, upkeep and a glossary. */
export function Ressources() {
  useLangue();
  const [ouverts, setOuverts] = useState<boolean[]>([true, false, false, false, false]);
  const basculer = (i: number) => setOuverts((o) => o.map((v, j) => (j === i ? !v : v)));
  return (
    <div className="ressources">
      <h1 className="ress-titre">
        {t('ress.titreA')} <span className="ress-accent">{t('ress.titreB')}</span>
      </h1>
      <p className="ress-soustitre">{t('ress.soustitre')}</p>

      <Accordeon titre={t('ress.accRegle')} ouvert={ouverts[0]} onBascule={() => basculer(0)}>
        <Paragraphe tete="ress.regleP1t" texte="ress.regleP1" />
        <Paragraphe tete="ress.regleP2t" texte="ress.regleP2" />
        <Paragraphe tete="ress.regleP3t" texte="ress.regleP3" />
        <Paragraphe tete="ress.regleP4t" texte="ress.regleP4" />
        <Paragraphe tete="ress.regleP5t" texte="ress.regleP5" />
        <Paragraphe tete="ress.regleP6t" texte="ress.regleP6" />
      </Accordeon>

      <Accordeon titre={t('ress.accCat')} ouvert={ouverts[1]} onBascule={() => basculer(1)}>
        <dl className="ress-termes">
          {CATEGORIES.map(([terme, cle]) => (
            <div key={terme} className="ress-terme">
              <dt>{terme}</dt>
              <dd>{t(cle)}</dd>
            </div>
          ))}
        </dl>
        <p className="ress-note">{t('ress.catNote')}</p>
      </Accordeon>

      <Accordeon titre={t('ress.accReperes')} ouvert={ouverts[2]} onBascule={() => basculer(2)}>
        <p>{t('ress.reperesIntro')}</p>
        <div className="ress-table-zone">
          <table className="ress-table">
            <thead>
              <tr>
                <th>{t('ress.thAnnee')}</th>
                <th>{t('ress.thPass')}</th>
                <th>{t('ress.thPass15')}</th>
                <th>{t('ress.thSmicMois')}</th>
                <th>{t('ress.thSmicH')}</th>
              </tr>
            </thead>
            <tbody className="chiffres">
              {lignesReperes().map((l) => (
                <tr key={l.annee}>
                  <td>{l.annee}</td>
                  <td>{l.pass}</td>
                  <td>{l.pass15}</td>
                  <td>{l.smicMois}</td>
                  <td>{l.smicHeure}</td>
                </tr>
              ))}
            </tbody>
          </table>
        </div>
        <p className="ress-note">{t('ress.reperesSources')}</p>
      </Accordeon>

      <Accordeon titre={t('ress.accMaj')} ouvert={ouverts[3]} onBascule={() => basculer(3)}>
        <Paragraphe tete="ress.majP1t" texte="ress.majP1" />
        <Paragraphe tete="ress.majP2t" texte="ress.majP2" />
        <p><b>{t('ress.majP3')}</b></p>
        <ul>
          <li>{t('ress.majLi1')}</li>
          <li>{t('ress.majLi2')}</li>
          <li>{t('ress.majLi3')}</li>
        </ul>
        <Paragraphe tete="ress.majP4t" texte="ress.majP4" />
        <Paragraphe tete="ress.majP5t" texte="ress.majP5" />
      </Accordeon>

      <Accordeon titre={t('ress.accLexique')} ouvert={ouverts[4]} onBascule={() => basculer(4)}>
        <dl className="ress-termes">
          {LEXIQUE.map(([terme, cle]) => (
            <div key={terme} className="ress-terme">
              <dt>{terme}</dt>
              <dd>{t(cle)}</dd>
            </div>
          ))}
        </dl>
      </Accordeon>
    </div>
  );
}
