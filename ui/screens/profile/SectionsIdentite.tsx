import {
  filtrerTailleFoyer, formeNom, formeNomPropre, formeNss, formePrenoms, nomAffiche, tailleFoyerEnCours,
  tailleFoyerQuittee, texteTailleFoyer, type Profil,
} from '../../model';
import { t, type CleTraduction } from '../../i18n';
import { useCleChampDate } from '../common/ChampDate';
import { Champ, ChampSaisi, ChampTexte } from './Champs';
import { Section } from './Section';
import type { ModifierProfil } from './types';

const CIVILITES: ReadonlyArray<[string, CleTraduction]> = [['Monsieur', 'civ.m'], ['Madame', 'civ.mme'], ['Autre', 'civ.autre']];

const txt = (v: unknown) => (typeof v === 'string' ? v : v == null ? '' : String(v));

export function SectionEtatCivil({ profil, setProfil }: { profil: Profil; setProfil: ModifierProfil }) {
  const champ = (nom: keyof Profil) => (v: string) => setProfil((p) => ({ ...p, [nom]: v }));
  return (
    <Section titre={t('prof.scEtatCivil')} resume={nomAffiche(profil, t('accueil.sansNom'))}>
      <div className="prf-grille">
        <Champ etiquette={t('prof.fldRefDossier')} indice={t('prof.hintRefDossier')} className="prf-large">
          <ChampTexte valeur={txt(profil.refDossier)} onSaisie={champ('refDossier')} placeholder={t('prof.phRefDossier')} />
        </Champ>
        <div className="champ prf-large" role="radiogroup" aria-label={t('prof.fldCivilite')}>
          <span>{t('prof.fldCivilite')}</span>
          <div className="prf-bascule">
            {CIVILITES.map(([valeur, cle]) => (
              <button key={valeur} type="button" role="radio" aria-checked={profil.civilite === valeur}
                className={profil.civilite === valeur ? 'choisi' : ''}
                onClick={() => setProfil((p) => ({ ...p, civilite: p.civilite === valeur ? '' : valeur }))}>
                {t(cle)}
              </button>
            ))}
          </div>
        </div>
        <Champ etiquette={t('prof.fldNom')}>
          <ChampTexte valeur={txt(profil.nom)} onSaisie={champ('nom')} forme={formeNom} autoComplete="family-name" />
        </Champ>
        <Champ etiquette={t('prof.fldPrenom')}>
          <ChampTexte valeur={txt(profil.prenom)} onSaisie={champ('prenom')} forme={formePrenoms} autoComplete="given-name" />
        </Champ>
        <Champ etiquette={t('prof.fldNSS')} className="prf-large">
          <ChampTexte valeur={txt(profil.nss)} onSaisie={champ('nss')} filtre={formeNss} inputMode="numeric"
            placeholder={t('prof.phNSS')} />
        </Champ>
      </div>
    </Section>
  );
}

export function SectionFoyer({ profil, setProfil }: { profil: Profil; setProfil: ModifierProfil }) {
  return (
    <Section titre={t('prof.scFoyer')} resume={texteTailleFoyer(profil.tailleFoyer)}>
      <Champ etiquette={t('prof.fldFoyer')} indice={t('prof.hintFoyer')}>
        <ChampSaisi
          inputMode="decimal"
          valeur={texteTailleFoyer(profil.tailleFoyer)}
          filtre={filtrerTailleFoyer}
          onSaisie={(v) => {
            const n = tailleFoyerEnCours(v);
            if (n !== null) setProfil((p) => ({ ...p, tailleFoyer: n }));
          }}
          onQuitter={(v) => {
            const n = tailleFoyerQuittee(v);
            if (n !== profil.tailleFoyer) setProfil((p) => ({ ...p, tailleFoyer: n }));
          }}
        />
      </Champ>
    </Section>
  );
}

export function SectionReconnaissance({ profil, setProfil }: { profil: Profil; setProfil: ModifierProfil }) {
  const cleDate = useCleChampDate();
  const champ = (nom: keyof Profil) => (v: string) => setProfil((p) => ({ ...p, [nom]: v }));
  return (
    <Section titre={t('prof.scReco')}>
      <div className="prf-grille">
        <Champ etiquette={t('prof.fldDateReco')}>
          <ChampTexte key={cleDate} type="date" valeur={txt(profil.dateReco)} onSaisie={champ('dateReco')} />
        </Champ>
        <Champ etiquette={t('prof.fldTaux')} indice={t('prof.hintTaux')}>
          <ChampTexte valeur={txt(profil.taux)} onSaisie={champ('taux')} placeholder={t('prof.phTaux')} />
        </Champ>
        <Champ etiquette={t('prof.fldCaisse')}>
          <ChampTexte valeur={txt(profil.caisse)} onSaisie={champ('caisse')} forme={formeNomPropre} placeholder={t('prof.phCaisse')} />
        </Champ>
      </div>
    </Section>
  );
}
