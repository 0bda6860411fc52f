import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import {
  CLE_LANGUE, CLE_LANGUE_TRAVAIL, abonner, definirLangue, initialiserLangue,
  langueCourante, langueTravail, localeFormat, preparerLangue, nomRegime, nomsCourtsDesMois, nomsDesMois, remplir, t, texte, tn, traduireBrut,
  textePluriel, traduireTexte, utiliserStockageLangue,
} from './runtime';
import { chargerTable, installerTable, tableChargee } from './tables';
import { LANGUES } from './langues';

class Memoire {
  donnees = new Map<string, string>();
  refuse = false;
  getItem(c: string) {
    return this.donnees.get(c) ?? null;
  }
  setItem(c: string, v: string) {
    if (this.refuse) throw new Error('QuotaExceededError');
    this.donnees.set(c, v);
  }
}

let store: Memoire;
beforeEach(() => {
  store = new Memoire();
  utiliserStockageLangue(store);
  initialiserLangue();
});
afterEach(() => utiliserStockageLangue(null));

describe('lookup', () => {
  it('fills placeholders and leaves unknown ones as written', () => {
    expect(t('dash2.soitPctPlafond', { pct: 3 })).toBe('soit 3% du plafond');
    expect(t('dash2.soitPctPlafond')).toBe('soit {pct}% du plafond');
    expect(t('dash2.soitPctPlafond', { pct: null })).toBe('soit {pct}% du plafond');
    expect(t('dash2.soitPctPlafond', { pct: 0 })).toBe('soit 0% du plafond');
  });

  it('takes short month names from the locale: June and July differ', () => {
    const courts = nomsCourtsDesMois();
    expect(courts).toHaveLength(12);
    expect(new Set(courts).size).toBe(12);
    expect(courts[5]).toBe('juin');
    expect(courts[6]).toBe('juil.');
  });

  it("chooses a count's form by the language's plural rules", () => {
    expect(tn('accueil.sousMulti', 1)).toBe('1 dossier · une personne suivie = un dossier.');
    expect(tn('accueil.sousMulti', 3)).toBe('3 dossiers · une personne suivie = un dossier.');
    // French counts 0 as singular, English as plural.
    expect(tn('dash2.projRythme', 1)).toBe('Au rythme de votre premier mois');
    expect(tn('dash2.projRythme', 4)).toBe('Au rythme de vos 4 premiers mois');
    expect(tn('dash2.projRythmeSaisis', 1)).toBe('Au rythme de votre mois saisi');
    expect(tn('dash2.projRythmeSaisis', 2)).toBe('Au rythme de vos 2 mois saisis');
    expect(traduireTexte(textePluriel('fichiers.completIntrouvables', 1, { m: 1 }))).toBe(' (1 introuvable)');
    expect(traduireTexte(textePluriel('fichiers.completIntrouvables', 2, { m: 2 }))).toBe(' (2 introuvables)');
    expect(traduireTexte(textePluriel('fichiers.ecarteesFin', 0))).toBe(') : conservée dans le dossier, ni comptée ni affichée.');
    expect(traduireTexte(texte('app.quitTitre'))).toBe('Quitter Kermela');
  });

  it('always knows the brand word and the domain, and lets callers override them', () => {
    expect(t('app.quitTitre')).toBe('Quitter Kermela');
    expect(remplir('{domaine}')).toBe('kermela.fr');
    expect(remplir('{marque}', { marque: 'X' })).toBe('X');
  });

  it('falls back to French, then to the key itself', () => {
    installerTable('en', { nav: { dashboard: 'Dashboard' } });
    definirLangue('en');
    expect(t('nav.dashboard')).toBe('Dashboard');
    expect(t('nav.saisie')).toBe('Saisie');
    expect(traduireBrut('nav.nexistepas')).toBe('nav.nexistepas');
    expect(traduireBrut('nav')).toBe('nav'); // a namespace is not a text
    installerTable('en', undefined);
  });

  it('returns lists unchanged and gives French months when a language has none', () => {
    expect(nomsDesMois()[0]).toBe('Janvier');
    expect(nomsDesMois()[11]).toBe('Décembre');
    installerTable('de', { mois: ['Januar'] });
    definirLangue('de');
    expect(nomsDesMois()[7]).toBe('Août');
    installerTable('de', undefined);
  });

  it("turns the arrows of a right-to-left language's texts over, and only those", async () => {
    installerTable('ar', { bar: { mesDossiers: '← ملفاتي' }, dash2: { projRythme: { other: 'المتابعة →' } } });
    installerTable('en', { bar: { mesDossiers: '← My files' } });
    await definirLangue('ar');
    expect(t('bar.mesDossiers')).toBe('→ ملفاتي');
    expect(tn('dash2.projRythme', 3)).toBe('المتابعة ←');
    expect(t('bar.annuler')).toBe('↶ Annuler'); // a French fallback keeps its own arrows
    await definirLangue('en');
    expect(t('bar.mesDossiers')).toBe('← My files');
    await definirLangue('fr');
    installerTable('ar', undefined);
    installerTable('en', undefined);
  });

  it('translates regime names only outside French', () => {
    expect(nomRegime('Vente (BIC)')).toBe('Vente (BIC)');
    installerTable('en', { regimes: { 'Vente (BIC)': 'Sales (BIC)' } });
    definirLangue('en');
    expect(nomRegime('Vente (BIC)')).toBe('Sales (BIC)');
    expect(nomRegime('CIPAV')).toBe('CIPAV');
    installerTable('en', undefined);
  });
});

