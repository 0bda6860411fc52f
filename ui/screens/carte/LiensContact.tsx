import { emailValide, lienCarte, lienTelephone, telephoneValide } from '../../model';
import { t } from '../../i18n';

/** A green tick and a call link when the number holds 4 to 15 digits. */
export function LienAppel({ tel }: { tel: string }) {
  if (!telephoneValide(tel)) return null;
  return (
    <span className="ct-lien">
      <span className="ct-coche" aria-hidden="true">✓</span>
      <a href={lienTelephone(tel)} title={t('carte.appeler')} aria-label={t('carte.appeler')}>📞</a>
    </span>
  );
}

/** A green tick and a mail link when the address looks like one. */
export function LienEmail({ email }: { email: string }) {
  if (!emailValide(email)) return null;
  return (
    <span className="ct-lien">
      <span className="ct-coche" aria-hidden="true">✓</span>
      <a href={`mailto:${email.trim()}`} title={t('carte.ecrire')} aria-label={t('carte.ecrire')}>✉️</a>
    </span>
  );
}

/** A pin that opens a map search of the address when it is not blank. */
export function LienAdresse({ adresse }: { adresse: string }) {
  const url = lienCarte(adresse);
  if (!url) return null;
  return (
    <span className="ct-lien">
      <a href={url} title={t('carte.voirCarte')} aria-label={t('carte.voirCarte')}>📍</a>
    </span>
  );
}
