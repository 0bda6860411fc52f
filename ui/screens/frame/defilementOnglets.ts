// Geometry of the sideways-scrolling tab bar, kept apart from the DOM so it can be checked alone.

export const SEUIL_GLISSER_PX = 4;
export const TOLERANCE_BORD_PX = 4;

/** Tabs shrink and fade slightly with their distance from the bar's centre. */
export function aspectOnglet(centreOnglet: number, centreBarre: number, demiLargeur: number): { echelle: number; opacite: number } {
  const d = demiLargeur > 0 ? Math.min(1, Math.abs(centreOnglet - centreBarre) / demiLargeur) : 0;
  return { echelle: 1 - 0.2 * d * 0.15, opacite: 1 - 0.55 * d * 0.15 };
}

/** Which edge fades show that more tabs are hidden. */
export function fondusBords(defilement: number, largeurVisible: number, largeurTotale: number): { gauche: boolean; droite: boolean } {
  const pos = Math.abs(defilement); // right-to-left layouts scroll with negative values
  return {
    gauche: pos > TOLERANCE_BORD_PX,
    droite: pos + largeurVisible < largeurTotale - TOLERANCE_BORD_PX,
  };
}

/** The scroll position that brings a tab to the centre of the bar. */
export function defilementPourCentrer(gaucheOnglet: number, largeurOnglet: number, largeurVisible: number): number {
  return Math.max(0, gaucheOnglet + largeurOnglet / 2 - largeurVisible / 2);
}
