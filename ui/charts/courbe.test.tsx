import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import { evaluerGlissant, indexMois, normaliser } from '../model';
import { nomsDesMois } from '../i18n';
import { CourbeGlissante, type DonneesCourbe } from './CourbeGlissante';

const MAINTENANT = new Date(2026, 11, 14);

/** The texts of the bubble drawn for the hovered month. */
function bulle(survol: number, mensualites: boolean): string[] {
  const d = normaliser({ profil: { smc: '22000', annee: 2026 } }, MAINTENANT);
  const courant = indexMois(2026, 11);
  const donnees: DonneesCourbe = {
    evaluation: evaluerGlissant(d.journal, d.profil, MAINTENANT),
    fenetre: { debut: courant - 12, fin: courant },
    courant,
    categories: [],
    sommes: new Map(),
    simulation: false,
    nomsMois: nomsDesMois(),
    mensualites,
  };
  const html = renderToStaticMarkup(<CourbeGlissante donnees={donnees} survol={survol} onSurvol={() => {}} onDecaler={() => {}} />);
  const g = /<g class="graphe-bulle">(.*?)<\/g>/.exec(html)?.[1] ?? '';
  return [...g.matchAll(/<text[^>]*>([^<]*)<\/text>/g)].map((m) => m[1]);
}

describe('rolling chart bubble', () => {
  it.each([
    [indexMois(2026, 11), 'Mensualité de Février 2027 : calculée sur ces 12 mois'],
    [indexMois(2026, 10), 'Mensualité de Janvier 2027 : calculée sur ces 12 mois'],
    [indexMois(2026, 0), 'Mensualité de Mars 2026 : calculée sur ces 12 mois'],
  ])('names the payment two months after the hovered window (%i)', (survol, ligne) => {
    expect(bulle(survol, true).at(-1)).toBe(ligne);
  });

  it('names no payment for a pension of independent origin', () => {
    expect(bulle(indexMois(2026, 11), false).join(' ')).not.toContain('Mensualité');
  });
});
