import { describe, expect, it } from 'vitest';
import { PAS_RANG, SEUIL_CARTES, bornerGrille, colonnesGrille, margesGrille, trancheGrille } from './grille';

describe('the home grid of case files', () => {
  it.each([
    [219, 1],
    [220, 1],
    [452, 2], // two tracks of 220 and one gap
    [451, 1],
    [1144, 4],
    [1180, 5],
  ])('makes as many columns as auto-fill does: %i px → %i', (largeur, colonnes) => {
    expect(colonnesGrille(largeur)).toBe(colonnes);
  });

  it('draws a short list whole, a long one by whole rows near the viewport with a margin of three rows', () => {
    expect(trancheGrille(SEUIL_CARTES, 4, -5000, 800)).toMatchObject({ debut: 0, fin: SEUIL_CARTES });
    // Grid 300 px below the top of an 800 px viewport: rows 0–3 visible, three more below.
    expect(trancheGrille(200, 4, 300, 800)).toMatchObject({ debut: 0, fin: (Math.ceil(500 / PAS_RANG) + 3) * 4 });
    // Scrolled to row 20: rows 17 to 20 + 7 + 3.
    expect(trancheGrille(200, 4, -20 * PAS_RANG, 800)).toMatchObject({ debut: 17 * 4, fin: 30 * 4 });
    // At the end, the last row may be short.
    expect(trancheGrille(201, 4, -49 * PAS_RANG, 800)).toMatchObject({ debut: 46 * 4, fin: 201 });
  });

  it('keeps the full height: padding for the rows not drawn, none for a whole list', () => {
    const t = trancheGrille(200, 4, -20 * PAS_RANG, 800);
    const m = margesGrille(t, 200);
    expect(m).toEqual({ haut: 17 * PAS_RANG, bas: 20 * PAS_RANG });
    expect(m.haut + m.bas + ((t.fin - t.debut) / 4) * PAS_RANG).toBe(50 * PAS_RANG);
    expect(margesGrille(trancheGrille(30, 4, 0, 800), 30)).toEqual({ haut: 0, bas: 0 });
  });

  it('never asks for cards a list no longer has, between a search and the next measure', () => {
    const loin = trancheGrille(200, 4, -40 * PAS_RANG, 800);
    expect(bornerGrille(loin, 150)).toMatchObject({ debut: 148, fin: 150 });
    expect(bornerGrille(loin, 10)).toMatchObject({ debut: 0, fin: 10 });
    expect(bornerGrille(loin, 200)).toMatchObject({ debut: loin.debut, fin: loin.fin });
  });
});
