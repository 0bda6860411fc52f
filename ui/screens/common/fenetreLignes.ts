// Long lists (a year card of the journal, the documents) draw only the rows near the viewport,
// with spacers keeping the full height, so thousands of rows open at once. Short lists draw every row.
import { useLayoutEffect, useState, type RefObject } from 'react';

export const HAUTEUR_LIGNE = 40;
export const SEUIL_FENETRAGE = 150;
const MARGE = 20;

export interface Tranche {
  debut: number;
  fin: number;
}

/** How many rows a list draws whole, and how many it draws beyond each edge of the viewport. */
export interface Fenetrage {
  seuil: number;
  marge: number;
}

/** Rows to draw for a body whose top is `haut` pixels from the viewport top, in a viewport `hauteur` high. */
export function trancheVisible(
  n: number, haut: number, hauteur: number, h = HAUTEUR_LIGNE, f: Fenetrage = { seuil: SEUIL_FENETRAGE, marge: MARGE },
): Tranche {
  if (n <= f.seuil) return { debut: 0, fin: n };
  const premier = Math.floor(-haut / h);
  const dernier = Math.ceil((-haut + hauteur) / h);
  const debut = Math.max(0, Math.min(n, premier - f.marge));
  const fin = Math.max(debut, Math.min(n, dernier + f.marge));
  return { debut, fin };
}

/**
 * The slice kept from the last measure, for a list of `n` rows now. The measure runs after the
 * render, so a list that just became shorter (a row removed, a filter) must not ask for rows
 * that are no longer there; a short list is drawn whole at once.
 */
export function bornerTranche(t: Tranche, n: number): Tranche {
  if (n <= SEUIL_FENETRAGE) return { debut: 0, fin: n };
  const fin = Math.min(t.fin, n);
  return { debut: Math.min(t.debut, fin), fin };
}

/** Runs `mesurer` now and again at every scroll and resize of the window; gives the way to stop. */
export function mesurerAuDefilement(mesurer: () => void): () => void {
  mesurer();
  window.addEventListener('scroll', mesurer, { passive: true });
  window.addEventListener('resize', mesurer);
  return () => {
    window.removeEventListener('scroll', mesurer);
    window.removeEventListener('resize', mesurer);
  };
}

export function useTrancheVisible(n: number, corps: RefObject<HTMLElement | null>, h = HAUTEUR_LIGNE): Tranche {
  const [tranche, setTranche] = useState<Tranche>(() => trancheVisible(n, 0, 1000, h));
  useLayoutEffect(() => {
    if (n <= SEUIL_FENETRAGE) return;
    const mesurer = () => {
      const el = corps.current;
      if (!el) return;
      const t = trancheVisible(n, el.getBoundingClientRect().top, window.innerHeight, h);
      setTranche((x) => (x.debut === t.debut && x.fin === t.fin ? x : t));
    };
    return mesurerAuDefilement(mesurer);
  }, [n, corps, h]);
  return bornerTranche(tranche, n);
}
