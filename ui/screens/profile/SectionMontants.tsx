import { useEffect, useRef, useState } from 'react';
import type { Profil } from '../../model';
import { t } from '../../i18n';
import { Dialogue } from '../common/Dialogue';
import { courrierCpam } from './courrier';

export const LIEN_AMELI_COMPTE = 'https://www.ameli.fr/';
const DUREE_COPIE_MS = 2000;

type EtatCopie = 'rien' | 'copie' | 'echec';

/** Puts the text on the system clipboard; false when the clipboard refuses or is missing. */
async function copier(texte: string): Promise<boolean> {
  try {
    if (!navigator.clipboard?.writeText) return false;
    await navigator.clipboard.writeText(texte);
    return true;
  } catch {
    return false;
  }
}

/**
 * The letter asking the CPAM for the figures. When the clipboard refuses, the button says the copy
 * failed and the letter's text is selected, so the person can copy it by hand.
 */
export function DialogueCourrier(props: { profil: Profil; onFermer: () => void }) {
  const texte = courrierCpam(props.profil);
  const [etat, setEtat] = useState<EtatCopie>('rien');
  const zone = useRef<HTMLTextAreaElement>(null);
  useEffect(() => {
    if (etat !== 'copie') return;
    const m = setTimeout(() => setEtat('rien'), DUREE_COPIE_MS);
    return () => clearTimeout(m);
  }, [etat]);
  return (
    <Dialogue etiquette={t('courrier.titre')} onFermer={props.onFermer} largeur={620}>
      <h2>{t('courrier.titre')}</h2>
      <p>{t('courrier.intro')}</p>
      <textarea ref={zone} className="prf-courrier" readOnly value={texte} rows={18} lang="fr" aria-label={t('courrier.titre')} />
      {etat === 'echec' && <p className="erreur" role="alert">{t('courrier.copieEchec')}</p>}
      <div className="dialogue-actions">
        <button type="button" className="bouton" onClick={props.onFermer}>{t('commun.fermer')}</button>
        <button type="button" className="bouton bouton-primaire" onClick={async () => {
          if (await copier(texte)) {
            setEtat('copie');
          } else {
            setEtat('echec');
            zone.current?.focus();
            zone.current?.select();
          }
        }}>
          {etat === 'copie' ? t('courrier.copie') : t('courrier.copier')}
        </button>
      </div>
    </Dialogue>
  );
}

/** "Mes montants CPAM": where the official figures are, and the letter for those without ameli. */
export function BlocMontants(props: { profil: Profil }) {
  const [courrier, setCourrier] = useState(false);
  return (
    <div className="prf-ameli">
      <h4>{t('prof.ameliTitre')}</h4>
      <p>{t('prof.ameliP1')}</p>
      <p>{t('prof.ameliP2')}</p>
      <p>{t('prof.ameliP3')}</p>
      <a href={LIEN_AMELI_COMPTE} target="_blank" rel="noreferrer">{t('prof.ameliLien')}</a>
      <button type="button" className="bouton prf-courrier-btn" onClick={() => setCourrier(true)}>{t('prof.courrierBtn')}</button>
      {courrier && <DialogueCourrier profil={props.profil} onFermer={() => setCourrier(false)} />}
    </div>
  );
}
