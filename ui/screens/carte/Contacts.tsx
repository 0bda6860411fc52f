import { useCallback, useRef, useState } from 'react';
import {
  contactsAffiches, formeNom, formePrenoms, formeTelephone, modifierContact, modifierContacts, nomContact, nouveauContact,
  retirerContact, TYPES_CONTACT_DEFAUT, TYPE_CONTACT_LIBRE, type Contact, type Profil,
} from '../../model';
import { t } from '../../i18n';
import { ChampTexte } from '../common/ChampTexte';
import { ChoixLangues } from './ChoixLangues';
import { EpinglesLangues } from './EpinglesLangues';
import { LienAppel, LienEmail } from './LiensContact';
import { typeContactAffiche } from './libelles';
import type { ModifierProfil } from './types';

const COULEURS = ['#5856d6', '#0071e3', '#10b981', '#ff9500', '#af52de'];
const TYPES_PROPOSES = [...TYPES_CONTACT_DEFAUT, TYPE_CONTACT_LIBRE];

const txt = (v: unknown) => (typeof v === 'string' ? v : '');

function CarteContact(props: {
  contact: Contact;
  position: number;
  ouvert: boolean;
  basculer: () => void;
  setProfil: ModifierProfil;
}) {
  const { contact: c } = props;
  const id = c.id ?? '';
  const [langues, setLangues] = useState(false);
  const epingles = useRef<HTMLButtonElement>(null);
  const fermerLangues = useCallback(() => setLangues(false), []);
  const modifier = (modif: Partial<Contact>) => props.setProfil((p) => modifierContact(p, id, modif));
  const champ = (nom: keyof Contact & string) => (v: string) => modifier({ [nom]: v });
  const nom = nomContact(c);
  const idDetails = `ct-contact-${id}`;
  return (
    <article className="ct-contact" style={{ borderLeftColor: COULEURS[props.position % COULEURS.length] }} data-contact={id}>
      <div className="ct-contact-tete" onClick={props.basculer}>
        <button type="button" className="ct-contact-ouvrir" aria-expanded={props.ouvert} aria-controls={idDetails}
          onClick={(e) => { e.stopPropagation(); props.basculer(); }}>
          <span className="ct-fleche" aria-hidden="true">{props.ouvert ? '▾' : '▸'}</span>
          <span className="ct-contact-type">{typeContactAffiche(c)}</span>
          <span className={`ct-contact-nom${nom ? '' : ' vide'}`}>{nom || t('carte.aCompleterPlain')}</span>
        </button>
        <button ref={epingles} type="button" className="ct-epingles" title={t('carte.langTitre')} aria-label={t('carte.langTitre')}
          aria-expanded={langues} onClick={(e) => { e.stopPropagation(); setLangues((o) => !o); }}>
          <EpinglesLangues contact={c} />
          <span className="ct-epingle plus" aria-hidden="true">+</span>
        </button>
        <button type="button" role="switch" aria-checked={c.inclure === true} className={`ct-sur-carte${c.inclure ? ' actif' : ''}`}
          onClick={(e) => { e.stopPropagation(); modifier({ inclure: !c.inclure }); }}>
          <span className="ct-interrupteur" aria-hidden="true"><span /></span>
          {t('carte.surLaCarte')}
        </button>
        <button type="button" className="ct-croix" title={t('carte.retirer')} aria-label={t('carte.retirer')}
          onClick={(e) => { e.stopPropagation(); props.setProfil((p) => retirerContact(p, id)); }}>
          ×
        </button>
      </div>
      {langues && <ChoixLangues contact={c} ancre={epingles} onFermer={fermerLangues} onChanger={(langs) => modifier({ langs })} />}
      {props.ouvert && (
        <div className="ct-contact-details ct-grille" id={idDetails}>
          <label className="champ ct-large">
            <span>{t('carte.fldTypeContact')}</span>
            <ChampTexte valeur={txt(c.type)} onSaisie={champ('type')} placeholder={t('carte.phTypeContact')} list="ct-types-contact" />
          </label>
          <label className="champ">
            <span>{t('carte.lbl_prenom')}</span>
            <ChampTexte valeur={txt(c.prenom)} onSaisie={champ('prenom')} forme={formePrenoms} />
          </label>
          <label className="champ">
            <span>{t('carte.lbl_nom')}</span>
            <ChampTexte valeur={txt(c.nom)} onSaisie={champ('nom')} forme={formeNom} />
          </label>
          <div className="champ">
            <label htmlFor={`${idDetails}-tel`}>{t('carte.lbl_tel')}</label>
            <span className="ct-saisie-lien">
              <ChampTexte id={`${idDetails}-tel`} valeur={txt(c.tel)} onSaisie={champ('tel')} forme={formeTelephone} inputMode="tel" />
              <LienAppel tel={txt(c.tel)} />
            </span>
          </div>
          <div className="champ">
            <label htmlFor={`${idDetails}-email`}>{t('carte.lbl_email')}</label>
            <span className="ct-saisie-lien">
              <ChampTexte id={`${idDetails}-email`} valeur={txt(c.email)} onSaisie={champ('email')} type="email" />
              <LienEmail email={txt(c.email)} />
            </span>
          </div>
        </div>
      )}
    </article>
  );
}

/** "Contacts personnels & familiaux": the people to reach, their languages, and whether the card's back shows them. */
export function Contacts({ profil, setProfil }: { profil: Profil; setProfil: ModifierProfil }) {
  const [ouverts, setOuverts] = useState<ReadonlySet<string>>(new Set());
  const contacts = contactsAffiches(profil);
  const basculer = (id: string) => setOuverts((o) => {
    const n = new Set(o);
    if (n.has(id)) n.delete(id); else n.add(id);
    return n;
  });
  const ajouter = () => {
    const c = nouveauContact();
    setProfil((p: Profil) => modifierContacts(p, (cs) => [...cs, c]));
    setOuverts((o) => new Set(o).add(c.id!));
  };
  return (
    <section className="carte-verre ct-contacts">
      <h3>{t('carte.contactsTitre')}</h3>
      <p className="indice">{t('carte.contactsIntro')}</p>
      <datalist id="ct-types-contact">
        {TYPES_PROPOSES.map((type) => <option key={type} value={type} />)}
      </datalist>
      {contacts.map((c, i) => (
        <CarteContact key={c.id ?? i} contact={c} position={i} ouvert={ouverts.has(c.id ?? '')} basculer={() => basculer(c.id ?? '')}
          setProfil={setProfil} />
      ))}
      <button type="button" className="bouton-ajout-large" onClick={ajouter}>{t('carte.btnAjouterContact')}</button>
    </section>
  );
}
