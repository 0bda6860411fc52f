import {
  formatArgent, parseNombre, pensionAnnuelleAffichee, pensionMensuelleDepuisAnnuelle, texteNombreFr, type Profil,
} from '../../model';
import { t } from '../../i18n';
import { Champ, ChampSaisi, ChampTexte } from './Champs';
import { EstimateurPension } from './Estimateurs';
import { Section } from './Section';
import type { ModifierProfil } from './types';

export function resumePension(profil: Profil): string {
  const n = parseNombre(profil.pensionMensuelle);
  return String(profil.pensionMensuelle ?? '').trim() && Number.isFinite(n)
    ? formatArgent(n, true) + t('prof.sufMois')
    : t('prof.nonRenseigneeF');
}

/** "Ma pension d'invalidité": the monthly pension, typed by year or by month. */
export function SectionPension({ profil, setProfil }: { profil: Profil; setProfil: ModifierProfil }) {
  const mensuelle = String(profil.pensionMensuelle ?? '');
  return (
    <Section titre={t('prof.scPension')} resume={resumePension(profil)}>
      <p>{t('prof.pensionIntro')}</p>
      <div className="prf-grille">
        <Champ etiquette={t('prof.fldPensionAn')}>
          <ChampSaisi inputMode="decimal" valeur={pensionAnnuelleAffichee(mensuelle)}
            onQuitter={(v) => {
              // Left unchanged, the field must not round the monthly figure it shows.
              if (v === pensionAnnuelleAffichee(mensuelle)) return;
              setProfil((p) => ({ ...p, pensionMensuelle: pensionMensuelleDepuisAnnuelle(v) }));
            }} />
        </Champ>
        <Champ etiquette={t('prof.fldPensionMois')}>
          <ChampTexte inputMode="decimal" valeur={mensuelle} onSaisie={(v) => setProfil((p) => ({ ...p, pensionMensuelle: v }))}
            forme={(v) => (v.trim() === '' ? '' : texteNombreFr(v))} />
        </Champ>
      </div>
      <p className="indice">{t('prof.pensionHint')}</p>
      <EstimateurPension profil={profil} setProfil={setProfil} />
    </Section>
  );
}
