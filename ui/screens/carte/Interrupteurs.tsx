import type { KeyboardEvent } from 'react';
import {
  CHAMPS_CARTE, GROUPES_CARTE, apercuValeur, estPartage, valeurChampCarte, type ChampCarte, type CleChampCarte, type Profil,
} from '../../model';
import { t } from '../../i18n';
import { libelleChamp, titreGroupe } from './libelles';

function Rangee(props: { champ: ChampCarte; profil: Profil; actif: boolean; onBasculer: (cle: CleChampCarte) => void }) {
  const { champ, profil, actif } = props;
  const libelle = libelleChamp(champ.cle, profil);
  const surTouche = (e: KeyboardEvent) => {
    if (e.key !== ' ' && e.key !== 'Enter') return;
    e.preventDefault();
    props.onBasculer(champ.cle);
  };
  return (
    <div role="switch" aria-checked={actif} aria-label={libelle} tabIndex={0} data-champ={champ.cle}
      className={`ct-rangee${actif ? ' actif' : ''}`} onClick={() => props.onBasculer(champ.cle)} onKeyDown={surTouche}>
      <span className="ct-rangee-libelle">
        {libelle}
        {champ.cle === 'nss' && <span className="ct-sensible">{t('carte.sensible')}</span>}
      </span>
      <span className="ct-rangee-valeur">{apercuValeur(valeurChampCarte(profil, champ), champ.date)}</span>
      <span className="ct-interrupteur" aria-hidden="true"><span /></span>
    </div>
  );
}

/** "Ce que vous partagez": one switch row per field, by group. */
export function Interrupteurs(props: { profil: Profil; partage: Record<string, boolean>; onBasculer: (cle: CleChampCarte) => void }) {
  return (
    <section className="carte-verre ct-partage">
      <h3>{t('carte.ceQueVousPartagez')}</h3>
      <p className="indice">{t('carte.touchezRangee')}</p>
      {GROUPES_CARTE.map((g) => (
        <div key={g} className="ct-groupe" role="group" aria-label={titreGroupe(g)}>
          <h4>{titreGroupe(g)}</h4>
          {CHAMPS_CARTE.filter((c) => c.groupe === g).map((c) => (
            <Rangee key={c.cle} champ={c} profil={props.profil} actif={estPartage(props.partage, c.cle)} onBasculer={props.onBasculer} />
          ))}
        </div>
      ))}
    </section>
  );
}
