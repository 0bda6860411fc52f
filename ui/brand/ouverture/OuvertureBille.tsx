import { useEffect, useRef, useState } from 'react';
import { MotMarque } from '../Logo';
import { mouvementReduit } from '../../theme/theme';
import { ATTERRISSAGES, POINTE, positionBille } from './trajectoire';
import './bille.css';

const DEBUT_BILLE_MS = 150;
const APRES_ARRIVEE_MS = 3000;
const GARDE_MS = 8000;
const SORTIE_MS = 850;
const COULEURS = ['#2E5FC4', '#3E6FD9', '#7FA4E8', '#A9C6F2', '#D9E6FA'];
// The drawing is 260 × 200 units shown at 300 × 230 pixels.
const ECHELLE = 300 / 260;

interface Particule { x: number; y: number; vx: number; vy: number; vie: number; perte: number; r: number; couleur: string; etoile: boolean; angle: number; spin: number }

function gerbe(x: number, y: number, n: number, vitesse: number, grosses: boolean): Particule[] {
  return Array.from({ length: n }, (_, i) => {
    const a = Math.random() * Math.PI * 2;
    const v = vitesse * (0.25 + Math.random() * 0.75);
    return {
      x, y,
      vx: Math.cos(a) * v,
      vy: Math.sin(a) * v - vitesse * 0.15,
      vie: 1,
      perte: 0.006 + Math.random() * 0.008,
      r: grosses && i % 4 === 0 ? 3.5 + Math.random() * 2.5 : 1.2 + Math.random() * 1.8,
      couleur: Math.random() < 0.12 ? '#FFFFFF' : COULEURS[Math.floor(Math.random() * COULEURS.length)],
      etoile: Math.random() < 0.4,
      angle: Math.random() * Math.PI,
      spin: (Math.random() - 0.5) * 0.2,
    };
  });
}

function dessinerParticule(c: CanvasRenderingContext2D, p: Particule) {
  const opacite = Math.max(0, p.vie * (0.65 + 0.35 * Math.sin(p.vie * 40 + p.x)));
  c.fillStyle = p.couleur;
  // The glow is a wide faint disc: a canvas shadow blur per particle is far too slow without a GPU.
  c.globalAlpha = opacite * 0.18;
  c.beginPath();
  c.arc(p.x, p.y, p.r * 3.2, 0, Math.PI * 2);
  c.fill();
  c.globalAlpha = opacite;
  c.beginPath();
  if (p.etoile) {
    for (let k = 0; k < 8; k++) {
      const r = k % 2 ? p.r * 0.34 : p.r;
      const a = p.angle + (k * Math.PI) / 4;
      c.lineTo(p.x + r * Math.cos(a), p.y + r * Math.sin(a));
    }
    c.closePath();
  } else {
    c.arc(p.x, p.y, p.r, 0, Math.PI * 2);
  }
  c.fill();
}

/**
 * The orvane opening: a ball hops across the word mark onto the needle of the half dial and
 * bursts into particles. Not run at all under the reduced-motion preference.
 */
