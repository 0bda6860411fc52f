import {
  ANNEES_PROPOSEES, espacesReduits, formeNom, formeNss, formePrenoms, formeTelephone, texteNombreFr, type Profil,
} from '../../model';
import { t } from '../../i18n';
import { useCleChampDate } from '../common/ChampDate';
import { ChampTexte, Choix, Interrupteur } from './Champs';
import { refusMontant } from '../common/AideMontant';
import { aujourdhui, dateRecoMax } from './etapes';
import { dateValide } from '../../model';

type Maj = (f: (p: Profil) => Profil) => void;
const txt = (v: unknown) => (typeof v === 'string' ? v : '');

export function EtapeIdentite(props: { profil: Profil; maj: Maj }) {
  const { profil: p, maj } = props;
  const cleDate = useCleChampDate();
  const champ = (cle: keyof Profil) => (v: string) => maj((x) => ({ ...x, [cle]: v }));
  const dateReco = txt(p.dateReco);
  return (
    <div className="onb-grille">
      <Choix
        etiquette={t('onb.fldCivilite')}
        options={[
          { valeur: 'Monsieur', libelle: t('civ.m') },
          { valeur: 'Madame', libelle: t('civ.mme') },
          { valeur: 'Autre', libelle: t('civ.autre') },
        ]}
        valeur={txt(p.civilite) as 'Monsieur' | 'Madame' | 'Autre' | ''}
        onChoix={(v) => maj((x) => ({ ...x, civilite: v }))}
        effacable
      />
      <ChampTexte nom="nom" etiquette={t('onb.fldNom')} valeur={txt(p.nom)} onValeur={champ('nom')} normaliser={formeNom} autoComplete="off" />
      <ChampTexte nom="prenom" etiquette={t('onb.fldPrenom')} valeur={txt(p.prenom)} onValeur={champ('prenom')} normaliser={formePrenoms} autoComplete="off" />
      <ChampTexte key={`naissance-${cleDate}`} nom="naissance" etiquette={t('onb.fldNaissance')} type="date" min="1920-01-01" max={aujourdhui()} valeur={txt(p.naissance)} onValeur={champ('naissance')} />
      <ChampTexte nom="tel" etiquette={t('onb.fldTel')} type="tel" valeur={txt(p.tel)} onValeur={champ('tel')} normaliser={formeTelephone} />
      <ChampTexte nom="adresse" etiquette={t('onb.fldAdresse')} valeur={txt(p.adresse)} onValeur={champ('adresse')} normaliser={espacesReduits} />
      <ChampTexte nom="email" etiquette={t('onb.fldEmail')} type="email" valeur={txt(p.email)} onValeur={champ('email')} normaliser={espacesReduits} />
      <ChampTexte nom="refDossier" etiquette={t('onb.fldRef')} valeur={txt(p.refDossier)} onValeur={champ('refDossier')} normaliser={espacesReduits} indice={t('onb.hintRef')} />
      <ChampTexte nom="nss" etiquette={t('onb.fldNss')} inputMode="numeric" valeur={txt(p.nss)} onValeur={champ('nss')} surFrappe={formeNss} placeholder="1 23 45 67 890 123 45" />
      <ChampTexte
        key={`dateReco-${cleDate}`}
        nom="dateReco"
        etiquette={t('onb.fldDateReco')}
        type="date"
        min="1950-01-01"
        max={dateRecoMax()}
        valeur={dateReco}
        onValeur={champ('dateReco')}
        indice={t('onb.hintDateReco')}
        erreur={dateReco && !dateValide(dateReco) ? t('onb.dateInvalide') : null}
      />
      <Choix
        etiquette={t('onb.fldCaisse')}
        options={[{ valeur: 'CPAM', libelle: 'CPAM' }, { valeur: 'CRAMIF', libelle: 'CRAMIF' }]}
        valeur={txt(p.caisse) as 'CPAM' | 'CRAMIF'}
        onChoix={(v) => v && maj((x) => ({ ...x, caisse: v }))}
      />
    </div>
  );
}

