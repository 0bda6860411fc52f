import { useCallback, useEffect, useMemo, useRef, useState } from 'react';
import {
  choisirRythmeUrssaf, elementsCalendrier, enregistrerRdv, historiqueCalendrier, horsInvalidite,
  marquerFait, retablirEcheance, saisieDeRdv, saisieRdvVide, supprimerDeHistorique, supprimerRdv,
  type ElementCalendrier, type SaisieRdv,
} from '../../model';
import { t, useLangue } from '../../i18n';
import type { ProprietesOnglet } from '../common/onglet';
import { CarteElement, type ActionsCarte } from './CarteElement';
import { FormulaireRdv } from './FormulaireRdv';
import { Historique } from './Historique';
import { lire } from './textes';
import './calendrier.css';

type Formulaire = { ouvert: false } | { ouvert: true; idEdite: string | null; saisie: SaisieRdv };

/** Cards drawn at once when the tab opens: more than a screen holds. */
const PREMIER_LOT = 10;
/** Cards added at each following step, until the list is complete. */
const LOT_SUIVANT = 24;

/**
 * How many cards to draw: a long list (hundreds of appointments) opens with its first cards and
 * completes itself in the following tasks, so the tab shows at once and stays responsive.
 */
function useAffichageProgressif(total: number): number {
  const [montres, setMontres] = useState(PREMIER_LOT);
  useEffect(() => {
    if (montres >= total) return;
    const suite = setTimeout(() => setMontres((n) => n + LOT_SUIVANT), 0);
    return () => clearTimeout(suite);
  }, [montres, total]);
  return montres;
}

/**
 * The calendar tab: pause banner, appointment form, upcoming items, history. (The session drops
 * the expired marks each time the tab is opened.)
 */
export function Calendrier({ dossier, operations, vue }: ProprietesOnglet) {
  const { setProfil, changerOnglet } = operations;
  const choisirPeriode = vue.setPeriodeDeclaration;
  const langue = useLangue();
  const [formulaire, setFormulaire] = useState<Formulaire>({ ouvert: false });
  const [options, setOptions] = useState<string | null>(null);
  const haut = useRef<HTMLDivElement>(null);

  const maintenant = new Date();
  const profil = dossier.profil;
  const enPause = horsInvalidite(profil, maintenant.getFullYear(), maintenant.getMonth());
  // Recomputed when the case file, the pause or the day changes, not when a card's options open:
  // the list depends on today's date only.
  const aujourdhui = new Date(maintenant.getFullYear(), maintenant.getMonth(), maintenant.getDate()).getTime();
  const elements = useMemo(() => elementsCalendrier(dossier, enPause, new Date(aujourdhui)), [dossier, enPause, aujourdhui]);
  const historique = useMemo(() => historiqueCalendrier(dossier), [dossier]);
  const montres = useAffichageProgressif(elements.length);
  const rythme = profil.urssafPeriode === 'mens' ? 'mens' : 'trim';
  const nouveauOuvert = formulaire.ouvert && formulaire.idEdite === null;

  const basculerOptions = useCallback((cle: string) => setOptions((o) => (o === cle ? null : cle)), []);
  const actions: ActionsCarte = useMemo(() => ({
    marquerFait: (e) => setProfil((p) => marquerFait(p, e, lire(e.titre), new Date())),
    modifierRdv: (e: ElementCalendrier) => {
      if (!e.rdv) return;
      setFormulaire({ ouvert: true, idEdite: String(e.rdv.id ?? ''), saisie: saisieDeRdv(e.rdv) });
      haut.current?.scrollIntoView({ block: 'start', behavior: 'smooth' });
    },
    supprimerRdv: (e) => setProfil((p) => supprimerRdv(p, e.id)),
    choisirRythme: (r) => setProfil((p) => choisirRythmeUrssaf(p, r)),
    allerAuProfil: () => changerOnglet('profil'),
    preparerDeclaration: (periode) => {
      choisirPeriode?.(periode);
      changerOnglet('declaration');
    },
  }), [setProfil, changerOnglet, choisirPeriode]);

  return (
    <div className="cal" ref={haut} data-elements={elements.length}>
      {enPause && (
        <div className="cal-pause" role="status">
          <strong>{t('cal.pauseTitre')}</strong>
          <p>{t('cal.pauseTexte')}</p>
        </div>
      )}
      <button type="button" className="bouton-ajout-large" aria-expanded={nouveauOuvert}
        onClick={() => setFormulaire(nouveauOuvert ? { ouvert: false } : { ouvert: true, idEdite: null, saisie: saisieRdvVide() })}>
        {t(nouveauOuvert ? 'cal.fermer' : 'cal.ajouterRdv')}
      </button>
      {formulaire.ouvert && (
        <FormulaireRdv
          key={formulaire.idEdite ?? 'nouveau'}
          saisie={formulaire.saisie}
          edition={formulaire.idEdite !== null}
          onChange={(saisie) => setFormulaire({ ...formulaire, saisie })}
          onEnregistrer={() => {
            const { saisie, idEdite } = formulaire;
            setProfil((p) => enregistrerRdv(p, saisie, idEdite, new Date()));
            setFormulaire({ ouvert: false });
          }}
        />
      )}
      <h2 className="cal-section">{t('cal.ceQuiArrive')}</h2>
      {elements.length === 0 ? (
        <div className="cal-vide carte-verre">
          <strong>{t('cal.rienAVenir')}</strong>
          <p>{t('cal.rienAVenirSous')}</p>
        </div>
      ) : (
        <div className="cal-liste">
          {elements.slice(0, montres).map((e) => (
            <CarteElement
              key={e.cle}
              e={e}
              langue={langue}
              rythme={rythme}
              optionsOuvertes={options === e.cle}
              basculerOptions={basculerOptions}
              actions={actions}
            />
          ))}
        </div>
      )}
      {historique.length > 0 && (
        <Historique
          elements={historique}
          retablir={(cle) => setProfil((p) => retablirEcheance(p, cle))}
          supprimer={(cle) => setProfil((p) => supprimerDeHistorique(p, cle))}
        />
      )}
      <p className="cal-indicatif">{t('cal.datesIndicatives')}</p>
    </div>
  );
}
