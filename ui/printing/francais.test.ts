import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { abonner, definirLangue, initialiserLangue, localeFormat, t, utiliserStockageLangue } from '../i18n/runtime';
import { executerEnFrancais, imprimerEnFrancais } from './francais';
import { installerTable } from '../i18n/tables';

// A minimal page: the runtime only touches the root's direction and lang, the title, print and afterprint.
function faussePage(imprimer: () => void) {
  const ecouteurs = new Map<string, () => void>();
  const racine = { dir: 'ltr', lang: 'fr' };
  vi.stubGlobal('document', { documentElement: racine, title: 'Kermela.fr — v0.11.0' });
  vi.stubGlobal('window', {
    addEventListener: (n: string, f: () => void) => ecouteurs.set(n, f),
    removeEventListener: (n: string) => ecouteurs.delete(n),
    print: imprimer,
  });
  return { racine, ecouteurs, doc: globalThis.document as unknown as { title: string } };
}

beforeEach(() => {
  const m = new Map<string, string>();
  utiliserStockageLangue({ getItem: (c) => m.get(c) ?? null, setItem: (c, v) => void m.set(c, v) });
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.useRealTimers();
  utiliserStockageLangue(null);
  installerTable('zh', undefined);
});

describe('print in French', () => {
  it('prints French texts left to right under the given title, then comes back to Chinese', async () => {
    let vu: Record<string, string> = {};
    const page = faussePage(() => {
      vu = { texte: t('nav.dashboard'), dir: page.racine.dir, titre: page.doc.title, locale: localeFormat() };
      page.ecouteurs.get('afterprint')?.();
    });
    initialiserLangue();
    installerTable('zh', { nav: { dashboard: '仪表板' } });
    await definirLangue('zh');
    const annonces: string[] = [];
    const fin = abonner((c) => annonces.push(c));
    await imprimerEnFrancais('Bilan 2026');
    fin();
    expect(vu).toEqual({ texte: 'Tableau de bord', dir: 'ltr', titre: 'Bilan 2026', locale: 'fr-FR' });
    expect(t('nav.dashboard')).toBe('仪表板');
    expect(page.doc.title).toBe('Kermela.fr — v0.11.0');
    expect(annonces).toEqual(['fr', 'zh']);
  });

  it('goes back to the language after 3 s when the print dialog never reports its end', async () => {
    vi.useFakeTimers();
    const page = faussePage(() => {});
    initialiserLangue();
    await definirLangue('ar');
    expect(page.racine.dir).toBe('rtl');
    const fini = imprimerEnFrancais();
    await vi.advanceTimersByTimeAsync(100);
    expect(page.racine.dir).toBe('ltr');
    await vi.advanceTimersByTimeAsync(3000);
    await fini;
    expect(page.racine.dir).toBe('rtl');
    expect(localeFormat()).toBe('ar-MA');
  });
});

describe('run in French', () => {
  it('switches to French for the operation and back afterwards, also on failure', async () => {
    await definirLangue('zh');
    const vus: string[] = [];
    const fin = abonner((c) => vus.push(c));
    const pendant = await executerEnFrancais(() => localeFormat());
    expect(pendant).toBe('fr-FR');
    await expect(executerEnFrancais(() => {
      throw new Error('échec');
    })).rejects.toThrow('échec');
    fin();
    expect(localeFormat()).toBe('zh-CN');
    expect(vus).toEqual(['fr', 'zh', 'fr', 'zh']);
  });
});
