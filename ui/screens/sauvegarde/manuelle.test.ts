import { describe, expect, it } from 'vitest';
import { issueSauvegardeManuelle } from './manuelle';

const ok = (o: Partial<{ ecrits: number; echecs: string[]; manquants: { libelle: string; noms: string[] }[]; volumineux: string[] }>) =>
  ({ ok: true as const, total: 3, ecrits: 3, echecs: [], manquants: [], volumineux: [], ...o });

describe('issueSauvegardeManuelle', () => {
  it.each([
    ['every case file written', ok({}), 'Sauvegarde à jour — 3 dossier(s) enregistré(s).', true],
    ['one failure', ok({ ecrits: 2, echecs: ['Léa'] }), 'Sauvegarde à jour — 2 dossier(s) enregistré(s) (1 échec).', false],
    ['two failures', ok({ ecrits: 1, echecs: ['Léa', 'Marc'] }), 'Sauvegarde à jour — 1 dossier(s) enregistré(s) (2 échecs).', false],
    ['folder not set', { ok: false as const, raison: 'non-configure' as const }, "Choisissez d'abord un dossier de sauvegarde.", false],
    ['folder gone', { ok: false as const, raison: 'introuvable' as const }, 'Sauvegarde indisponible.', false],
    ['outside the shell', { ok: false as const, raison: 'web' as const }, 'Sauvegarde indisponible.', false],
  ])('%s', (_, r, message, complete) => {
    expect(issueSauvegardeManuelle(r)).toEqual({ message, complete });
  });

  it('adds the missing documents and the too-large backups after an empty line each', () => {
    const r = issueSauvegardeManuelle(ok({ manquants: [{ libelle: 'Léa', noms: ['a.pdf', 'b.pdf'] }, { libelle: 'Marc', noms: ['c.pdf'] }], volumineux: ['Léa', 'Marc'] }));
    const parties = r.message.split('\n\n');
    expect(parties[0]).toBe('Sauvegarde à jour — 3 dossier(s) enregistré(s).');
    expect(parties[1]).toMatch(/^⚠ 3 document\(s\) n'ont pas pu être inclus/);
    expect(parties[2]).toMatch(/^⚠ La sauvegarde de Léa, Marc dépasse 200 Mo/);
    expect(r.complete).toBe(false);
  });
});
