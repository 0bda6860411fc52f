import { useCallback, useEffect, useRef, useState } from 'react';
import { t, useLangue } from '../../i18n';
import { ONGLETS, type IdOnglet } from './onglets';
import { SEUIL_GLISSER_PX, aspectOnglet, defilementPourCentrer, fondusBords } from './defilementOnglets';
import { ongletSelonTouche } from './clavierOnglets';

/**
 * The tab bar. It scrolls sideways; with a mouse or pen it can be dragged (the click that ends a
 * drag is ignored). Edge fades show hidden tabs; tabs far from the centre are drawn a little smaller.
 */
export function BarreOnglets(props: { selection: IdOnglet; onChoisir: (id: IdOnglet) => void }) {
  useLangue();
  const zone = useRef<HTMLDivElement>(null);
  const glisse = useRef<{ x: number; depart: number; deplace: boolean; id: number } | null>(null);
  const ignorerClic = useRef(false);
  const [fondus, setFondus] = useState({ gauche: false, droite: false });

  // Reads every position first, then writes: a read after a write would make the engine lay the
  // page out again for each tab.
  const mettreAJour = useCallback(() => {
    const z = zone.current;
    if (!z) return;
    setFondus(fondusBords(z.scrollLeft, z.clientWidth, z.scrollWidth));
    const cadre = z.getBoundingClientRect();
    const centre = cadre.left + cadre.width / 2;
    const onglets = Array.from(z.querySelectorAll<HTMLElement>('[data-onglet]'));
    const aspects = onglets.map((b) => {
      const r = b.getBoundingClientRect();
      return aspectOnglet(r.left + r.width / 2, centre, cadre.width / 2);
    });
    onglets.forEach((b, i) => {
      b.style.transform = `scale(${aspects[i].echelle.toFixed(4)})`;
      b.style.opacity = aspects[i].opacite.toFixed(4);
    });
  }, []);

  // Positions are read once the frame that shows the selection is painted, when the layout is
  // already done: read during the render, they forced the engine to lay out the whole new screen
  // on the spot (and again after the tabs' new sizes).
  useEffect(() => {
    let image = 0;
    let tache: ReturnType<typeof setTimeout> | undefined;
    image = requestAnimationFrame(() => {
      tache = setTimeout(() => {
        const z = zone.current;
        const b = z?.querySelector<HTMLElement>(`[data-onglet="${props.selection}"]`);
        if (z && b) {
          const cible = defilementPourCentrer(b.offsetLeft - z.offsetLeft, b.offsetWidth, z.clientWidth);
          if (typeof z.scrollTo === 'function') z.scrollTo({ left: cible, behavior: 'smooth' });
        }
        mettreAJour();
      }, 0);
    });
    return () => {
      cancelAnimationFrame(image);
      clearTimeout(tache);
    };
  }, [props.selection, mettreAJour]);

  // A change of the bar's width (window, language) is told after layout.
  useEffect(() => {
    const z = zone.current;
    if (!z || typeof ResizeObserver === 'undefined') return;
    const observateur = new ResizeObserver(() => mettreAJour());
    observateur.observe(z);
    return () => observateur.disconnect();
  }, [mettreAJour]);

  return (
    <nav className={`barre-onglets${fondus.gauche ? ' fondu-gauche' : ''}${fondus.droite ? ' fondu-droite' : ''}`}>
      <div
        ref={zone}
        className="onglets-zone"
        role="tablist"
        aria-label={t('nav.onglets')}
        onScroll={mettreAJour}
        onKeyDown={(e) => {
          const i = ONGLETS.findIndex((o) => o.id === props.selection);
          const cible = ongletSelonTouche(e.key, i, ONGLETS.length, document.documentElement.dir === 'rtl');
          if (cible === null) return;
          e.preventDefault();
          props.onChoisir(ONGLETS[cible].id);
          zone.current?.querySelector<HTMLElement>(`[data-onglet="${ONGLETS[cible].id}"]`)?.focus();
        }}
        onPointerDown={(e) => {
          if (e.pointerType === 'touch' || e.button !== 0) return;
          glisse.current = { x: e.clientX, depart: zone.current!.scrollLeft, deplace: false, id: e.pointerId };
        }}
        onPointerMove={(e) => {
          const g = glisse.current;
          if (!g || !zone.current) return;
          const dx = e.clientX - g.x;
          if (!g.deplace && Math.abs(dx) > SEUIL_GLISSER_PX) {
            g.deplace = true;
            zone.current.setPointerCapture?.(g.id);
          }
          if (g.deplace) zone.current.scrollLeft = g.depart - dx;
        }}
        onPointerUp={() => {
          ignorerClic.current = glisse.current?.deplace ?? false;
          glisse.current = null;
        }}
        onPointerCancel={() => {
          glisse.current = null;
        }}
        onClickCapture={(e) => {
          if (ignorerClic.current) {
            e.stopPropagation();
            e.preventDefault();
            ignorerClic.current = false;
          }
        }}
      >
        {ONGLETS.map((o) => (
          <button
            key={o.id}
            data-onglet={o.id}
            role="tab"
            aria-selected={o.id === props.selection}
            tabIndex={o.id === props.selection ? 0 : -1}
            className={`onglet${o.id === props.selection ? ' actif' : ''}`}
            onClick={() => props.onChoisir(o.id)}
          >
            {t(o.cle)}
          </button>
        ))}
      </div>
    </nav>
  );
}
