import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import { normaliser, type Ecriture } from '../../model';
import { CarteMensualites } from './CarteMensualites';

const MAINTENANT = new Date(2026, 11, 14);
const DEUX_MILLE: Ecriture[] = [...Array(12).keys()].map((mois) => ({ sourceKey: 'salaire', montantBrut: 2000, annee: 2026, mois }));

/** The card's visible text, one space between elements. */
function carte(profil: Record<string, unknown>, journal = DEUX_MILLE, centimes = true): string {
  const d = normaliser({ profil: { smc: '22000', annee: 2026, pensionMensuelle: '900', ...profil }, journal }, MAINTENANT);
  const html = renderToStaticMarkup(<CarteMensualites journal={d.journal} profil={d.profil} maintenant={MAINTENANT} centimes={centimes} />);
  return html.replace(/<[^>]+>/g, ' ').replace(/[ \n\t]+/g, ' ').replace(/&#x27;/g, "'").trim();
}

describe('next payments card', () => {
  it('shows each payment with its window, its total against the ceiling and the payment to expect', () => {
    const texte = carte({});
    expect(texte).toContain(
      'Janvier 2027 versement complet revenus de déc. 2025 à nov. 2026 comptés : 22\u202f000 € / plafond 22\u202f000 €',
    );
    expect(texte).toContain(
      'Février 2027 réduction ≈ 83,33 € → versement attendu ≈ 816,67 € revenus de janv. 2026 à déc. 2026 comptés : 24\u202f000 €',
    );
    expect(texte).toContain('Mars 2027 versement complet revenus de févr. 2026 à janv. 2027');
    expect(texte).toMatch(/la notification de la CPAM fait foi\.$/);
  });

  it('gives the reduction alone when the monthly pension is unknown, in whole euros without the cents flag', () => {
    const texte = carte({ pensionMensuelle: '' }, DEUX_MILLE, false);
    expect(texte).toContain('Février 2027 réduction ≈ 83 €/mois');
    expect(texte).not.toContain('versement attendu');
  });

  it('judges nothing without a ceiling', () => {
    const texte = carte({ smc: '' });
    expect(texte).toContain('comptés : 24\u202f000 € · plafond non saisi');
    expect(texte).not.toMatch(/versement complet|réduction/);
  });

  it('says no pension comes for a payment month outside invalidity', () => {
    const texte = carte({
      situationPeriodes: [
        { debut: '2020-01', fin: '2026-12', cat: 'CAT 1' },
        { debut: '2027-01', fin: '2027-01', cat: 'Sans invalidité' },
        { debut: '2027-02', fin: null, cat: 'CAT 1' },
      ],
    });
    expect(texte).toContain('Janvier 2027 pas de pension ce mois-là (hors invalidité)');
    expect(texte).toContain('Février 2027 réduction');
  });

  it('only says it does not apply to a pension of independent origin', () => {
    const texte = carte({ pensionOrigine: 'independant' });
    expect(texte).toBe(
      "Vos prochaines mensualités Pension d'origine non salariée : la CPAM calcule vos mensualités sur d'autres revenus. Ce calcul ne s'applique pas à votre dossier.",
    );
  });
});
