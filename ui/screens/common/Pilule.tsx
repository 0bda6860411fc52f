import type { CSSProperties, ReactNode } from 'react';
import { couleurStatut, type Statut } from '../../model';
import { t } from '../../i18n';

/** Tinted background and border from a "#rrggbb" colour, the way every status pill is drawn. */
export function teinte(couleur: string): CSSProperties {
  return { background: `${couleur}18`, borderColor: `${couleur}55`, color: couleur };
}

export function Pilule(props: { couleur: string; titre?: string; children: ReactNode; className?: string }) {
  return (
    <span className={`pilule ${props.className ?? ''}`} style={teinte(props.couleur)} title={props.titre}>
      {props.children}
    </span>
  );
}

/** Status pill with its label (or projected label) and its explanation as tooltip. */
export function PiluleStatut(props: { statut: Statut; projete?: boolean }) {
  const s = props.statut;
  return (
    <Pilule couleur={couleurStatut(s)} titre={t(`tip.statut_${s}`)}>
      {props.projete ? t(`lblp.${s}`) : t(`lbl.${s}`)}
    </Pilule>
  );
}

/** The grey "paused" tag of a month outside invalidity. */
export function TagHorsInvalidite(props: { titre?: string }) {
  return <span className="tag-hors" title={props.titre}>{t('sai.horsInvalidite')}</span>;
}