export function EtapeCatPension(props: { profil: Profil; maj: Maj; demanderIndependant: () => void }) {
  const { profil: p, maj } = props;
  return (
    <div className="onb-grille">
      <Choix
        etiquette={t('onb.fldCategorie')}
        options={[{ valeur: 'CAT 1', libelle: 'CAT 1' }, { valeur: 'CAT 2', libelle: 'CAT 2' }, { valeur: 'CAT 3', libelle: 'CAT 3' }]}
        valeur={txt(p.cat) as 'CAT 1'}
        onChoix={(v) => v && maj((x) => ({ ...x, cat: v }))}
      />
      <Choix
        etiquette={t('onb.fldOrigine')}
        options={[
          { valeur: 'salarie', libelle: t('onb.origSalariee') },
          { valeur: 'independant', libelle: t('onb.origIndep') },
        ]}
        valeur={txt(p.pensionOrigine) as 'salarie'}
        onChoix={(v) => {
          if (v === 'salarie') maj((x) => ({ ...x, pensionOrigine: 'salarie' }));
          else if (v === 'independant' && p.pensionOrigine !== 'independant') props.demanderIndependant();
        }}
      />
    </div>
  );
}

const SOURCES: ReadonlyArray<[keyof Profil, Parameters<typeof t>[0]]> = [
  ['srcSalaire', 'onb.srcSalaire'],
  ['srcInterim', 'onb.srcInterim'],
  ['srcIndep', 'onb.srcIndep'],
  ['srcChomage', 'onb.srcChomage'],
  ['srcAAH', 'onb.srcAAH'],
  ['srcPrevoyance', 'onb.srcPrevoyance'],
];

export function EtapeSources(props: { profil: Profil; maj: Maj }) {
  const { profil: p, maj } = props;
  return (
    <div className="onb-colonne">
      <p className="onb-intro">{t('onb.sourcesIntro')}</p>
      {SOURCES.map(([cle, libelle]) => (
        <Interrupteur key={cle} libelle={t(libelle)} actif={p[cle] === true} onBascule={(v) => maj((x) => ({ ...x, [cle]: v }))} />
      ))}
      {p.srcPrevoyance === true && (
        <div className="onb-sous">
          <Choix
            etiquette={t('onb.srcPrevoyance')}
            options={[{ valeur: 'rente', libelle: t('onb.prevRente') }, { valeur: 'ij', libelle: t('onb.prevIj') }]}
            valeur={txt(p.prevoyanceType) as 'rente'}
            onChoix={(v) => v && maj((x) => ({ ...x, prevoyanceType: v }))}
          />
          <span className="indice">{t('onb.hintPrevoyance')}</span>
        </div>
      )}
    </div>
  );
}

export function EtapePlafonds(props: { profil: Profil; maj: Maj }) {
  const { profil: p, maj } = props;
  return (
    <div className="onb-grille">
      <p className="onb-intro onb-large">{t('onb.plafondsIntro')}</p>
      <ChampTexte nom="smc" etiquette={t('onb.fldSmc')} inputMode="decimal" placeholder="ex. 22200" valeur={txt(p.smc)} onValeur={(v) => maj((x) => ({ ...x, smc: v }))} normaliser={texteNombreFr} erreur={refusMontant(txt(p.smc), 'an')} />
      <ChampTexte nom="smab" etiquette={t('onb.fldSmab')} inputMode="decimal" placeholder="ex. 21000" valeur={txt(p.smab)} onValeur={(v) => maj((x) => ({ ...x, smab: v }))} normaliser={texteNombreFr} erreur={refusMontant(txt(p.smab), 'an')} />
      <Choix
        etiquette={t('onb.fldAnnee')}
        options={ANNEES_PROPOSEES.map((a) => ({ valeur: String(a), libelle: String(a) }))}
        valeur={String(p.annee ?? '')}
        onChoix={(v) => v && maj((x) => ({ ...x, annee: Number(v) }))}
      />
    </div>
  );
}
