import { describe, expect, it } from 'vitest';
import { CONTRASTE_ELEVE, jetonsTheme } from './theme';

describe('colour theme', () => {
  it('uses the platine values and the darker ones under high contrast, leaving the rest', () => {
    const normal = jetonsTheme(false);
    const eleve = jetonsTheme(true);
    expect(normal['--blue']).toBe('#2E5FC4');
    expect(normal['--line']).toBe('#BFCBDC');
    expect(eleve['--line']).toBe('#8B98AF');
    expect(eleve['--verre-bord']).toBe('rgba(28,43,66,.35)');
    expect(eleve['--blue']).toBe(normal['--blue']);
    for (const cle of Object.keys(CONTRASTE_ELEVE)) expect(eleve[cle]).not.toBe(normal[cle]);
  });
});
