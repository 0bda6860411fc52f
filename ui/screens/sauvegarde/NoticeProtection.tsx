import { useState } from 'react';
import { t, useLangue, type CleTraduction } from '../../i18n';

const ETAPES: ReadonlyArray<{ cle: string; icone: string; titre: CleTraduction; texte: CleTraduction }> = [
  { cle: 'saisie', icone: '✍️', titre: 'sav.noticeEt_saisie', texte: 'sav.noticeEtP_saisie' },
  { cle: 'appareil', icone: '💻', titre: 'sav.noticeEt_appareil', texte: 'sav.noticeEtP_appareil' },
  { cle: 'coffre', icone: '🗂️', titre: 'sav.noticeEt_coffre', texte: 'sav.noticeEtP_coffre' },
  { cle: 'echange', icone: '🤝', titre: 'sav.noticeEt_echange', texte: 'sav.noticeEtP_echange' },
];

const LISTES: ReadonlyArray<{ titre: CleTraduction; items: CleTraduction[] }> = [
  { titre: 'sav.noticeAutoT', items: ['sav.noticeAuto1', 'sav.noticeAuto2', 'sav.noticeAuto3', 'sav.noticeAuto4', 'sav.noticeAuto5'] },
  {
    titre: 'sav.noticeRespT',
    items: ['sav.noticeResp1', 'sav.noticeResp2', 'sav.noticeResp3', 'sav.noticeResp4', 'sav.noticeResp5', 'sav.noticeResp6'],
  },
];

/**
 * How the data is protected: four steps from typing to exchanging files, each explained when
 * pointed at or focused, then what the program does alone and what is up to the user.
 */
export function NoticeProtection() {
  useLangue();
  const [active, setActive] = useState<number | null>(null);
  const [liste, setListe] = useState<number | null>(null);
  const quitter = (i: number) => setActive((a) => (a === i ? null : a));
  return (
    <section className="sv-notice carte-verre">
      <h3>{t('sav.noticeTitre')}</h3>
      <p>{t('sav.noticeIntro')}</p>
      <div className="sv-circuit">
        {ETAPES.flatMap((e, i) => [
          ...(i > 0 ? [<span key={`f${i}`} className={`sv-fleche ${active === i || active === i - 1 ? 'active' : ''}`} aria-hidden="true" />] : []),
          <button key={e.cle} type="button" className={`sv-etape ${active === i ? 'active' : ''}`} aria-pressed={active === i}
            onMouseEnter={() => setActive(i)} onMouseLeave={() => quitter(i)} onFocus={() => setActive(i)} onBlur={() => quitter(i)}
            onClick={() => setActive(i)}>
            <span className="sv-etape-icone" aria-hidden="true">{e.icone}</span>
            <span>{t(e.titre)}</span>
          </button>,
        ])}
      </div>
      <p className="sv-explication" aria-live="polite">{active === null ? t('sav.noticeSurvol') : t(ETAPES[active].texte)}</p>
      {LISTES.map((l, i) => (
        <div key={l.titre} className="sv-liste">
          <button type="button" className="sv-liste-tete" aria-expanded={liste === i} onClick={() => setListe(liste === i ? null : i)}>
            <span>{t(l.titre)}</span> <span aria-hidden="true">{liste === i ? '▴' : '▾'}</span>
          </button>
          {liste === i && <ul>{l.items.map((c) => <li key={c}>{t(c)}</li>)}</ul>}
        </div>
      ))}
      <p className="indice">{t('sav.noticePied')}</p>
    </section>
  );
}
