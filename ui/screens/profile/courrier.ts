// The letter asking the CPAM for the figures: always in French, whatever the interface language,
// since it is sent to a French fund.
import { nomAffiche, type Profil } from '../../model';
import { enFrancais } from '../../i18n';

export function courrierCpam(profil: Profil): string {
  const nom = nomAffiche(profil, enFrancais('accueil.sansNom'));
  const nss = String(profil?.nss ?? '').trim() || enFrancais('courrier.lettreNssInconnu');
  const ref = String(profil?.refDossier ?? '').trim() || enFrancais('courrier.lettreRefInconnue');
  return [
    enFrancais('courrier.lettreObjet', { nom, nss }),
    '',
    enFrancais('courrier.lettreAppel'),
    '',
    enFrancais('courrier.lettreDemande', { ref }),
    '',
    enFrancais('courrier.lettrePoint1'),
    enFrancais('courrier.lettrePoint2'),
    enFrancais('courrier.lettrePoint3'),
    enFrancais('courrier.lettrePoint4'),
    '',
    enFrancais('courrier.lettreMerci'),
    '',
    enFrancais('courrier.lettreSalut'),
    nom,
  ].join('\n');
}
