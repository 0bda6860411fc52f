import { memo, useState, type CSSProperties, type ReactNode } from 'react';
import {
  COULEURS_ORIGINE, lienTelephone, liensCarte, organismeCalendrier,
  type ElementCalendrier, type OrganismeCalendrier, type ProchaineDeclaration,
} from '../../model';
import { dateLongue, t } from '../../i18n';
import { libelleRythme, textePeriode } from '../common/declarationCpam';
import { lire, traduit } from './textes';

/** What a card can ask of the calendar. */
export interface ActionsCarte {
  marquerFait: (e: ElementCalendrier) => void;
  modifierRdv: (e: ElementCalendrier) => void;
  supprimerRdv: (e: ElementCalendrier) => void;
  choisirRythme: (rythme: 'trim' | 'mens') => void;
  allerAuProfil: () => void;
  /** Opens the declaration preparation tab on the months the declaration covers. */
  preparerDeclaration: (periode: ProchaineDeclaration['periode']) => void;
}

function Etiquette({ e }: { e: ElementCalendrier }) {
  if (e.origine === 'perso') return <span className="cal-tag cal-tag-perso">📌 {t('cal.tagRdv')}</span>;
  if (e.origine === 'versement') return <span className="cal-tag cal-tag-versement">💶 {t('cal.tagVersement')}</span>;
  const org = organismeCalendrier(e.organisme!);
  return <span className="cal-tag cal-tag-officiel">{org.icone} {traduit(org.nom)}</span>;
}

/** An outside link: the page's link interception hands it to the system in the desktop shell. */
function LienExterne(props: { href: string; className?: string; children: ReactNode }) {
  return (
    <a className={props.className} href={props.href} target="_blank" rel="noopener noreferrer">
      {props.children}
    </a>
  );
}

/** A field of a stored record, which may hold anything. */
function champ(x: unknown): string {
  return typeof x === 'string' ? x.trim() : '';
}

function DetailsRdv({ e }: { e: ElementCalendrier }) {
  const lieu = champ(e.rdv?.lieu);
  const tel = champ(e.rdv?.tel);
  const email = champ(e.rdv?.email);
  const cartes = lieu ? liensCarte(lieu) : null;
  return (
    <>
      {lieu && <div className="cal-lieu">📍 {lieu}</div>}
      {(tel || email) && (
        <div className="cal-actions">
          {tel && <LienExterne className="bouton cal-bouton" href={lienTelephone(tel)}>📞 {t('cal.appeler')}</LienExterne>}
          {email && <LienExterne className="bouton cal-bouton" href={`mailto:${email}`}>✉️ {t('cal.ecrire')}</LienExterne>}
        </div>
      )}
      {cartes && (
        <div className="cal-cartes">
          <span>{t('cal.yAller')}</span>
          <LienExterne href={cartes.google}>🗺️{t('cal.googleMaps')}</LienExterne>
          <LienExterne href={cartes.openStreetMap}>🗺️{t('cal.openStreetMap')}</LienExterne>
          <LienExterne href={cartes.waze}>🚗{t('cal.waze')}</LienExterne>
        </div>
      )}
    </>
  );
}

function Explication(props: { org: OrganismeCalendrier; rythme: 'trim' | 'mens'; choisirRythme: ActionsCarte['choisirRythme'] }) {
  const { org } = props;
  return (
    <div className="cal-explication">
      <p>{traduit(org.explication)}</p>
      {org.note && <p className="cal-note-org">ℹ️ {traduit(org.note)}</p>}
      {org.id === 'urssaf' && (
        <div className="cal-rythme">
          <span>{t('cal.monRythme')}</span>
          <span className="cal-bascule" role="radiogroup" aria-label={t('cal.monRythme')}>
            {(['trim', 'mens'] as const).map((r) => (
              <button key={r} type="button" role="radio" aria-checked={props.rythme === r}
                className={props.rythme === r ? 'actif' : ''} onClick={() => props.choisirRythme(r)}>
                {t(r === 'trim' ? 'cal.trimestrielle' : 'cal.mensuelle')}
              </button>
            ))}
          </span>
        </div>
      )}
    </div>
  );
}

