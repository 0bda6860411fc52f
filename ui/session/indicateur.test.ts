import { describe, expect, it } from 'vitest';
import { creerHorloge } from '../../tests/support/horloge';
import { creerIndicateur, DELAI_RETOUR_MS, DELAI_SAUVE_MS, type EtatSauvegarde } from './indicateur';

function indicateur() {
  const h = creerHorloge();
  const etats: EtatSauvegarde[] = [];
  let ticks = 0;
  const ind = creerIndicateur((e) => etats.push(e), () => ticks++, h.minuterie);
  return { ...ind, avancer: h.avancer, etats, ticks: () => ticks, dernier: () => etats[etats.length - 1] };
}

describe('save indicator', () => {
  it('goes saving → saved after 700 ms → idle 1400 ms later', () => {
    const i = indicateur();
    i.signaler(true);
    expect(i.dernier()).toBe('saving');
    i.avancer(DELAI_SAUVE_MS - 1);
    expect(i.dernier()).toBe('saving');
    i.avancer(1);
    expect(i.dernier()).toBe('saved');
    expect(i.ticks()).toBe(1);
    i.avancer(DELAI_RETOUR_MS);
    expect(i.dernier()).toBe('idle');
  });

  it('a change within the 700 ms restarts the wait, with one tick for both', () => {
    const i = indicateur();
    i.signaler(true);
    i.avancer(500);
    i.signaler(true);
    i.avancer(500);
    expect(i.dernier()).toBe('saving');
    i.avancer(200);
    expect(i.dernier()).toBe('saved');
    expect(i.ticks()).toBe(1);
  });

  it('a refused write shows the failure at once, cancels a pending "saved" and keeps it until a save succeeds', () => {
    const i = indicateur();
    i.signaler(true);
    i.avancer(300);
    i.signaler(false);
    expect(i.dernier()).toBe('echec');
    i.avancer(10_000);
    expect(i.dernier()).toBe('echec');
    expect(i.ticks()).toBe(0);
    i.signaler(true);
    i.avancer(DELAI_SAUVE_MS);
    expect(i.dernier()).toBe('saved');
  });

  describe('with a medium that commits later', () => {
    const differe = () => {
      let resoudre!: (ok: boolean) => void;
      const p = new Promise<boolean>((r) => (resoudre = r));
      return { p, resoudre };
    };
    const micro = () => new Promise((r) => setTimeout(r, 0));

    it.each([
      ['commit before the 700 ms', true, 'saved'],
      ['commit refused', false, 'echec'],
    ] as const)('%s', async (_, ok, attendu) => {
      const i = indicateur();
      const c = differe();
      i.signaler(true, c.p);
      c.resoudre(ok);
      await micro();
      expect(i.dernier()).toBe('saving');
      i.avancer(DELAI_SAUVE_MS);
      expect(i.dernier()).toBe(attendu);
    });

    it('"saved" waits past the 700 ms for a slow commit', async () => {
      const i = indicateur();
      const c = differe();
      i.signaler(true, c.p);
      i.avancer(5 * DELAI_SAUVE_MS);
      expect(i.dernier()).toBe('saving');
      c.resoudre(true);
      await micro();
      expect(i.dernier()).toBe('saved');
      expect(i.ticks()).toBe(1);
    });

    it('the commit of an older change no longer moves the pill', async () => {
      const i = indicateur();
      const vieux = differe();
      const neuf = differe();
      i.signaler(true, vieux.p);
      i.signaler(true, neuf.p);
      i.avancer(DELAI_SAUVE_MS);
      vieux.resoudre(false);
      await micro();
      expect(i.dernier()).toBe('saving');
      neuf.resoudre(true);
      await micro();
      expect(i.dernier()).toBe('saved');
    });
  });
});
