import { useState } from 'react';
import { ICONES_DEMO } from '../../model';
import { t, useLangue, type CleTraduction } from '../../i18n';

/** The collapsible section of the fifteen demonstration case files. */
export function SectionDemos(props: { demosAffichees: boolean; onBasculer: () => void; onOuvrir: (i: number) => void }) {
  useLangue();
  const [ouverte, setOuverte] = useState(false);
  return (
    <section className="section-demos">
      <button className="demos-entete" aria-expanded={ouverte} onClick={() => setOuverte((o) => !o)}>
        <span className="demos-chevron" aria-hidden="true">{ouverte ? '▾' : '▸'}</span>
        <b>{t('accueil.profilsDemo')}</b> <span className="demos-sous">{t('accueil.casVaries', { n: ICONES_DEMO.length })}</span>
      </button>
      {ouverte && (
        <div className="demos-corps">
          <div className="demos-ligne">
            <span>{props.demosAffichees ? t('accueil.demosDansBac') : t('accueil.demosCharger')}</span>
            <button
              className="bouton"
              title={props.demosAffichees ? t('accueil.rangerDemosTip') : t('accueil.chargerDemosTip')}
              onClick={props.onBasculer}
            >
              {props.demosAffichees ? t('accueil.rangerDemos') : t('accueil.chargerDemos')}
            </button>
          </div>
          <div className="demos-grille">
            {ICONES_DEMO.map((icone, i) => (
              <button key={i} className="tuile-demo carte-verre" onClick={() => props.onOuvrir(i)}>
                <span className="tuile-icone" aria-hidden="true">{icone}</span>
                <span className="tuile-titre">{t(`demoP.t${i}` as CleTraduction)}</span>
                <span className="tuile-sous">{t(`demoP.s${i}` as CleTraduction)}</span>
              </button>
            ))}
          </div>
        </div>
      )}
    </section>
  );
}
