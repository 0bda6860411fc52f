import { useEffect, useRef, type RefObject } from 'react';
import { LANGUES } from '../../i18n';
import { Drapeau } from '../../i18n/drapeaux';
import { t } from '../../i18n';
import { basculerLangueContact, languesContact, type Contact } from '../../model';

const CODES = LANGUES.map((l) => l.code as string);

/**
 * The languages a contact speaks: every language of the interface as a flag pin with its own name.
 * French is always there and cannot be removed. A press outside the picker and its pins closes it.
 */
export function ChoixLangues(props: {
  contact: Contact;
  onChanger: (langs: string[]) => void;
  onFermer: () => void;
  ancre: RefObject<HTMLElement | null>;
}) {
  const boite = useRef<HTMLDivElement>(null);
  const { onFermer, ancre } = props;
  useEffect(() => {
    const surPression = (e: PointerEvent) => {
      const cible = e.target as Node | null;
      if (boite.current?.contains(cible) || ancre.current?.contains(cible)) return;
      onFermer();
    };
    document.addEventListener('pointerdown', surPression, true);
    return () => document.removeEventListener('pointerdown', surPression, true);
  }, [onFermer, ancre]);
  const parlees = languesContact(props.contact, CODES);
  return (
    <div ref={boite} className="ct-langues" role="group" aria-label={t('carte.langTitre')}>
      <div className="ct-langues-liste">
        {LANGUES.map((l) => {
          const francais = l.code === 'fr';
          const choisie = francais || parlees.includes(l.code);
          return (
            <button key={l.code} type="button" className={`ct-langue${choisie ? ' choisie' : ''}`} aria-pressed={choisie}
              disabled={francais} lang={l.code} dir={l.rtl ? 'rtl' : undefined}
              onClick={() => props.onChanger(basculerLangueContact(props.contact.langs, l.code, CODES))}>
              <Drapeau code={l.drapeau} taille={18} />
              <span>{francais ? `${l.nom} ·` : l.nom}</span>
            </button>
          );
        })}
      </div>
      <p className="indice">{t('carte.langNote')}</p>
    </div>
  );
}
