// The home list of case files is a grid of cards; a long one draws only the rows of cards near the
// viewport, the rows above and below kept as the grid's padding, so returning home with hundreds
// of case files builds a few dozen cards. A short list draws every card.
import { trancheVisible, type Tranche } from '../common/fenetreLignes';

/** The grid's track minimum and gap, as in the styles (`minmax(220px, 1fr)`, 12 px). */
export const LARGEUR_CARTE_MIN = 220;
export const ECART_GRILLE = 12;
/** A card's height and the gap under it, until the first row is measured. */
export const PAS_RANG = 130;
/** Lists up to this many cards are drawn whole. */
export const SEUIL_CARTES = 60;
/** Rows drawn beyond each edge of the viewport: a card reached with Tab is scrolled into view,
 *  so the next ones are always there. */
const MARGE_RANGS = 3;

/** Columns the grid makes in `largeur` pixels (what `repeat(auto-fill, …)` does). */
export function colonnesGrille(largeur: number): number {
  return Math.max(1, Math.floor((largeur + ECART_GRILLE) / (LARGEUR_CARTE_MIN + ECART_GRILLE)));
}

export interface TrancheGrille extends Tranche {
  colonnes: number;
  /** Height of a row and the gap under it. */
  pas: number;
}

/** Cards to draw (whole rows) for a grid whose top is `haut` pixels from the top of a viewport `hauteur` high. */
export function trancheGrille(n: number, colonnes: number, haut: number, hauteur: number, pas = PAS_RANG): TrancheGrille {
  if (n <= SEUIL_CARTES) return { debut: 0, fin: n, colonnes, pas };
  const t = trancheVisible(Math.ceil(n / colonnes), haut, hauteur, pas, { seuil: 0, marge: MARGE_RANGS });
  return { debut: t.debut * colonnes, fin: Math.min(n, t.fin * colonnes), colonnes, pas };
}

/** The slice kept from the last measure, for a list of `n` cards now (the measure follows the render). */
export function bornerGrille(t: TrancheGrille, n: number): TrancheGrille {
  if (n <= SEUIL_CARTES) return { ...t, debut: 0, fin: n };
  const fin = Math.min(t.fin, n);
  // The slice starts on a row, so the padding above stands for whole rows.
  const debut = Math.floor(Math.min(t.debut, fin) / t.colonnes) * t.colonnes;
  return { ...t, debut, fin };
}

/** Padding standing for the rows not drawn above and below the slice. */
export function margesGrille(t: TrancheGrille, n: number): { haut: number; bas: number } {
  if (t.debut === 0 && t.fin >= n) return { haut: 0, bas: 0 };
  const rangs = Math.ceil(n / t.colonnes);
  return { haut: Math.floor(t.debut / t.colonnes) * t.pas, bas: Math.max(0, rangs - Math.ceil(t.fin / t.colonnes)) * t.pas };
}
