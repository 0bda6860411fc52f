import type { ReactNode } from 'react';
import type { Dossier } from '../../model';
import { t, useLangue } from '../../i18n';
import { SectionActivites } from './SectionActivites';
import { SectionDeclaration } from './SectionDeclaration';
import { SectionEtatCivil, SectionFoyer, SectionReconnaissance } from './SectionsIdentite';
import { BlocMontants } from './SectionMontants';
import { SectionOrganismes } from './SectionOrganismes';
import { SectionPension } from './SectionPension';
import { SectionPeriodes } from './SectionPeriodes';
import { SectionPlafond } from './SectionPlafond';
import { TitreGroupe } from './Section';
import type { ModifierProfil, ModifierReglages } from './types';
import './profil.css';

/** The "Profil" tab: everything the rule depends on, edited in place; every change is kept at once. */
export function Profil(props: {
  dossier: Dossier;
  setProfil: ModifierProfil;
  setReglages: ModifierReglages;
  toast: (message: string) => void;
  /** What follows the profile sections: the backup panel and the about card. */
  suite?: ReactNode;
}) {
  useLangue();
  const { dossier, setProfil, setReglages } = props;
  const profil = dossier.profil;
  return (
    <div className="prf">
      <h2 className="prf-titre-page">{t('prof.titreProfil')}</h2>
      <p className="prf-intro">{t('prof.introProfil')}</p>
      <SectionEtatCivil profil={profil} setProfil={setProfil} />
      <SectionFoyer profil={profil} setProfil={setProfil} />
      <TitreGroupe>{t('prof.ghSituation')}</TitreGroupe>
      <SectionReconnaissance profil={profil} setProfil={setProfil} />
      <SectionPeriodes profil={profil} setProfil={setProfil} setReglages={setReglages} />
      <TitreGroupe>{t('prof.ghMontants')}</TitreGroupe>
      <BlocMontants profil={profil} />
      <SectionPension profil={profil} setProfil={setProfil} />
      <SectionPlafond profil={profil} setProfil={setProfil} toast={props.toast} />
      <SectionDeclaration dossier={dossier} setProfil={setProfil} />
      <TitreGroupe>{t('prof2.ghActivites')}</TitreGroupe>
      <SectionActivites profil={profil} setProfil={setProfil} />
      <TitreGroupe>{t('prof2.ghOrganismes')}</TitreGroupe>
      <SectionOrganismes profil={profil} setProfil={setProfil} />
      {props.suite}
    </div>
  );
}
