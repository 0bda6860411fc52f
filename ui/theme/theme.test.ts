import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import { CONTRASTE_ELEVE, jetonsTheme, policesPlateforme } from './theme';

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

describe('fonts per platform', () => {
  it.each([
    ['WebKitGTK on Linux', 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/18.0 Safari/605.1.15', "'DejaVu Sans'", "'DejaVu Sans Mono'"],
    ['WKWebView on macOS', 'Mozilla/5.0 (Macintosh; Intel Mac OS X 14_5) AppleWebKit/605.1.15 (KHTML, like Gecko)', '-apple-system', 'ui-monospace'],
    ['WebView2 on Windows', 'Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Edg/126.0', "'Segoe UI'", 'Consolas'],
    ['an unknown system', '', "'DejaVu Sans'", "'DejaVu Sans Mono'"],
  ])('%s starts with a family it has and ends with the generic one', (_, agent, texte, chiffres) => {
    const p = policesPlateforme(agent);
    expect(p.texte.split(', ')[0]).toBe(texte);
    expect(p.chiffres.split(', ')[0]).toBe(chiffres);
    expect(p.texte.endsWith('sans-serif')).toBe(true);
    expect(p.chiffres.endsWith('monospace')).toBe(true);
    // Never the long cross-platform list: every family it lacks costs the engine a lookup.
    if (texte !== "'DejaVu Sans'") expect(p.texte.split(', ').length).toBeLessThanOrEqual(3);
  });

  it('names on Linux only fonts the package depends on, so none is missing from the engine', () => {
    const PAQUETS: Record<string, string> = {
      "'DejaVu Sans'": 'fonts-dejavu-core',
      "'WenQuanYi Micro Hei'": 'fonts-wqy-microhei',
      "'Lohit Devanagari'": 'fonts-lohit-deva',
      "'Lohit Tamil'": 'fonts-lohit-taml',
    };
    // The first choice of each line of the packaging table is what a fresh install brings.
    const premiersChoix = readFileSync(join(import.meta.dirname, '../../packaging/fonts.txt'), 'utf8')
      .split('\n')
      .filter((l) => l.trim() && !l.startsWith('#'))
      .map((l) => l.split(':')[1].split('|')[0].trim());
    const familles = policesPlateforme('Mozilla/5.0 (X11; Linux x86_64)').texte.split(', ').slice(0, -1);
    expect(familles.map((f) => PAQUETS[f])).toEqual(familles.map(() => expect.any(String)));
    for (const f of familles) expect(premiersChoix).toContain(PAQUETS[f]);
  });
});
