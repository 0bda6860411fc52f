import { useState } from 'react';
import {
  CHAMPS_CARTE, apercuValeur, contactsAffiches, coordonneesContact, estPartage, modifierContact, valeurChampCarte,
  type CleChampCarte, type Profil,
} from '../../model';
import { t } from '../../i18n';
import { Logo, MotMarque } from '../../brand/Logo';
import { marque } from '../../brand/marques';
import { EpinglesLangues } from './EpinglesLangues';
import { libelleChamp, typeContactAffiche } from './libelles';
import type { ModifierProfil } from './types';

const SUR_LE_NOM: readonly CleChampCarte[] = ['prenom', 'nom', 'cat'];

function EnteteCarte({ sousTitre }: { sousTitre: string }) {
  return (
    <div className="ct-face-tete">
      <Logo taille={30} />
      <div>
        <MotMarque className="ct-face-marque" />
        <div className="ct-face-sous">{sousTitre}</div>
      </div>
    </div>
  );
}

function BoutonRetourner({ onClick, cache }: { onClick: () => void; cache: boolean }) {
  return (
    <button type="button" className="ct-retourner" aria-label={t('carte.retournerCarte')} title={t('carte.retournerCarte')}
      onClick={onClick} tabIndex={cache ? -1 : 0}>
      ⟲
    </button>
  );
}

function Recto(props: { profil: Profil; partage: Record<string, boolean>; onMasquer: (cle: CleChampCarte) => void; retourner: () => void; cache: boolean }) {
  const { profil, partage } = props;
  const partages = CHAMPS_CARTE.filter((c) => estPartage(partage, c.cle));
  const valeur = (cle: CleChampCarte) => (estPartage(partage, cle) ? valeurChampCarte(profil, CHAMPS_CARTE.find((c) => c.cle === cle)!).trim() : '');
  const nom = [valeur('prenom'), valeur('nom')].filter(Boolean).join(' ');
  const cat = valeur('cat');
  const autres = partages.filter((c) => !SUR_LE_NOM.includes(c.cle));
  return (
    <div className="ct-face ct-recto" aria-hidden={props.cache} inert={props.cache}>
      <EnteteCarte sousTitre={t('carte.carteSousRecto')} />
      {nom && <div className="ct-face-nom">{nom}</div>}
      {cat && <div className="ct-face-cat">{`${t('carte.invaliditeMot')} ${cat}`.toLocaleUpperCase()}</div>}
      {partages.length === 0 ? (
        <p className="ct-face-vide">{t('carte.aucunChamp')}</p>
      ) : (
        <ul className="ct-face-lignes">
          {autres.map((c) => {
            const apercu = apercuValeur(valeurChampCarte(profil, c), c.date);
            return (
              <li key={c.cle}>
                <button type="button" title={t('carte.toucherMasquer')} onClick={() => props.onMasquer(c.cle)} data-champ={c.cle}>
                  <span className="ct-face-lbl">{libelleChamp(c.cle, profil)}</span>
                  {apercu ? <span className="ct-face-val">{apercu}</span> : <em className="ct-face-val vide">{t('carte.aCompleter')}</em>}
                </button>
              </li>
            );
          })}
        </ul>
      )}
      <div className="ct-face-pied">{t('carte.footRecto')} · {marque.domaine}</div>
      <BoutonRetourner onClick={props.retourner} cache={props.cache} />
    </div>
  );
}

function Verso(props: { profil: Profil; setProfil: ModifierProfil; retourner: () => void; cache: boolean }) {
  const surLaCarte = contactsAffiches(props.profil).filter((c) => c.inclure === true);
  return (
    <div className="ct-face ct-verso" aria-hidden={props.cache} inert={props.cache}>
      <EnteteCarte sousTitre={t('carte.carteSousVerso')} />
      {surLaCarte.length === 0 ? (
        <p className="ct-face-vide">{t('carte.aucunContact')}</p>
      ) : (
        <ul className="ct-face-lignes">
          {surLaCarte.map((c) => {
            const coord = coordonneesContact(c);
            return (
              <li key={c.id}>
                <button type="button" title={t('carte.toucherRetirer')}
                  onClick={() => props.setProfil((p) => modifierContact(p, c.id!, { inclure: false }))}>
                  <span className="ct-face-lbl">{typeContactAffiche(c)}</span>
                  {coord ? <span className="ct-face-val">{coord}</span> : <em className="ct-face-val vide">{t('carte.aCompleter')}</em>}
                  <span className="ct-face-langues"><EpinglesLangues contact={c} /></span>
                </button>
              </li>
            );
          })}
        </ul>
      )}
      <div className="ct-face-pied">{t('carte.versoMot')} · {marque.domaine}</div>
      <BoutonRetourner onClick={props.retourner} cache={props.cache} />
    </div>
  );
}

/** The card and its two faces, turned over by its round button or the wide one under it. */
export function CarteDeuxFaces(props: { profil: Profil; partage: Record<string, boolean>; onMasquer: (cle: CleChampCarte) => void; setProfil: ModifierProfil }) {
  const [verso, setVerso] = useState(false);
  const retourner = () => setVerso((v) => !v);
  return (
    <>
      <div className={`ct-carte${verso ? ' retournee' : ''}`} data-face={verso ? 'verso' : 'recto'}>
        <div className="ct-carte-interieur">
          <Recto profil={props.profil} partage={props.partage} onMasquer={props.onMasquer} retourner={retourner} cache={verso} />
          <Verso profil={props.profil} setProfil={props.setProfil} retourner={retourner} cache={!verso} />
        </div>
      </div>
      <button type="button" className="bouton ct-retourner-large" onClick={retourner}>
        {verso ? t('carte.flipVoirRecto') : t('carte.flipVoirVerso')}
      </button>
    </>
  );
}
