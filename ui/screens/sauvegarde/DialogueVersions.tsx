import { useState } from 'react';
import type { Dossier } from '../../model';
import type { OperationsSauvegarde } from '../../session';
import { t, useLangue } from '../../i18n';
import { Dialogue } from '../common/Dialogue';
import { dateInstantane } from './resumes';

/**
 * "Récupérer une version antérieure": the snapshots of the open case file, newest first. Restoring
 * one replaces the case file (its current state becomes the before-image), so the restoration can
 * be taken back at once with "↩ Annuler la restauration".
 */
export function DialogueVersions(props: {
  dossier: Dossier | null;
  sauvegarde: Pick<OperationsSauvegarde, 'instantanes' | 'lireInstantane'>;
  remplacerDossier: (contenu: Dossier) => void;
  restaurerAvant: () => void;
  onFermer: () => void;
}) {
  useLangue();
  const [aConfirmer, setAConfirmer] = useState<string | null>(null);
  const [restauree, setRestauree] = useState<string | null>(null);
  const d = props.dossier;
  const accessible = !!d && d.demo !== true && typeof d.id === 'string' && d.id !== '';
  // Read again at each display: a restoration or a change may have added one.
  const instantanes = accessible ? props.sauvegarde.instantanes() : [];
  return (
    <Dialogue etiquette={t('vers.titre')} onFermer={props.onFermer} largeur={560} className="sv-versions">
      <div className="sv-versions-tete">
        <h2>🕘 {t('vers.titre')}</h2>
        <button type="button" className="bouton" onClick={props.onFermer}>{t('commun.fermer')}</button>
      </div>
      {!accessible ? (
        <p>{t('vers.ouvrirDabord')}</p>
      ) : (
        <>
          <p>{t('vers.intro')}</p>
          {restauree && (
            <div className="sv-bandeau-vert" role="status">
              <span>✓ {t('vers.restauPrefix')} <b>{dateInstantane(restauree)}</b> {t('vers.restauSuffix')}</span>
              <button type="button" className="bouton" onClick={() => {
                props.restaurerAvant();
                setRestauree(null);
              }}>{t('vers.annulerRestau')}</button>
            </div>
          )}
          {instantanes.length === 0 ? (
            <p className="indice">{t('vers.aucune')}</p>
          ) : (
            <ul className="sv-liste-versions">
              {instantanes.map((v) => (
                <li key={v.cle} className={aConfirmer === v.cle ? 'a-confirmer' : ''}>
                  {aConfirmer === v.cle ? (
                    <div className="sv-confirmation">
                      <b>{t('vers.restaurerQ', { date: dateInstantane(v.iso) })}</b>
                      <p>{t('vers.remplaceAvert')}</p>
                      <div className="dialogue-actions">
                        <button type="button" className="bouton" onClick={() => setAConfirmer(null)}>{t('commun.annuler')}</button>
                        <button type="button" className="bouton bouton-primaire" onClick={() => {
                          const contenu = props.sauvegarde.lireInstantane(v.cle);
                          if (contenu) {
                            props.remplacerDossier(contenu);
                            setRestauree(v.iso);
                          }
                          setAConfirmer(null);
                        }}>{t('vers.confirmer')}</button>
                      </div>
                    </div>
                  ) : (
                    <>
                      <span>{dateInstantane(v.iso)}</span>
                      <button type="button" className="bouton" onClick={() => {
                        setRestauree(null);
                        setAConfirmer(v.cle);
                      }}>{t('vers.restaurer')}</button>
                    </>
                  )}
                </li>
              ))}
            </ul>
          )}
        </>
      )}
    </Dialogue>
  );
}
