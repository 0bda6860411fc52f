// Small flag pictures (simplified), keyed by two-letter country code. Drawn in a 30 × 20 box;
// the switcher shows them inside round pins.
import type { ReactElement } from 'react';

const bandesV = (a: string, b: string, c: string) => (
  <>
    <rect width="10" height="20" fill={a} />
    <rect x="10" width="10" height="20" fill={b} />
    <rect x="20" width="10" height="20" fill={c} />
  </>
);
const bandesH = (a: string, b: string, c: string) => (
  <>
    <rect width="30" height="7" fill={a} />
    <rect y="6.66" width="30" height="7" fill={b} />
    <rect y="13.33" width="30" height="6.67" fill={c} />
  </>
);
const etoile = (cx: number, cy: number, r: number, couleur: string) => {
  const pts: string[] = [];
  for (let i = 0; i < 10; i++) {
    const a = -Math.PI / 2 + (i * Math.PI) / 5;
    const rr = i % 2 ? r * 0.4 : r;
    pts.push(`${(cx + rr * Math.cos(a)).toFixed(2)},${(cy + rr * Math.sin(a)).toFixed(2)}`);
  }
  return <polygon points={pts.join(' ')} fill={couleur} />;
};

export const DRAPEAUX: Record<string, ReactElement> = {
  fr: bandesV('#0055A4', '#FFFFFF', '#EF4135'),
  gb: (
    <>
      <rect width="30" height="20" fill="#012169" />
      <path d="M0 0L30 20M30 0L0 20" stroke="#FFF" strokeWidth="4" />
      <path d="M0 0L30 20M30 0L0 20" stroke="#C8102E" strokeWidth="1.5" />
      <path d="M15 0V20M0 10H30" stroke="#FFF" strokeWidth="6" />
      <path d="M15 0V20M0 10H30" stroke="#C8102E" strokeWidth="3.5" />
    </>
  ),
  es: (
    <>
      <rect width="30" height="20" fill="#AA151B" />
      <rect y="5" width="30" height="10" fill="#F1BF00" />
    </>
  ),
  it: bandesV('#009246', '#FFFFFF', '#CE2B37'),
  pt: (
    <>
      <rect width="30" height="20" fill="#FF0000" />
      <rect width="12" height="20" fill="#006600" />
      <circle cx="12" cy="10" r="4" fill="#FFCC00" />
    </>
  ),
  de: bandesH('#000000', '#DD0000', '#FFCE00'),
  nl: bandesH('#AE1C28', '#FFFFFF', '#21468B'),
  ua: (
    <>
      <rect width="30" height="10" fill="#0057B7" />
      <rect y="10" width="30" height="10" fill="#FFD700" />
    </>
  ),
  ro: bandesV('#002B7F', '#FCD116', '#CE1126'),
  tr: (
    <>
      <rect width="30" height="20" fill="#E30A17" />
      <circle cx="11" cy="10" r="5" fill="#FFF" />
      <circle cx="12.3" cy="10" r="4" fill="#E30A17" />
      {etoile(18, 10, 2.6, '#FFF')}
    </>
  ),
  pl: (
    <>
      <rect width="30" height="10" fill="#FFFFFF" />
      <rect y="10" width="30" height="10" fill="#DC143C" />
    </>
  ),
  gr: (
    <>
      <rect width="30" height="20" fill="#0D5EAF" />
      {[2.22, 6.66, 11.1, 15.54].map((y) => (
        <rect key={y} y={y} width="30" height="2.22" fill="#FFF" />
      ))}
      <rect width="11.1" height="11.1" fill="#0D5EAF" />
      <rect x="4.44" width="2.22" height="11.1" fill="#FFF" />
      <rect y="4.44" width="11.1" height="2.22" fill="#FFF" />
    </>
  ),
  ru: bandesH('#FFFFFF', '#0039A6', '#D52B1E'),
  cz: (
    <>
      <rect width="30" height="10" fill="#FFFFFF" />
      <rect y="10" width="30" height="10" fill="#D7141A" />
      <polygon points="0,0 15,10 0,20" fill="#11457E" />
    </>
  ),
  hu: bandesH('#CD2A3E', '#FFFFFF', '#436F4D'),
  hr: bandesH('#FF0000', '#FFFFFF', '#171796'),
  bg: bandesH('#FFFFFF', '#00966E', '#D62612'),
  al: (
    <>
      <rect width="30" height="20" fill="#E41E20" />
      <path d="M15 4l3 3-1 2 3 1-2 2 1 3-4-2-4 2 1-3-2-2 3-1-1-2z" fill="#000" />
    </>
  ),
  cn: (
    <>
      <rect width="30" height="20" fill="#DE2910" />
      {etoile(6, 6, 3.6, '#FFDE00')}
      {etoile(11, 2.5, 1.1, '#FFDE00')}
      {etoile(13, 5, 1.1, '#FFDE00')}
      {etoile(13, 8.5, 1.1, '#FFDE00')}
      {etoile(11, 11, 1.1, '#FFDE00')}
    </>
  ),
  in: (
    <>
      {bandesH('#FF9933', '#FFFFFF', '#138808')}
      <circle cx="15" cy="10" r="2.6" fill="none" stroke="#000080" strokeWidth="0.8" />
    </>
  ),
};

/** The flag of a country code in a round pin, or a globe on a dark circle when there is none. */
export function Drapeau(props: { code: string | null; taille?: number }) {
  const t = props.taille ?? 30;
  const d = props.code ? DRAPEAUX[props.code] : undefined;
  if (!d) {
    return (
      <span className="drapeau drapeau-globe" style={{ width: t, height: t, fontSize: t * 0.55 }} aria-hidden="true">
        🌐
      </span>
    );
  }
  return (
    <svg className="drapeau" width={t} height={t} viewBox="5 0 20 20" preserveAspectRatio="xMidYMid slice" aria-hidden="true">
      {d}
    </svg>
  );
}
