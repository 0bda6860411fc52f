import {
  RYTHMES_DECLARATION, choisirRythmeDeclaration, estRythmeDeclaration, noterDerniereDeclaration, prochaineDeclaration,
  rythmeDeclaration, texteDateLocale, type Dossier,
} from '../../model';
import { dateLongue, t } from '../../i18n';
import { useCleChampDate } from '../common/ChampDate';
import { libelleRythme, textePeriode } from '../common/declarationCpam';
import { Champ, ChampTexte } from './Champs';
import { Section } from './Section';
import type { ModifierProfil } from './types';

const majuscule = (s: string) => s.charAt(0).toUpperCase() + s.slice(1);

/**
 * "Déclaration de situation et de ressources": the rhythm the fund's letter states (it wins over
 * the worked-out one) and the day of the last declaration sent, from which the next one follows.
 */
export function SectionDeclaration({ dossier, setProfil }: { dossier: Dossier; setProfil: ModifierProfil }) {
  const profil = dossier.profil;
  const cleDate = useCleChampDate();
  const maintenant = new Date();
  const calcule = rythmeDeclaration({ profil: choisirRythmeDeclaration(profil, null), journal: dossier.journal }, maintenant);
  const prochaine = prochaineDeclaration(dossier, maintenant);
  const choisi = estRythmeDeclaration(profil.rythmeDeclarationCourrier) ? profil.rythmeDeclarationCourrier : '';
  return (
    <Section titre={t('declCpam.scTitre')} resume={majuscule(libelleRythme(prochaine.rythme))} className="prf-declaration">
      <p>{t('declCpam.intro')}</p>
      <div className="prf-grille">
        <Champ etiquette={t('declCpam.fldRythme')} indice={t('declCpam.hintRythme')}>
          <select value={choisi}
            onChange={(e) => {
              const v = e.target.value;
              setProfil((p) => choisirRythmeDeclaration(p, estRythmeDeclaration(v) ? v : null));
            }}>
            <option value="">{t('declCpam.selonSituation', { rythme: libelleRythme(calcule.rythme) })}</option>
            {RYTHMES_DECLARATION.map((r) => <option key={r} value={r}>{majuscule(libelleRythme(r))}</option>)}
          </select>
        </Champ>
        <Champ etiquette={t('declCpam.fldDerniere')} indice={t('declCpam.hintDerniere')}>
          <ChampTexte key={cleDate} type="date" max={texteDateLocale(maintenant)} valeur={typeof profil.derniereDeclaration === 'string' ? profil.derniereDeclaration : ''}
            onSaisie={(v) => setProfil((p) => noterDerniereDeclaration(p, v))} />
        </Champ>
      </div>
      <p className="indice prf-prochaine-declaration">
        {t('declCpam.prochaine', {
          date: dateLongue(prochaine.date),
          periode: textePeriode(prochaine.periode.debut, prochaine.periode.fin),
        })}
      </p>
    </Section>
  );
}
