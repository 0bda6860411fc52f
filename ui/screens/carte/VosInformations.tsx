import { useEffect, useId, useRef, useState, type ReactNode } from 'react';
import {
  CHAMPS_CARTE, GROUPES_CARTE, formeNom, formeNss, formePrenoms, formeTelephone, valeurChampCarte,
  type ChampCarte, type CleChampCarte, type Profil,
} from '../../model';
import { t, type CleTraduction } from '../../i18n';
import { ChampTexte } from '../common/ChampTexte';
import { LienAdresse, LienAppel, LienEmail } from './LiensContact';
import { libelleChamp, titreGroupe } from './libelles';
import type { ModifierProfil } from './types';

const CIVILITES: ReadonlyArray<[string, CleTraduction]> = [['Monsieur', 'civ.m'], ['Madame', 'civ.mme'], ['Autre', 'civ.autre']];

const FORMES: Partial<Record<CleChampCarte, (v: string) => string>> = { nom: formeNom, prenom: formePrenoms, tel: formeTelephone };

const AVEC_EXEMPLE: readonly CleChampCarte[] = ['situationFam', 'rqth', 'protection', 'employeur', 'poste', 'situation', 'objet'];
const exemple = (cle: CleChampCarte) => (AVEC_EXEMPLE.includes(cle) ? t(`carte.ph_${cle}` as CleTraduction) : undefined);

const DUREE_PULSATION_MS = 2000;

/** A field edited in the profile tab: greyed; a click makes its hint pulse for two seconds. */
function ChampLectureSeule({ libelle, valeur }: { libelle: string; valeur: string }) {
  const [pulse, setPulse] = useState(false);
  const minuterie = useRef<ReturnType<typeof setTimeout>>(undefined);
  useEffect(() => () => clearTimeout(minuterie.current), []);
  const signaler = () => {
    clearTimeout(minuterie.current);
    setPulse(false);
    // Next frame, so that a second click restarts the pulse.
    requestAnimationFrame(() => setPulse(true));
    minuterie.current = setTimeout(() => setPulse(false), DUREE_PULSATION_MS);
  };
  return (
    <div className="ct-champ lecture-seule" onClick={signaler} title={t('carte.pourquoiGrise')}>
      <label className="champ">
        <span>{libelle}</span>
        <input value={valeur} readOnly aria-readonly="true" />
      </label>
      <span className={`indice ct-indice-grise${pulse ? ' pulse' : ''}`}>{t('carte.modifieProfil')}</span>
    </div>
  );
}

function Libelle({ champ, profil }: { champ: ChampCarte; profil: Profil }) {
  return (
    <span>
      {libelleChamp(champ.cle, profil)}
      {champ.cle === 'nss' && <span className="ct-sensible">{t('carte.sensible')}</span>}
    </span>
  );
}

function ChampInfo({ champ, profil, setProfil }: { champ: ChampCarte; profil: Profil; setProfil: ModifierProfil }) {
  const id = useId();
  const valeur = valeurChampCarte(profil, champ);
  const ecrire = (v: string) => setProfil((p) => ({ ...p, [champ.champProfil]: v }));
  if (champ.lectureSeule) return <ChampLectureSeule libelle={libelleChamp(champ.cle, profil)} valeur={valeur} />;
  if (champ.cle === 'civilite') {
    return (
      <div className="ct-champ champ" role="radiogroup" aria-label={libelleChamp('civilite', profil)}>
        <span>{libelleChamp('civilite', profil)}</span>
        <div className="ct-bascule">
          {CIVILITES.map(([v, cle]) => (
            <button key={v} type="button" role="radio" aria-checked={valeur === v} className={valeur === v ? 'choisi' : ''}
              onClick={() => setProfil((p) => ({ ...p, civilite: p.civilite === v ? '' : v }))}>
              {t(cle)}
            </button>
          ))}
        </div>
      </div>
    );
  }
  if (champ.multiligne) {
    return (
      <label className="ct-champ champ ct-large">
        <Libelle champ={champ} profil={profil} />
        <textarea rows={3} value={valeur} placeholder={exemple(champ.cle)} onChange={(e) => ecrire(e.target.value)} />
      </label>
    );
  }
  let lien: ReactNode = null;
  if (champ.cle === 'tel') lien = <LienAppel tel={valeur} />;
  if (champ.cle === 'email') lien = <LienEmail email={valeur} />;
  if (champ.cle === 'adresse') lien = <LienAdresse adresse={valeur} />;
  return (
    <div className="ct-champ champ">
      <label htmlFor={id}><Libelle champ={champ} profil={profil} /></label>
      <span className="ct-saisie-lien">
        <ChampTexte id={id} valeur={valeur} onSaisie={ecrire} forme={FORMES[champ.cle]} placeholder={exemple(champ.cle)}
          filtre={champ.cle === 'nss' ? formeNss : undefined} type={champ.date ? 'date' : champ.cle === 'email' ? 'email' : 'text'}
          inputMode={champ.cle === 'nss' ? 'numeric' : champ.cle === 'tel' ? 'tel' : undefined} />
        {lien}
      </span>
    </div>
  );
}

/** "Vos informations": the card's fields, edited in place and written to the profile at once. */
export function VosInformations({ profil, setProfil }: { profil: Profil; setProfil: ModifierProfil }) {
  return (
    <section className="carte-verre ct-infos">
      <h3>{t('carte.vosInfos')}</h3>
      {GROUPES_CARTE.map((g) => {
        const champs = CHAMPS_CARTE.filter((c) => c.groupe === g);
        return (
          <div key={g} className="ct-infos-groupe" role="group" aria-label={titreGroupe(g)}>
            <h4>{titreGroupe(g)}</h4>
            <div className="ct-grille">
              {champs.filter((c) => !c.multiligne).map((c) => <ChampInfo key={c.cle} champ={c} profil={profil} setProfil={setProfil} />)}
            </div>
            {champs.filter((c) => c.multiligne).map((c) => <ChampInfo key={c.cle} champ={c} profil={profil} setProfil={setProfil} />)}
          </div>
        );
      })}
    </section>
  );
}
