import { useState } from 'react';
import {
  PALETTE_ACTIVITES, REGIMES, ajouterActivite, formeNomPropre, modifierA, pourcentageAbattement, retirerA,
  type Activite, type Profil,
} from '../../model';
import { nomRegime, t } from '../../i18n';
import { Champ, ChampTexte } from './Champs';
import { Section } from './Section';
import type { ModifierProfil } from './types';

/** "Activités": the self-employed activities, their regime and their colour. */
export function SectionActivites({ profil, setProfil }: { profil: Profil; setProfil: ModifierProfil }) {
  const [palette, setPalette] = useState<number | null>(null);
  const activites = (profil.activites ?? []) as Activite[];
  const modifier = (i: number, modif: Partial<Activite>) => setProfil((p) => ({ ...p, activites: modifierA(p.activites, i, modif) }));
  const n = activites.length;
  return (
    <Section titre={t('prof2.scActivites')} resume={t(n === 1 ? 'prof2.sumActivite' : 'prof2.sumActivites', { n })}>
      {activites.map((a, i) => (
        <div className="prf-activite" key={i}>
          <div className="prf-couleur">
            <button type="button" className="prf-pastille" style={{ background: a.couleur || PALETTE_ACTIVITES[0] }}
              aria-label={t('prof2.couleur')} aria-expanded={palette === i} onClick={() => setPalette(palette === i ? null : i)} />
            {palette === i && (
              <div className="prf-palette" role="listbox" aria-label={t('prof2.couleur')}>
                {PALETTE_ACTIVITES.map((c) => (
                  <button key={c} type="button" role="option" aria-selected={a.couleur === c} aria-label={c}
                    className={a.couleur === c ? 'choisie' : ''} style={{ background: c }}
                    onClick={() => {
                      modifier(i, { couleur: c });
                      setPalette(null);
                    }} />
                ))}
              </div>
            )}
          </div>
          <Champ etiquette={t('prof2.fldNomActivite')}>
            <ChampTexte valeur={String(a.alias ?? '')} placeholder={t('prof2.phActivite')} onSaisie={(v) => modifier(i, { alias: v })}
              forme={formeNomPropre} />
          </Champ>
          <Champ etiquette={t('prof2.fldRegime')}>
            <select value={String(a.regime ?? '')} onChange={(e) => modifier(i, { regime: e.target.value })}>
              {REGIMES.map((r) => (
                <option key={r.cle} value={r.cle}>{t('prof2.abattement', { regime: nomRegime(r.cle), pct: pourcentageAbattement(r.cle) })}</option>
              ))}
            </select>
          </Champ>
          <button type="button" className="prf-croix" aria-label={t('prof2.retirer')} title={t('prof2.retirer')}
            onClick={() => setProfil((p) => ({ ...p, activites: retirerA(p.activites, i) }))}>×</button>
        </div>
      ))}
      <button type="button" className="bouton" onClick={() => setProfil((p) => ajouterActivite(p))}>{t('prof2.ajouterActivite')}</button>
    </Section>
  );
}
