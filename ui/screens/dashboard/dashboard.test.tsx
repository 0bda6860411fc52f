import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import { etatCourant, evaluerAnnee, normaliser, type Dossier, type Ecriture } from '../../model';
import { construireDemo } from '../../model/demo';
import type { ProprietesOnglet } from '../common/onglet';
import { Dashboard } from './Dashboard';
import { anneeLaPlusRecente, construireAlertes } from './alertes';
import { projection, projectionVisible } from './projection';

const MAINTENANT = new Date(2026, 4, 15);

function dossier(journal: Ecriture[], profil: Record<string, unknown> = {}): Dossier {
  return normaliser({ profil: { smc: '21000', annee: 2026, ...profil }, journal }, MAINTENANT);
}

describe('alerts', () => {
  it('lists risk, overpayments, missing month and missing ceiling in that order, with their tabs', () => {
    const d = dossier(
      [{ sourceKey: 'salaire', montantBrut: 5000, mois: 0, annee: 2026 }],
      { smc: '', tropPercus: [{ statut: 'a_traiter' }, { statut: 'a_traiter' }, { statut: 'classe' }] },
    );
    const s = etatCourant(d.journal, d.profil, MAINTENANT);
    const a = construireAlertes(d, s, 'Mai', MAINTENANT);
    expect(a.map((x) => [x.id, x.niveau, x.onglet])).toEqual([
      ['tp', 'alerte', 'synthese'], ['mois', 'info', 'saisie'], ['smc', 'info', 'profil'],
    ]);
    expect(a[0].valeurs).toEqual({ n: 2 });
    expect(a[1].valeurs).toEqual({ mois: 'Mai', an: 2026 });
  });

  it('warns of a projected excess with its yearly amount', () => {
    const d = dossier([0, 1, 2].map((m) => ({ sourceKey: 'salaire', montantBrut: 3000, mois: m, annee: 2026 })));
    const a = construireAlertes(d, etatCourant(d.journal, d.profil, MAINTENANT), 'Mai', MAINTENANT);
    // 9 000 € counted, then 3 000 € for each month from May to December: 33 000 € against 21 000 €.
    expect(a[0]).toMatchObject({ id: 'dep', cle: 'alerte.depRisque', valeurs: { x: '12\u202f000 €' } });
  });

  it('a journal of last year only: the gauge shows last year', () => {
    const d = dossier([{ sourceKey: 'salaire', montantBrut: 100, mois: 3, annee: 2025 }]);
    expect(anneeLaPlusRecente(d, 2026)).toBe(2025);
    expect(anneeLaPlusRecente(dossier([]), 2026)).toBe(2026);
  });
});

describe('projection', () => {
  it('1 000 € counted in each of three months against 21 000 €: 1 000 € a month, 18 000 € left, 18 months', () => {
    const d = dossier([0, 1, 2].map((m) => ({ sourceKey: 'salaire', montantBrut: 1000, mois: m, annee: 2026 })));
    const S = etatCourant(d.journal, d.profil, MAINTENANT);
    const Y = evaluerAnnee(d.journal, d.profil, 2026, MAINTENANT);
    expect(projectionVisible(true, 2026, 2026, Y, S)).toBe(true);
    expect(projection(S, Y)).toEqual({ moyenne: 1000, marge: 18000, moisRestants: 18 });
    expect(projectionVisible(false, 2026, 2026, Y, S)).toBe(false);
    expect(projectionVisible(true, 2025, 2026, Y, S)).toBe(false);
  });
});

describe('dashboard page', () => {
  const props = (d: Dossier): ProprietesOnglet => ({
    dossier: d,
    dossiers: [d],
    operations: { changerOnglet: () => {} } as unknown as ProprietesOnglet['operations'],
    vue: { centimes: true, setCentimes: () => {}, modeSynthese: 'annuel', setModeSynthese: () => {}, annee: 2026, setAnnee: () => {} },
    toast: () => {},
    sauvegarde: {} as ProprietesOnglet['sauvegarde'],
    ouvrirCopie: () => {},
  });

  it('demonstration 0 reads about 88 % and "Vigilance"', () => {
    const html = renderToStaticMarkup(<Dashboard {...props(construireDemo(0))} />);
    expect(html).toContain('88 %');
    expect(html).toContain('Vigilance');
    expect(html).toContain('Statut : Vigilance.');
  });

  it('demonstration 13 shows the excess and the reduction of 125 € a month', () => {
    const html = renderToStaticMarkup(<Dashboard {...props(construireDemo(13))} />);
    expect(html).toContain('113 %');
    expect(html).toContain('Plafond dépassé de 3\u202f000 €');
    expect(html).toContain('≈ 125 €/mois');
  });

  it('without a ceiling the gauge has no value and says so', () => {
    const html = renderToStaticMarkup(<Dashboard {...props(dossier([], { smc: '' }))} />);
    expect(html).toContain('Cadran du plafond : plafond non saisi.');
    expect(html).toContain('Plafond non saisi');
    expect(html).toContain('—');
  });
});

describe('budget card', () => {
  it('shows the amount per person of a household of 2,5, red when negative', () => {
    const now = new Date();
    const d = normaliser({
      profil: { smc: '21000', annee: now.getFullYear(), tailleFoyer: 2.5 },
      journal: [{ sourceKey: 'salaire', montantBrut: 500, mois: now.getMonth(), annee: now.getFullYear() }],
      depenses: { modele: [{ id: 'l', libelle: 'Loyer / prêt', montantDefaut: '1000', compte: true }], snapshots: {} },
    });
    const html = renderToStaticMarkup(
      <Dashboard
        dossier={d}
        dossiers={[d]}
        operations={{ changerOnglet: () => {} } as unknown as ProprietesOnglet['operations']}
        vue={{ centimes: true, setCentimes: () => {}, modeSynthese: 'annuel', setModeSynthese: () => {}, annee: 2026, setAnnee: () => {} }}
        toast={() => {}} sauvegarde={{} as ProprietesOnglet['sauvegarde']} ouvrirCopie={() => {}}
      />,
    );
    expect(html).toContain('soit <b style="color:#dc2626">-200 €</b> par personne (foyer de 2,5) · ≈ -7 €/jour/personne');
    expect(html).toContain('-500 €');
  });
});

describe('ceiling notices', () => {
  const rendu = (profil: Record<string, unknown>) => {
    const d = normaliser({ profil, journal: [] });
    return renderToStaticMarkup(
      <Dashboard dossier={d} dossiers={[d]} operations={{ changerOnglet: () => {} } as unknown as ProprietesOnglet['operations']}
        vue={{ centimes: true, setCentimes: () => {}, modeSynthese: 'annuel', setModeSynthese: () => {}, annee: 2026, setAnnee: () => {} }}
        toast={() => {}} sauvegarde={{} as ProprietesOnglet['sauvegarde']} ouvrirCopie={() => {}} />,
    );
  };
  const an = new Date().getFullYear();

  it('a ceiling of a past year shows the amber card; an estimated one the blue card', () => {
    expect(rendu({ smc: '22000', annee: an - 1 })).toContain(`Votre plafond date de ${an - 1}. Pensez à saisir votre plafond ${an}`);
    expect(rendu({ smc: '22000', annee: an })).not.toContain('Votre plafond date de');
    expect(rendu({ smc: '22000', annee: an, smcEstime: true })).toContain('Votre plafond est une estimation.');
    expect(rendu({ smc: '', annee: an, smcEstime: true })).not.toContain('Votre plafond est une estimation.');
  });
});
