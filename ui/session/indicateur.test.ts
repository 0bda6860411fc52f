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
});

