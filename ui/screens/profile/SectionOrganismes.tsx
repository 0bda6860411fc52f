import { useRef } from 'react';
import {
  adresseSite, emailValide, filtrerDepartement, filtrerJour, formeNomPropre, formeTelephone, lienCarte, lienTelephone,
  modifierA, nouvelOrganisme, retirerA, telephoneValide, typeQuiVerse, typesOrganismesProposes,
  type Organisme, type Profil,
} from '../../model';
import { t, type CleTraduction } from '../../i18n';
import { texte } from '../../i18n/texte';
import { alerte } from '../common/messages';
import { nommerChoixFichier } from '../common/choixFichier';
import { Champ, ChampTexte } from './Champs';
import { logoDepuisFichier } from './logo';
import { Section } from './Section';
import type { ModifierProfil } from './types';

// texte-donnee: organisation types as stored in case files, each with the key of its shown name.
const LIBELLES_TYPES: Readonly<Record<string, CleTraduction>> = {
  Employeur: 'orgType.employeur',
  Impôts: 'orgType.impots',
  Prévoyance: 'orgType.prevoyance',
  'Assistante sociale': 'orgType.assistanteSociale',
  'Auxiliaire de vie': 'orgType.auxiliaireVie',
  'CARSAT (retraite)': 'orgType.carsat',
  Autre: 'orgType.autre',
};

export const libelleTypeOrganisme = (type: string) => (LIBELLES_TYPES[type] ? t(LIBELLES_TYPES[type]) : type);

/** The logo square: a picture from the device, scaled to 64 × 64; an unreadable file changes nothing. */
function CarreLogo(props: { logo?: string; onLogo: (logo: string | undefined) => void }) {
  const entree = useRef<HTMLInputElement>(null);
  const titre = props.logo ? t('prof2.logoChanger') : t('prof2.logoAjouter');
  return (
    <div className="prf-logo">
      <button type="button" className="prf-logo-carre" title={titre} aria-label={titre} onClick={() => {
        nommerChoixFichier(t('fichiers.titreLogo'), t('fichiers.filtreImages'));
        entree.current?.click();
      }}>
        {props.logo ? <img src={props.logo} alt="" width={64} height={64} /> : <span aria-hidden="true">＋</span>}
      </button>
      <input ref={entree} type="file" accept="image/*" hidden onChange={async (e) => {
        const f = e.target.files?.[0];
        e.target.value = '';
        if (!f) return;
        const logo = await logoDepuisFichier(f);
        if (logo) props.onLogo(logo);
        else await alerte(texte('prof2.logoIllisible'), { genre: 'warning' });
      }} />
      {props.logo && (
        <button type="button" className="bouton-lien" onClick={() => props.onLogo(undefined)}>{t('prof2.logoRetirer')}</button>
      )}
    </div>
  );
}

