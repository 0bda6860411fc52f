import { LANGUES, langueDe } from '../../i18n';
import { Drapeau } from '../../i18n/drapeaux';
import { languesContact, type Contact } from '../../model';

const CODES = LANGUES.map((l) => l.code as string);

/** The French pin, then one pin per language the contact speaks. */
export function EpinglesLangues({ contact, taille = 16 }: { contact: Contact; taille?: number }) {
  return (
    <>
      {['fr', ...languesContact(contact, CODES)].map((code) => {
        const l = langueDe(code)!;
        return (
          <span key={code} className="ct-epingle" title={l.nom} data-langue={code}>
            <Drapeau code={l.drapeau} taille={taille} />
          </span>
        );
      })}
    </>
  );
}
