import { marque, motComplet, type Marque } from './marques';
import icone from '../../assets/icon.svg';

/** The gauge logo: a three-quarter dial with its needle and a blue disc at the tip. */
export function LogoJauge(props: { taille?: number; titre?: string }) {
  const t = props.taille ?? 34;
  return (
    <svg width={t} height={t} viewBox="0 0 120 120" role="img" aria-label={props.titre ?? motComplet()}>
      <rect width="120" height="120" rx="26" fill="#F0F3F8" />
      <path d="M28.8 87.6 A36 36 0 1 1 87.6 92.8" fill="none" stroke="#101B2D" strokeWidth="10" strokeLinecap="round" />
      <line x1="60" y1="69.6" x2="88.3" y2="47.4" stroke="#101B2D" strokeWidth="6" strokeLinecap="round" />
      <circle cx="88.3" cy="47.4" r="12.5" fill="#2E5FC4" />
    </svg>
  );
}

/** The half-dial logo of the orvane brand (also its page icon). */
export function LogoDemiCadran(props: { taille?: number; titre?: string }) {
  const t = props.taille ?? 34;
  return (
    <svg width={t} height={t} viewBox="0 0 120 120" role="img" aria-label={props.titre ?? motComplet()}>
      <rect width="120" height="120" rx="26" fill="#F0F3F8" />
      <path d="M22 84 A38 38 0 0 1 98 84" fill="none" stroke="#101B2D" strokeWidth="8.5" strokeLinecap="round" />
      <line x1="60" y1="84" x2="82" y2="55" stroke="#101B2D" strokeWidth="6" strokeLinecap="round" />
      <circle cx="84" cy="52" r="10" fill="#2E5FC4" />
    </svg>
  );
}

/** The logo of the brand of this build. */
export function Logo(props: { taille?: number; marque?: Marque }) {
  const m = props.marque ?? marque;
  const titre = motComplet(m);
  if (m.logo === 'demi-cadran') return <LogoDemiCadran taille={props.taille} titre={titre} />;
  if (m.logo === 'icone') {
    const t = props.taille ?? 34;
    return <img src={icone} width={t} height={t} alt={titre} style={{ borderRadius: t * 0.22 }} />;
  }
  return <LogoJauge taille={props.taille} titre={titre} />;
}

/** The word mark: plain part, accent part in the accent blue, trailing part. */
export function MotMarque(props: { marque?: Marque; className?: string }) {
  const m = props.marque ?? marque;
  return (
    <span className={`mot-marque ${props.className ?? ''}`}>
      {m.motAvant}
      {m.motAccent && <span style={{ color: 'var(--blue, #2E5FC4)' }}>{m.motAccent}</span>}
      {m.motApres}
    </span>
  );
}