function CarteOrganisme(props: { profil: Profil; o: Organisme; modifier: (m: Partial<Organisme>) => void; retirer: () => void }) {
  const { o, modifier } = props;
  const type = typeof o.type === 'string' && o.type ? o.type : 'Autre';
  const tel = String(o.tel ?? '');
  const email = String(o.email ?? '');
  const site = adresseSite(String(o.site ?? ''));
  const carte = lienCarte(String(o.adresse ?? ''));
  return (
    <div className="prf-organisme">
      <div className="prf-organisme-tete">
        <CarreLogo logo={typeof o.logo === 'string' && o.logo ? o.logo : undefined} onLogo={(logo) => {
          if (logo) modifier({ logo });
          else modifier({ logo: undefined });
        }} />
        <select aria-label={t('prof2.fldType')} value={type} onChange={(e) => modifier({ type: e.target.value })}>
          {typesOrganismesProposes(props.profil, type).map((x) => <option key={x} value={x}>{libelleTypeOrganisme(x)}</option>)}
        </select>
        <button type="button" className="prf-croix" aria-label={t('prof2.retirerOrganisme')} title={t('prof2.retirerOrganisme')}
          onClick={props.retirer}>×</button>
      </div>
      <div className="prf-grille">
        <Champ etiquette={t('prof2.fldNomOrg')}>
          <ChampTexte valeur={String(o.nom ?? '')} onSaisie={(v) => modifier({ nom: v })} forme={formeNomPropre} />
        </Champ>
        <Champ etiquette={t('prof2.fldInterlocuteur')}>
          <ChampTexte valeur={String(o.interlocuteur ?? '')} onSaisie={(v) => modifier({ interlocuteur: v })} forme={formeNomPropre} />
        </Champ>
        <Champ etiquette={t('prof2.fldTelephone')} indice={telephoneValide(tel) && (
          <>✓ <a href={lienTelephone(tel)}>{t('prof2.appeler')}</a></>
        )}>
          <ChampTexte type="tel" valeur={tel} onSaisie={(v) => modifier({ tel: v })} forme={formeTelephone} />
        </Champ>
        <Champ etiquette={t('prof2.fldEmail')} indice={emailValide(email) && (
          <>✓ <a href={`mailto:${email.trim()}`}>{t('prof2.ecrireEmail')}</a></>
        )}>
          <ChampTexte type="email" valeur={email} onSaisie={(v) => modifier({ email: v.trim() })} />
        </Champ>
        <Champ etiquette={t('prof2.fldSite')} indice={site && <a href={site} target="_blank" rel="noreferrer">{t('prof2.ouvrirSite')}</a>}>
          <ChampTexte type="url" valeur={String(o.site ?? '')} onSaisie={(v) => modifier({ site: v.trim() })} />
        </Champ>
        <Champ etiquette={t('prof2.fldDept')}>
          <ChampTexte valeur={String(o.dept ?? '')} onSaisie={(v) => modifier({ dept: v })} filtre={filtrerDepartement} />
        </Champ>
        <Champ etiquette={t('prof2.fldAdresse')} className="prf-large"
          indice={carte && <a href={carte} target="_blank" rel="noreferrer">{t('prof2.voirCarte')}</a>}>
          <ChampTexte valeur={String(o.adresse ?? '')} onSaisie={(v) => modifier({ adresse: v })} />
        </Champ>
      </div>
      {typeQuiVerse(type) && (
        <div className="prf-payeur">
          <label className="prf-interrupteur">
            <input type="checkbox" role="switch" checked={o.payeur === true} onChange={(e) => modifier({ payeur: e.target.checked })} />
            <span>{t('prof2.togPayeur')}</span>
          </label>
          {o.payeur === true && (
            <>
              <div className="prf-grille">
                <Champ etiquette={t('prof2.fldVersDu')}>
                  <ChampTexte inputMode="numeric" valeur={String(o.versDu ?? '')} onSaisie={(v) => modifier({ versDu: v })} filtre={filtrerJour} />
                </Champ>
                <Champ etiquette={t('prof2.fldVersAu')}>
                  <ChampTexte inputMode="numeric" valeur={String(o.versAu ?? '')} onSaisie={(v) => modifier({ versAu: v })} filtre={filtrerJour} />
                </Champ>
              </div>
              <p className="indice">{t('prof2.hintVersement')}</p>
            </>
          )}
        </div>
      )}
      {type === 'URSSAF' && <p className="indice">{t('prof2.urssafNote')}</p>}
    </div>
  );
}

/** "Organismes qui vous suivent": one card per organisation. */
export function SectionOrganismes({ profil, setProfil }: { profil: Profil; setProfil: ModifierProfil }) {
  const organismes = (profil.organismes ?? []) as Organisme[];
  const n = organismes.length;
  return (
    <Section titre={t('prof2.scOrganismes')} resume={t(n === 1 ? 'prof2.sumOrganisme' : 'prof2.sumOrganismes', { n })}>
      {organismes.map((o, i) => (
        <CarteOrganisme key={i} profil={profil} o={o}
          modifier={(m) => setProfil((p) => ({ ...p, organismes: modifierA(p.organismes, i, m).map((x, j) => (j === i ? sansVides(x) : x)) }))}
          retirer={() => setProfil((p) => ({ ...p, organismes: retirerA(p.organismes, i) }))} />
      ))}
      <button type="button" className="bouton" onClick={() => setProfil((p) => ({ ...p, organismes: [...(p.organismes ?? []), nouvelOrganisme()] }))}>
        {t('prof2.ajouterOrganisme')}
      </button>
    </Section>
  );
}

/** A removed logo leaves no empty field behind. */
function sansVides(o: Organisme): Organisme {
  if (o.logo !== undefined) return o;
  const { logo: _retire, ...reste } = o;
  return reste;
}
