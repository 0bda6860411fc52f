// Cutting a tall picture of a printout into A4 pages: the picture fills the page's width
// between the margins, and each page takes as many of its pixel rows as fit in the height.

export const A4_LARGEUR_PT = 595.28;
export const A4_HAUTEUR_PT = 841.89;
export const MARGE_PT = 28;
export const LARGEUR_UTILE_PT = A4_LARGEUR_PT - 2 * MARGE_PT;

export interface Tranche {
  /** First pixel row of the slice in the picture. */
  debut: number;
  lignes: number;
  /** Height of the slice on the page, in points. */
  hauteurPt: number;
}

/** The slices of a picture `largeurPx` wide and `hauteurPx` high, one per page, in order. */
export function trancher(largeurPx: number, hauteurPx: number): Tranche[] {
  if (!(largeurPx > 0) || !(hauteurPx > 0)) return [];
  const echelle = LARGEUR_UTILE_PT / largeurPx;
  const parPage = Math.max(1, Math.floor((A4_HAUTEUR_PT - 2 * MARGE_PT) / echelle));
  const out: Tranche[] = [];
  for (let debut = 0; debut < hauteurPx; debut += parPage) {
    const lignes = Math.min(parPage, hauteurPx - debut);
    out.push({ debut, lignes, hauteurPt: lignes * echelle });
  }
  return out;
}
