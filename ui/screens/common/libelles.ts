// How the screens name an income: the translated catalogue label, the other income's own name,
// or the raw key of a source outside the catalogue.
import { LABEL_AUTRE, SOURCES_PAR_CLE, SOURCE_AUTRE, type Ecriture } from '../../model';
import { t, type CleTraduction } from '../../i18n';

export function libelleSource(cle: string): string {
  return SOURCES_PAR_CLE[cle] ? t(`src.${cle}` as CleTraduction) : cle;
}

export function libelleEcriture(e: Ecriture): string {
  const cle = String(e.sourceKey ?? '');
  if (cle === SOURCE_AUTRE) return (typeof e.autreLabel === 'string' && e.autreLabel.trim()) || LABEL_AUTRE;
  return libelleSource(cle);
}
