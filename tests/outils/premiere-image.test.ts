// The still first frame written into index.html: the brand's own opening frame, right after the
// root element, so that the opening (mounted into the root) covers it; a page without the root
// element is refused rather than built without its first frame.
import { describe, expect, it } from 'vitest';
import { premiereImage } from '../../scripts/vite/premiere-image';

function construire(marque: string | undefined, html: string): string {
  const p = premiereImage();
  (p.configResolved as (c: unknown) => void)({ env: { VITE_MARQUE: marque } });
  const transformer = p.transformIndexHtml as unknown as (h: string, c: unknown) => string;
  return transformer(html, {});
}

const PAGE = '<body>\n    <div id="root"></div>\n    <script type="module" src="./main.tsx"></script>\n</body>';

describe('the first frame in index.html', () => {
  it.each([
    [undefined, 'ouv-jauge', false],
    ['kermela', 'ouv-jauge', false],
    ['orvane', 'ouv-bille', true],
    ['sotrane', 'ouv-video', false],
  ])('for the brand setting %j is the %s still frame, after the root', (marque, classe, halos) => {
    const html = construire(marque, PAGE);
    const cadre = new RegExp(`<div id="root"></div>\\s*<div id="ov-premiere-image" class="${classe}" aria-hidden="true">(.*?)</div>\\s*<script`).exec(html);
    expect(cadre, html).not.toBeNull();
    expect(cadre![1]).toContain('>Passer</button>');
    expect(cadre![1].includes('ouv-bille-halo h1')).toBe(halos);
  });

  it('refuses a page without the root element', () => {
    expect(() => construire(undefined, '<body></body>')).toThrow(/root/);
  });
});
