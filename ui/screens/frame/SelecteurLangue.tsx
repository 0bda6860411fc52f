import { useEffect, useRef, useState } from 'react';
import {
  LANGUES, abonner, definirLangue, definirLangueTravail, langueCourante, langueDe, langueTravail, t, useLangue,
  type CodeLangue,
} from '../../i18n';
import { Drapeau } from '../../i18n/drapeaux';
import './selecteur.css';

// The switcher waits for the first real content (the stored case files loaded and their screen
// drawn), so it never sits on the opening animation; without it, it comes at the latest delay.
// One timer and no reading of the page: the page's whole text costs a layout of every case file.
export const ATTENTE_MIN_MS = 7000;
export const ATTENTE_MAX_MS = 13000;
const DELAI_OUVERTURE_MS = 300;
const DELAI_FERMETURE_MS = 700;
const DUREE_AVIS_MS = 5000;

/** How long the switcher still waits, `ecoule` ms after the page started. */
export function delaiAvantAffichage(contenuPret: boolean, ecoule: number): number {
  return Math.max(0, (contenuPret ? ATTENTE_MIN_MS : ATTENTE_MAX_MS) - ecoule);
}

function useVisibleApresContenu(contenuPret: boolean): boolean {
  const [visible, setVisible] = useState(false);
  useEffect(() => {
    if (visible) return;
    const id = setTimeout(() => setVisible(true), delaiAvantAffichage(contenuPret, performance.now()));
    return () => clearTimeout(id);
  }, [visible, contenuPret]);
  return visible;
}

function IconeBascule() {
  return (
    <svg width="14" height="14" viewBox="0 0 16 16" aria-hidden="true">
      <path d="M3 5h9l-2.5-2.5M13 11H4l2.5 2.5" fill="none" stroke="currentColor" strokeWidth="1.6" strokeLinecap="round" strokeLinejoin="round" />
    </svg>
  );
}

/** The floating language switcher at the bottom right of every screen. */
export function SelecteurLangue({ contenuPret }: { contenuPret: boolean }) {
  const effective = useLangue();
  const visible = useVisibleApresContenu(contenuPret);
  const [ouvert, setOuvert] = useState(false);
  const [eventail, setEventail] = useState(false);
  const [travail, setTravail] = useState<CodeLangue>(() => langueTravail());
  const [avis, setAvis] = useState<CodeLangue | null>(null);
  const racine = useRef<HTMLDivElement>(null);
  const minuterie = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const minuterieAvis = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const courante = langueCourante();

  // The notice follows every change to a language other than French (never the start-up one).
  useEffect(
    () =>
      abonner((code) => {
        if (code === 'fr' || code !== langueCourante()) return; // forced French while printing is not a change
        setAvis(code);
        clearTimeout(minuterieAvis.current);
        minuterieAvis.current = setTimeout(() => setAvis(null), DUREE_AVIS_MS);
      }),
    [],
  );

  useEffect(() => {
    if (!ouvert) return;
    const dehors = (e: PointerEvent) => {
      if (racine.current && !racine.current.contains(e.target as Node)) {
        setEventail(false);
        setOuvert(false);
      }
    };
    document.addEventListener('pointerdown', dehors, true);
    return () => document.removeEventListener('pointerdown', dehors, true);
  }, [ouvert]);

  useEffect(() => () => {
    clearTimeout(minuterie.current);
    clearTimeout(minuterieAvis.current);
  }, []);

  if (!visible) return null;
  const langueTr = langueDe(travail)!;
  const langueAct = langueDe(courante)!;

  const entrer = () => {
    clearTimeout(minuterie.current);
    if (!ouvert) minuterie.current = setTimeout(() => setOuvert(true), DELAI_OUVERTURE_MS);
  };
  const sortir = () => {
    clearTimeout(minuterie.current);
    if (ouvert && !eventail) minuterie.current = setTimeout(() => setOuvert(false), DELAI_FERMETURE_MS);
  };

  return (
    <div ref={racine} className="selecteur-langue" data-effective={effective} onPointerEnter={entrer} onPointerLeave={sortir}>
      {avis && (
        <div className="avis-langue" role="status">
          <span aria-hidden="true">🌐</span> <b>{langueDe(avis)?.nom}</b> {t('avertissement.aide')}
        </div>
      )}
      {eventail && (
        <div className="eventail" role="menu" aria-label={t('selLangue.choisir')}>
          <div className="eventail-titre">{t('selLangue.choisir')}</div>
          <div className="eventail-liste">
            {LANGUES.filter((l) => l.code !== 'fr').map((l) => (
              <button
                key={l.code}
                role="menuitem"
                lang={l.code}
                className={`eventail-item${l.code === travail ? ' marque' : ''}`}
                title={l.nomFr}
                onClick={() => {
                  definirLangueTravail(l.code);
                  setTravail(l.code);
                  void definirLangue(l.code);
                  setEventail(false);
                }}
              >
                <Drapeau code={l.drapeau} taille={22} />
                <span>{l.nom}</span>
              </button>
            ))}
          </div>
        </div>
      )}
      {ouvert ? (
        <div className="pins">
          <button
            className={`pin${courante === 'fr' ? ' marque' : ''}`}
            title={t('selLangue.francais')}
            aria-label={t('selLangue.francais')}
            onClick={() => {
              void definirLangue('fr');
              setEventail(false);
            }}
          >
            <Drapeau code="fr" />
          </button>
          <button
            className="pin pin-bascule"
            title={t('selLangue.basculer')}
            aria-label={t('selLangue.basculer')}
            onClick={() => void definirLangue(courante === 'fr' ? travail : 'fr')}
          >
            <IconeBascule />
          </button>
          <button
            className={`pin${courante === travail ? ' marque' : ''}`}
            title={langueTr.nomFr}
            aria-label={langueTr.nomFr}
            aria-expanded={eventail}
            onClick={() => setEventail((v) => !v)}
          >
            <Drapeau code={langueTr.drapeau} />
          </button>
        </div>
      ) : (
        <button
          className="pin pin-repos"
          title="Langues"
          aria-label="Langues"
          onClick={() => {
            clearTimeout(minuterie.current);
            setOuvert(true);
          }}
        >
          <Drapeau code={langueAct.drapeau} />
          <span className="pin-badge"><IconeBascule /></span>
        </button>
      )}
    </div>
  );
}
