// Translated names of the card's fields, groups and contact types.
import {
  TYPES_CONTACT_CONNUS, suffixeLibelle, type CleChampCarte, type Contact, type GroupeCarte, type Profil,
} from '../../model';
import { t, type CleTraduction } from '../../i18n';

export function libelleChamp(cle: CleChampCarte, profil: Profil): string {
  return t(`carte.lbl_${suffixeLibelle(cle, profil)}` as CleTraduction);
}

export function titreGroupe(groupe: GroupeCarte): string {
  return t(`carte.grp_${groupe}` as CleTraduction);
}

/** A known type in the interface language; an empty one as "Contact"; any other text as typed. */
export function typeContactAffiche(c: Contact): string {
  const type = typeof c.type === 'string' ? c.type.trim() : '';
  if (!type) return t('carte.ctContact');
  const suffixe = TYPES_CONTACT_CONNUS[type];
  return suffixe ? t(`carte.${suffixe}` as CleTraduction) : type;
}
