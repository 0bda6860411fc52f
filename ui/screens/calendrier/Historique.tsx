import { useState } from 'react';
import type { ElementHistorique } from '../../model';
import { dateCourte, dateLongue, t } from '../../i18n';

/** Items marked done, collapsed at first; each can be put back or deleted after a second click. */
export function Historique(props: {
  elements: readonly ElementHistorique[];
  retablir: (cle: string) => void;
  supprimer: (cle: string) => void;
}) {
  const [ouvert, setOuvert] = useState(false);
  const [aSupprimer, setASupprimer] = useState<string | null>(null);
  return (
    <section className="cal-histo carte-verre">
      <button type="button" className="cal-histo-tete" aria-expanded={ouvert} onClick={() => setOuvert(!ouvert)}>
        <span>{t('cal.historique')}</span>
        <span className="cal-compte">{props.elements.length}</span>
        <span className={`cal-fleche${ouvert ? ' ouverte' : ''}`}>▸</span>
      </button>
      {ouvert && (
        <>
          <p className="cal-histo-intro">{t('cal.histoIntro')}</p>
          <ul className="cal-histo-liste">
            {props.elements.map((h) => (
              <li key={h.cle} data-cle={h.cle}>
                <span className="cal-coche">✓</span>
                <span className="cal-histo-texte">
                  <s>{h.titre}</s>
                  <small>
                    {h.date && dateLongue(h.date)}
                    {h.faitLe !== null && `${t('cal.faitLe')}${dateCourte(new Date(h.faitLe))}`}
                  </small>
                </span>
                {aSupprimer === h.cle ? (
                  <span className="cal-histo-actions">
                    <span>{t('cal.supprimerQ')}</span>
                    <button type="button" className="bouton cal-danger-plein" onClick={() => {
                      setASupprimer(null);
                      props.supprimer(h.cle);
                    }}>{t('commun.oui')}</button>
                    <button type="button" className="bouton" onClick={() => setASupprimer(null)}>{t('commun.non')}</button>
                  </span>
                ) : (
                  <span className="cal-histo-actions">
                    <button type="button" className="bouton" title={t('cal.remettreListe')} onClick={() => props.retablir(h.cle)}>
                      {t('cal.retablir')}
                    </button>
                    <button type="button" className="cal-corbeille" title={t('cal.supprimerDef')} aria-label={t('cal.supprimerDef')}
                      onClick={() => setASupprimer(h.cle)}>🗑</button>
                  </span>
                )}
              </li>
            ))}
          </ul>
        </>
      )}
    </section>
  );
}