/** The resources declaration: its rhythm, the last one sent, the months to declare and the way to prepare them. */
function DetailsDeclaration(props: { d: ProchaineDeclaration; preparer: ActionsCarte['preparerDeclaration'] }) {
  const { d } = props;
  return (
    <div className="cal-declaration">
      <div>{t('cal.declRythme', { rythme: libelleRythme(d.rythme) })}</div>
      <div className="cal-derniere">
        {d.derniere ? t('cal.declDerniere', { date: dateLongue(d.derniere) }) : t('cal.declAucune')}
      </div>
      <div>{t('cal.declPeriode', { periode: textePeriode(d.periode.debut, d.periode.fin) })}</div>
      <button type="button" className="bouton cal-bouton cal-preparer" onClick={() => props.preparer(d.periode)}>
        {t('cal.declPreparer')}
      </button>
      <p className="cal-note-org">ℹ️ {t('cal.declCourrierPrevaut')}</p>
    </div>
  );
}

function DetailsOfficiel(props: { e: ElementCalendrier; rythme: 'trim' | 'mens'; actions: ActionsCarte }) {
  const [ouvert, setOuvert] = useState(false);
  const org = organismeCalendrier(props.e.organisme!);
  return (
    <>
      {props.e.declaration && <DetailsDeclaration d={props.e.declaration} preparer={props.actions.preparerDeclaration} />}
      <button type="button" className="bouton-lien cal-comprendre" aria-expanded={ouvert} onClick={() => setOuvert(!ouvert)}>
        {t(ouvert ? 'cal.masquerExpl' : 'cal.comprendreDemarche')}
      </button>
      {ouvert && <Explication org={org} rythme={props.rythme} choisirRythme={props.actions.choisirRythme} />}
      {org.lien && (
        <div className="cal-actions">
          <LienExterne className="bouton cal-bouton" href={org.lien.url}>{traduit(org.lien.libelle)} ↗</LienExterne>
          <button type="button" className="bouton cal-bouton cal-fait" onClick={() => props.actions.marquerFait(props.e)}>
            {t('cal.fait')}
          </button>
        </div>
      )}
    </>
  );
}

/**
 * One upcoming item: the strip and tag of its kind, its date and badge, and what can be done with
 * it. Drawn again only when its own properties change (a list may hold hundreds).
 */
export const CarteElement = memo(function CarteElement(props: {
  e: ElementCalendrier;
  /** The interface language: a change draws the card again. */
  langue: string;
  rythme: 'trim' | 'mens';
  optionsOuvertes: boolean;
  basculerOptions: (cle: string) => void;
  actions: ActionsCarte;
}) {
  const { e, actions } = props;
  const info = lire(e.info);
  const basculer = () => props.basculerOptions(e.cle);
  const option = (faire: () => void) => () => {
    basculer();
    faire();
  };
  return (
    <article className={`cal-carte carte-verre cal-${e.origine}${props.optionsOuvertes ? ' options-ouvertes' : ''}`} style={{ '--cal-couleur': COULEURS_ORIGINE[e.origine] } as CSSProperties}
      data-cle={e.cle}>
      <div className="cal-haut">
        <Etiquette e={e} />
        <span className="cal-date">
          {dateLongue(e.date)}
          {e.heure && ` · ${e.heure}`}
        </span>
        <span className="cal-badge">{e.jours <= 0 ? t('cal.aujourdhui') : t('cal.dansJours', { n: e.jours })}</span>
        <button type="button" className="cal-plus" title={t('cal.plusOptions')} aria-label={t('cal.plusOptions')}
          aria-expanded={props.optionsOuvertes} onClick={basculer}>⋯</button>
      </div>
      {props.optionsOuvertes && (
        <div className="cal-options" role="menu">
          <button type="button" role="menuitem" onClick={option(() => actions.marquerFait(e))}>{t('cal.marquerFait')}</button>
          {e.origine === 'perso' && (
            <>
              <button type="button" role="menuitem" onClick={option(() => actions.modifierRdv(e))}>{t('cal.modifierRdv')}</button>
              <button type="button" role="menuitem" className="cal-danger" onClick={option(() => actions.supprimerRdv(e))}>
                {t('cal.supprimerRdv')}
              </button>
            </>
          )}
        </div>
      )}
      <div className="cal-titre">{lire(e.titre)}</div>
      {info && <div className="cal-info">{info}</div>}
      {e.origine === 'perso' && <DetailsRdv e={e} />}
      {e.origine === 'versement' && (
        <div className="cal-actions">
          <button type="button" className="bouton cal-bouton cal-fait" onClick={() => actions.marquerFait(e)}>{t('cal.marquerRecu')}</button>
          <button type="button" className="bouton-lien" onClick={actions.allerAuProfil}>{t('cal.modifierOrganisme')}</button>
        </div>
      )}
      {e.origine === 'officiel' && <DetailsOfficiel e={e} rythme={props.rythme} actions={actions} />}
    </article>
  );
});
