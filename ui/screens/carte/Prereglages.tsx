import { NOMBRE_CHAMPS_CARTE, motPartage, type IdPreset, type PresetCarte } from '../../model';
import { t, tn, type CleTraduction } from '../../i18n';
import { JAUGE_CARTE, geometrieJaugeCarte } from './jaugeCarte';

const LIBELLES_PRESETS: Record<IdPreset, CleTraduction> = {
  minimal: 'carte.presetMinimal',
  rdvCPAM: 'carte.presetRdvCPAM',
  rdvPrevoyance: 'carte.presetRdvPrev',
  complet: 'carte.presetComplet',
};

const MOTS: Record<ReturnType<typeof motPartage>, CleTraduction> = {
  minimal: 'carte.nMotMinimal',
  mesure: 'carte.nMotMesure',
  complet: 'carte.nMotComplet',
};

function JaugeCarte({ nombre }: { nombre: number }) {
  const g = geometrieJaugeCarte(nombre);
  return (
    <svg className="ct-jauge" width={JAUGE_CARTE.largeur} height={JAUGE_CARTE.hauteur}
      viewBox={`0 0 ${JAUGE_CARTE.largeur} ${JAUGE_CARTE.hauteur}`} aria-hidden="true" data-angle={g.angle.toFixed(1)}>
      <path d={g.piste} fill="none" stroke="var(--line)" strokeWidth="7" strokeLinecap="round" />
      <path className="ct-jauge-remplie" d={g.remplissage} fill="none" stroke="var(--blue)" strokeWidth="7" strokeLinecap="round" />
      <circle cx={g.bille.x} cy={g.bille.y} r="5" fill="#fff" stroke="var(--blue)" strokeWidth="2.5" />
    </svg>
  );
}

/** The preset pills, the gauge and how much is shown. */
export function Prereglages(props: { offerts: readonly PresetCarte[]; actif: IdPreset | null; nombre: number; onAppliquer: (id: IdPreset) => void }) {
  return (
    <section className="carte-verre ct-presets">
      <div className="ct-pilules" role="group" aria-label={t('carte.prereglages')}>
        <span className="ct-presets-titre">{t('carte.prereglages')}</span>
        {props.offerts.map((p) => (
          <button key={p.id} type="button" className={`ct-pilule${props.actif === p.id ? ' actif' : ''}`}
            aria-pressed={props.actif === p.id} onClick={() => props.onAppliquer(p.id)}>
            {t(LIBELLES_PRESETS[p.id])}
          </button>
        ))}
        {props.actif === null && <span className="ct-pilule perso">{t('carte.presetPerso')}</span>}
      </div>
      <div className="ct-mesure">
        <JaugeCarte nombre={props.nombre} />
        <p className="ct-mesure-texte" aria-live="polite">
          <b>{tn('carte.nChamps', props.nombre)}</b> {t('carte.surTotal', { total: NOMBRE_CHAMPS_CARTE })} · {t(MOTS[motPartage(props.nombre)])}
          <br />
          <span>{t('carte.jaugeMesure')}</span>
        </p>
      </div>
    </section>
  );
}