describe('current language', () => {
  it('starts in French with English as working language on a first start', () => {
    expect(langueCourante()).toBe('fr');
    expect(langueTravail()).toBe('en');
    expect(localeFormat()).toBe('fr-FR');
  });

  it.each([
    ['xx', 'fr'],
    ['', 'fr'],
    ['ar', 'ar'],
    ['zh', 'zh'],
  ])('a stored %j starts in %s', (stockee, attendue) => {
    store.setItem(CLE_LANGUE, stockee);
    expect(initialiserLangue()).toBe(attendue);
  });

  it('stores the choice, tells listeners once, and ignores unknown or unchanged codes', async () => {
    const vus: string[] = [];
    const fin = abonner((c) => vus.push(c));
    await definirLangue('ar');
    await definirLangue('ar');
    await definirLangue('klingon');
    fin();
    definirLangue('fr');
    expect(vus).toEqual(['ar']);
    expect(store.getItem(CLE_LANGUE)).toBe('fr');
    expect(localeFormat()).toBe('fr-FR');
  });

  it('keeps working when the store refuses writes', async () => {
    store.refuse = true;
    await definirLangue('it');
    expect(langueCourante()).toBe('it');
    expect(localeFormat()).toBe('it-IT');
  });

  it('derives the working language from the store, then the current language, never French', async () => {
    await definirLangue('uk');
    expect(langueTravail()).toBe('uk');
    store.setItem(CLE_LANGUE_TRAVAIL, 'fr');
    expect(langueTravail()).toBe('uk');
    store.setItem(CLE_LANGUE_TRAVAIL, 'ta');
    expect(langueTravail()).toBe('ta');
  });
});

describe('tables', () => {
  afterEach(() => {
    for (const l of LANGUES) installerTable(l.code, undefined);
  });

  it('has one table per language, each naming itself, loaded on demand', async () => {
    for (const l of LANGUES) {
      const table = await chargerTable(l.code);
      expect(table.langue?.code).toBe(l.code);
      expect(table.langue?.nom).toBe(l.nom);
    }
  });

  it('switches only once the table is there, and a later choice wins over a slower one', async () => {
    expect(tableChargee('es')).toBeUndefined();
    const vus: string[] = [];
    const fin = abonner((c) => vus.push(c));
    const espagnol = definirLangue('es');
    // Until the table arrives the screens keep the language they show.
    expect(langueCourante()).toBe('fr');
    await espagnol;
    expect(langueCourante()).toBe('es');
    expect(tableChargee('es')?.langue?.nom).toBe('Español');
    installerTable('pt', undefined);
    const portugais = definirLangue('pt');
    await definirLangue('fr');
    await portugais;
    fin();
    expect(langueCourante()).toBe('fr');
    expect(vus).toEqual(['es', 'fr']);
  });

  it('loads the stored language before the first render, and has nothing to wait for in French', async () => {
    expect(preparerLangue()).toBeNull();
    store.setItem(CLE_LANGUE, 'ar');
    const pret = preparerLangue();
    expect(pret).not.toBeNull();
    expect(langueCourante()).toBe('ar');
    expect(await pret).toBe('ar');
    expect(tableChargee('ar')?.langue?.nom).toBe('العربية');
    expect(preparerLangue()).toBeNull();
  });
});
