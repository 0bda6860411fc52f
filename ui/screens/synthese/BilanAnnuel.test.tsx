import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import { normaliser, type Ecriture, type Profil } from '../../model';
import type { VueCadre } from '../common/onglet';
import { BilanAnnuel } from './BilanAnnuel';

const AN = new Date().getFullYear();
const vue: VueCadre = { centimes: false, setCentimes: () => {}, modeSynthese: 'annuel', setModeSynthese: () => {}, annee: AN, setAnnee: () => {} };

function rendre(profil: Profil, journal: Ecriture[]): string {
  return renderToStaticMarkup(<BilanAnnuel dossier={normaliser({ profil, journal })} vue={vue} />);
}

function ligne(html: string, mois: string): string {
  const debut = html.indexOf(`<td>${mois}</td>`);
  return html.slice(debut, html.indexOf('</tr>', debut));
}

describe('annual summary', () => {
  it('without a ceiling: 0% and "Conforme" for a month with counted income, "Plafond non saisi" on the summary line', () => {
    const html = rendre({ smc: '', annee: AN }, [{ sourceKey: 'salaire', montantBrut: 1000, mois: 1, annee: AN }]);
    expect(html).toContain('Plafond non saisi');
    expect(ligne(html, 'Février')).toContain('0%');
    expect(ligne(html, 'Février')).toContain('Conforme');
    expect(ligne(html, 'Mars')).not.toContain('Conforme');
  });

  it('a pause from March to May reads "hors invalidité", "hors cumul" and "—" in % SMC', () => {
    const html = rendre(
      { smc: '22000', annee: AN, situationPeriodes: [{ debut: `${AN - 3}-01`, fin: null, cat: 'CAT 1' }, { debut: `${AN}-03`, fin: `${AN}-05`, cat: 'Sans invalidité' }] },
      [{ sourceKey: 'salaire', montantBrut: 800, mois: 3, annee: AN }, { sourceKey: 'salaire', montantBrut: 800, mois: 0, annee: AN }],
    );
    const avril = ligne(html, 'Avril');
    expect(avril).toContain('⏸️ hors invalidité');
    expect(avril).toContain('hors cumul');
    expect(avril).not.toContain('%<');
    // The pause cuts the year into two periods with their own prorated ceilings: no single percentage.
    expect(ligne(html, 'Janvier')).toContain('par période');
    expect(html).toContain('Plafond variable — détail par période');
  });

  it('lists the sources by received total and an empty year says so', () => {
    const html = rendre({ smc: '22000', annee: AN }, [
      { sourceKey: 'rente_prev', montantBrut: 300, mois: 0, annee: AN },
      { sourceKey: 'salaire', montantBrut: 900, mois: 0, annee: AN },
    ]);
    expect(html.indexOf('Salaire')).toBeLessThan(html.indexOf('Rente de prévoyance'));
    expect(html).toMatch(/Rente de prévoyance<\/td><td class="nombre chiffres">—<\/td>/);
    expect(rendre({ smc: '22000', annee: AN }, [])).toContain(`Aucun paiement saisi pour ${AN}.`);
  });
});