export function OuvertureBille(props: { onFin: () => void }) {
  const [sortie, setSortie] = useState(false);
  const [arrivee, setArrivee] = useState(false);
  const toile = useRef<HTMLCanvasElement>(null);
  const { onFin } = props;
  const inactive = mouvementReduit() || document.documentElement.classList.contains('noanim');

  useEffect(() => {
    if (inactive) {
      onFin();
      return;
    }
    const canvas = toile.current!;
    const dpr = Math.min(2, window.devicePixelRatio || 1);
    canvas.width = window.innerWidth * dpr;
    canvas.height = window.innerHeight * dpr;
    const c = canvas.getContext('2d');
    let particules: Particule[] = [];
    const traine: Array<[number, number]> = [];
    const points: Array<{ x: number; y: number; t: number }> = [];
    const t0 = performance.now();
    let arriveeA: number | null = null;
    let image = 0;
    let finie = false;
    const minuteries: ReturnType<typeof setTimeout>[] = [];
    const quitter = () => {
      if (finie) return;
      finie = true;
      setSortie(true);
      minuteries.push(setTimeout(onFin, SORTIE_MS + 60));
    };
    minuteries.push(setTimeout(quitter, GARDE_MS));
    const passer = () => quitter();
    window.addEventListener('ouverture:passer', passer);

    const versEcran = (x: number, y: number): [number, number] => {
      const dessin = document.querySelector('.ouv-bille-dessin')?.getBoundingClientRect();
      if (!dessin) return [0, 0];
      return [(dessin.left + x * ECHELLE) * dpr, (dessin.top + y * ECHELLE) * dpr];
    };

    const boucle = (maintenant: number) => {
      const t = maintenant - t0 - DEBUT_BILLE_MS;
      if (c) {
        c.setTransform(1, 0, 0, 1, 0, 0);
        c.clearRect(0, 0, canvas.width, canvas.height);
        const pos = positionBille(t);
        if (t >= 0) {
          traine.push([pos.x, pos.y]);
          if (traine.length > 13) traine.shift();
        }
        // Dots left on the letters the ball has left.
        for (let i = 0; i < Math.min(pos.bond, ATTERRISSAGES.length); i++) {
          if (!points[i]) points[i] = { x: ATTERRISSAGES[i][0], y: ATTERRISSAGES[i][1], t: maintenant };
        }
        c.globalCompositeOperation = 'source-over';
        for (const p of points) {
          const k = Math.min(1, (maintenant - p.t) / 240);
          const [x, y] = versEcran(p.x, p.y);
          c.globalAlpha = 1;
          c.fillStyle = '#2E5FC4';
          c.beginPath();
          c.arc(x, y, 2.7 * k * ECHELLE * dpr, 0, Math.PI * 2);
          c.fill();
        }
        if (t >= 0) {
          traine.forEach(([x, y], i) => {
            if (i % 2) return;
            const [ex, ey] = versEcran(x, y);
            c.globalAlpha = (i + 1) / traine.length / 2;
            c.beginPath();
            c.arc(ex, ey, 4.4 * ECHELLE * dpr * ((i + 1) / traine.length), 0, Math.PI * 2);
            c.fill();
          });
          let r = 4.4;
          if (pos.fini) {
            if (arriveeA === null) {
              arriveeA = maintenant;
              setArrivee(true);
              const [px, py] = versEcran(POINTE[0], POINTE[1]);
              particules.push(...gerbe(px, py, 70, 7.5 * dpr, true));
              minuteries.push(setTimeout(() => particules.push(...gerbe(px + 12 * dpr, py - 8 * dpr, 22, 4.5 * dpr, false)), 280));
              minuteries.push(setTimeout(() => particules.push(...gerbe(px - 10 * dpr, py + 6 * dpr, 18, 4 * dpr, false)), 520));
              minuteries.push(setTimeout(quitter, APRES_ARRIVEE_MS));
            }
            const k = Math.min(1, (maintenant - arriveeA) / 420);
            const echelle = k < 0.5 ? 0.47 + (1.12 - 0.47) * (k / 0.5) : 1.12 - 0.12 * ((k - 0.5) / 0.5);
            r = 11.5 * echelle;
            // The glow at the needle tip.
            const g = (maintenant - arriveeA) / 1200;
            if (g < 1) {
              const [gx, gy] = versEcran(POINTE[0], POINTE[1]);
              const rayon = 60 * dpr;
              const halo = c.createRadialGradient(gx, gy, 0, gx, gy, rayon);
              halo.addColorStop(0, 'rgba(159,194,240,0.8)');
              halo.addColorStop(0.16, 'rgba(159,194,240,0.22)');
              halo.addColorStop(0.38, 'rgba(159,194,240,0)');
              c.globalAlpha = g < 0.15 ? g / 0.15 : 1 - (g - 0.15) / 0.85;
              c.fillStyle = halo;
              c.fillRect(gx - rayon, gy - rayon, rayon * 2, rayon * 2);
            }
          }
          const [bx, by] = versEcran(pos.x, pos.y);
          c.globalAlpha = 1;
          c.fillStyle = '#2E5FC4';
          c.beginPath();
          c.arc(bx, by, r * ECHELLE * dpr, 0, Math.PI * 2);
          c.fill();
        }
        c.globalCompositeOperation = 'lighter';
        particules = particules.filter((p) => p.vie > 0);
        for (const p of particules) {
          p.x += p.vx;
          p.y += p.vy;
          p.vx *= 0.965;
          p.vy = p.vy * 0.965 + 0.07;
          p.vie -= p.perte;
          p.angle += p.spin;
          dessinerParticule(c, p);
        }
      }
      image = requestAnimationFrame(boucle);
    };
    image = requestAnimationFrame(boucle);
    return () => {
      cancelAnimationFrame(image);
      minuteries.forEach(clearTimeout);
      window.removeEventListener('ouverture:passer', passer);
    };
  }, [onFin, inactive]);

  if (inactive) return null;
  return (
    <div id="ov-ouverture" aria-hidden="true" className={`ouv-bille${sortie ? ' sortie' : ''}`}>
      <span className="ouv-bille-halo h1" />
      <span className="ouv-bille-halo h2" />
      <button className="ouv-passer" onClick={() => window.dispatchEvent(new Event('ouverture:passer'))}>Passer</button>
      <svg className="ouv-bille-dessin" viewBox="0 0 260 200" width="300" height="230">
        <path className="ouv-bille-cadran" pathLength={100} d="M90 84 A40 40 0 0 1 170 84" fill="none" stroke="#101B2D" strokeWidth="7" strokeLinecap="round" />
        <g className="ouv-bille-aiguille">
          <line x1="130" y1="84" x2="96" y2="84" stroke="#101B2D" strokeWidth="5" strokeLinecap="round" />
        </g>
        <foreignObject x="0" y="128" width="260" height="40">
          <div className="ouv-bille-mot"><MotMarque /></div>
        </foreignObject>
      </svg>
      <div className={`ouv-bille-ligne${arrivee ? ' visible' : ''}`}>comprendre, anticiper, souffler.</div>
      <canvas ref={toile} className="ouv-bille-toile" />
    </div>
  );
}
