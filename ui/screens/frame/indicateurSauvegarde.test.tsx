import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import { IndicateurSauvegarde } from './BarreHaut';
import { creerIndicateur, DELAI_RETOUR_MS, DELAI_SAUVE_MS, type EtatSauvegarde, type Minuterie } from './useIndicateurSauvegarde';

/** A clock that only moves when told, so the indicator's timing is checked exactly. */
function horloge() {
  let maintenant = 0;
  let prochainId = 0;
  const attentes = new Map<number, { a: number; f: () => void }>();
  const minuterie: Minuterie = {
    poser: (f, ms) => {
      attentes.set(++prochainId, { a: maintenant + ms, f });
      return prochainId;
    },
    annuler: (id) => void attentes.delete(id as number),
  };
  const avancer = (ms: number) => {
    const fin = maintenant + ms;
    for (;;) {
      const dues = [...attentes.entries()].filter(([, w]) => w.a <= fin).sort((x, y) => x[1].a - y[1].a);
      if (dues.length === 0) break;
      const [id, w] = dues[0];
      attentes.delete(id);
      maintenant = w.a;
      w.f();
    }
    maintenant = fin;
  };
  return { minuterie, avancer };
}

function indicateur() {
  const h = horloge();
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

describe('save pill', () => {
  it.each([
    ['idle', 'Sauvegardé', 'À jour — enregistré'],
    ['saved', 'Sauvegardé', "Enregistré à l'instant"],
    ['echec', '⚠ Non enregistré', "La dernière modification n'a pas pu être enregistrée"],
  ] as const)('in state %s reads %s', (etat, texte, infobulle) => {
    const html = renderToStaticMarkup(<IndicateurSauvegarde etat={etat} tick={1} />);
    expect(html).toContain(texte);
    expect(html).toContain(infobulle.replace(/'/g, '&#x27;'));
    if (etat !== 'echec') expect(html).not.toContain('Non enregistré');
  });
});
