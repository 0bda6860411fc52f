import { describe, expect, it } from 'vitest';
import { HAUTEUR_LIGNE, SEUIL_FENETRAGE, bornerTranche, trancheVisible } from './fenetreLignes';

describe('long lists', () => {
  it('draw every row up to the threshold, else the rows near the viewport with a margin', () => {
    expect(trancheVisible(SEUIL_FENETRAGE, -5000, 800)).toEqual({ debut: 0, fin: SEUIL_FENETRAGE });
    // Body 300 px below the top of an 800 px viewport: rows 0 to 13 are visible, plus 20 after.
    expect(trancheVisible(2000, 300, 800)).toEqual({ debut: 0, fin: Math.ceil(500 / HAUTEUR_LIGNE) + 20 });
    // Scrolled 40 000 px into the body: row 1 000 is at the top.
    expect(trancheVisible(2000, -40000, 800)).toEqual({ debut: 980, fin: 1040 });
    expect(trancheVisible(2000, -100000, 800)).toEqual({ debut: 2000, fin: 2000 });
  });

  it('never ask for rows a list no longer has, between a removal and the next measure', () => {
    expect(bornerTranche({ debut: 0, fin: 4 }, 2)).toEqual({ debut: 0, fin: 2 });
    expect(bornerTranche({ debut: 0, fin: 2 }, 4)).toEqual({ debut: 0, fin: 4 });
    expect(bornerTranche({ debut: 980, fin: 1040 }, 1000)).toEqual({ debut: 980, fin: 1000 });
    expect(bornerTranche({ debut: 980, fin: 1040 }, 500)).toEqual({ debut: 500, fin: 500 });
    expect(bornerTranche({ debut: 40, fin: 100 }, SEUIL_FENETRAGE)).toEqual({ debut: 0, fin: SEUIL_FENETRAGE });
  });
});
