import { describe, expect, it } from 'vitest';
import { fautesTable } from './verification';

// A small French table with each kind of leaf: texts with placeholders and leading symbols, a
// list, a plural group, a French-only namespace and the regime names.
const fr = {
  langue: { nom: 'Français', code: 'fr' },
  mois: ['Janvier', 'Février'],
  regimes: { 'Vente (BIC)': 'Vente (BIC)', 'Services (BIC)': 'Services (BIC)', 'BNC (libéral)': 'BNC (libéral)', CIPAV: 'CIPAV', 'Réel / autre': 'Réel / autre' },
  accueil: {
    titre: 'Mes dossiers {marque}',
    ajout: '＋ Nouveau dossier',
    suite: ', {n} ignorés',
    sousMulti: { one: '{n} dossier', other: '{n} dossiers' },
  },
  impr: { pied: 'Document préparé' },
};

const regimes = { 'Vente (BIC)': 'Sales (BIC)', 'Services (BIC)': 'Services (BIC)', 'BNC (libéral)': 'BNC (liberal)', CIPAV: 'CIPAV', 'Réel / autre': 'Actual / other' };
const anglais = () => ({
  langue: { nom: 'English', code: 'en' },
  mois: ['January', 'February'],
  regimes: { ...regimes },
  accueil: {
    titre: 'My {marque} files',
    ajout: '＋ New file',
    suite: ', {n} skipped',
    sousMulti: { one: '{n} file', other: '{n} files' },
  },
});

type Table = ReturnType<typeof anglais> & Record<string, unknown>;

describe('table check', () => {
  it('accepts a complete table and French itself', () => {
    expect(fautesTable('en', anglais(), fr, true)).toEqual([]);
    expect(fautesTable('fr', fr, fr, true)).toEqual([]);
  });

  it.each<[string, (t: Table) => void, string]>([
    ['a missing key', (t) => delete (t.accueil as Partial<Table['accueil']>).titre, 'accueil.titre: expected a text'],
    ['an empty text', (t) => (t.accueil.ajout = ' '), 'accueil.ajout: empty'],
    ['a renamed placeholder', (t) => (t.accueil.titre = 'My {brand} files'), 'accueil.titre: placeholders {marque} in French, {brand} here'],
    ['a dropped leading symbol', (t) => (t.accueil.ajout = 'New file'), 'accueil.ajout: leading symbols "＋" in French, "" here'],
    ['a lost leading comma of a fragment', (t) => (t.accueil.suite = '{n} skipped'), 'accueil.suite: leading symbols "," in French, "" here'],
    ['a list of the wrong length', (t) => (t.mois = ['January']), 'mois: expected a list of 2'],
    ['a key French lacks', (t) => ((t.accueil as Record<string, unknown>).extra = 'x'), 'accueil.extra: not in French'],
    ['a French-only namespace', (t) => (t.impr = { pied: 'Prepared' }), 'impr: kept in French, it belongs to the French table only'],
    ['a missing regime name', (t) => delete (t.regimes as Partial<typeof regimes>).CIPAV, 'regimes["CIPAV"]: missing'],
    ['another language code', (t) => (t.langue.code = 'es'), 'langue.code: must be "en"'],
    ['a plural form English has not', (t) => Object.assign(t.accueil.sousMulti, { few: '{n} files' }), 'accueil.sousMulti: plural form "few" does not exist in this language'],
    ['a placeholder French has not in a form', (t) => (t.accueil.sousMulti.one = '{k} file'), 'accueil.sousMulti.one: placeholder {k} not in French'],
  ])('refuses %s, naming its key', (_, abimer, faute) => {
    const t = anglais() as Table;
    abimer(t);
    expect(fautesTable('en', t, fr, true)).toEqual([faute]);
  });

  it('asks each language for the plural forms its rules use and refuses those it has not', () => {
    const groupe = (formes: Record<string, string>) => ({ ...anglais(), langue: { nom: 'x', code: 'pl' }, accueil: { ...anglais().accueil, sousMulti: formes } });
    expect(fautesTable('pl', groupe({ one: '{n} plik', other: '{n} pliku' }), fr, true)).toEqual([
      'accueil.sousMulti: plural form "many" missing (the language needs other, many, one, few)',
      'accueil.sousMulti: plural form "few" missing (the language needs other, many, one, few)',
    ]);
    expect(fautesTable('pl', groupe({ one: '{n} plik', few: '{n} pliki', many: '{n} plików', other: '{n} pliku' }), fr, true)).toEqual([]);
    const chinois = { ...groupe({ other: '{n} 个档案' }), langue: { nom: '中文', code: 'zh' } };
    expect(fautesTable('zh', chinois, fr, true)).toEqual([]);
    chinois.accueil.sousMulti = { one: '{n} 个', other: '{n} 个档案' };
    expect(fautesTable('zh', chinois, fr, true)).toEqual(['accueil.sousMulti: plural form "one" does not exist in this language']);
  });

  it('reads direction isolates around a placeholder as no symbol', () => {
    const t = anglais();
    t.accueil.suite = ', \u2068{n}\u2069 تم تجاهلها';
    t.accueil.titre = '\u2068{marque}\u2069 ملفاتي';
    expect(fautesTable('en', t, fr, true)).toEqual([]);
  });

  it("reads Spanish's opening question mark as part of the sentence, not as a symbol", () => {
    const t = { ...anglais(), langue: { nom: 'Español', code: 'es' } };
    t.accueil.titre = '¿Sus expedientes {marque}?';
    expect(fautesTable('es', t, fr, true)).toEqual([]);
    t.accueil.ajout = '¿Nuevo expediente?';
    expect(fautesTable('es', t, fr, true)).toEqual(['accueil.ajout: leading symbols "＋" in French, "" here']);
  });

  it('needs only its name from a table still being written, but holds what it has', () => {
    expect(fautesTable('de', { langue: { nom: 'Deutsch', code: 'de' } }, fr, false)).toEqual([]);
    expect(fautesTable('de', { langue: { nom: 'Deutsch', code: 'de' } }, fr, true)).toContain('accueil: missing group');
    expect(fautesTable('de', {}, fr, false)).toEqual(['langue.code: must be "de"', 'langue.nom: missing']);
    expect(
      fautesTable('de', { langue: { nom: 'Deutsch', code: 'de' }, accueil: { ajout: 'Neue Akte', sousMulti: { other: '{n} Akten' } }, impr: {} }, fr, false),
    ).toEqual([
      'impr: kept in French, it belongs to the French table only',
      'accueil.ajout: leading symbols "＋" in French, "" here',
      'accueil.sousMulti: plural form "one" missing (the language needs other, one)',
    ]);
  });
});
