import { describe, expect, it } from 'vitest';
import { profilParDefaut, type Profil } from '../../model';
import { ajouterActivite, etapesDe, modifierOrganisme, peutAvancer, typesOrganismes } from './etapes';

const p = (x: Partial<Profil> = {}): Profil => ({ ...profilParDefaut(), ...x });
const maintenant = new Date(2026, 2, 10);

describe('steps', () => {
  it('has six steps with self-employment, the fifth being the activities, and five without', () => {
    expect(etapesDe(p({ srcIndep: true }))).toEqual(['identite', 'catpension', 'sources', 'plafonds', 'activites', 'organismes']);
    expect(etapesDe(p({ srcIndep: false }))).toEqual(['identite', 'catpension', 'sources', 'plafonds', 'organismes']);
  });

  it.each([
    [{ nom: 'DUPONT', dateReco: '2019-03-01' }, true],
    [{ nom: '   ', dateReco: '2019-03-01' }, false],
    [{ nom: 'DUPONT', dateReco: '' }, false],
    [{ nom: 'DUPONT', dateReco: '1949-12-31' }, false],
    [{ nom: 'DUPONT', dateReco: '1950-01-01' }, true],
    [{ nom: 'DUPONT', dateReco: '2031-12-31' }, true],
    [{ nom: 'DUPONT', dateReco: '2032-01-01' }, false],
    [{ nom: 'DUPONT', dateReco: '2019-02-30' }, false],
    [{ nom: 'DUPONT', dateReco: '01/03/2019' }, false],
  ])('identity %j allows going on: %s', (x, attendu) => {
    expect(peutAvancer('identite', p(x), maintenant)).toBe(attendu);
  });

  it.each([
    [{ smc: '', smab: '' }, false],
    [{ smc: '0', smab: '0,00' }, false],
    [{ smc: '22 200,50', smab: '' }, true],
    [{ smc: '', smab: '21000' }, true],
    [{ smc: 'abc', smab: '' }, false],
    [{ smc: '1000000', smab: '' }, true],
    [{ smc: '1000001', smab: '' }, false],
    [{ smc: '99999999999999999999', smab: '' }, false],
    [{ smc: '22200', smab: '-1' }, false],
  ])('ceilings %j allow going on: %s', (x, attendu) => {
    expect(peutAvancer('plafonds', p(x), maintenant)).toBe(attendu);
  });
});

describe('organisations and activities', () => {
  it('offers URSSAF only to the self-employed', () => {
    expect(typesOrganismes(p())).not.toContain('URSSAF');
    expect(typesOrganismes(p({ srcIndep: true })).at(-1)).toBe('URSSAF');
  });

  it('editing the employer merges its records into one placed at the end', () => {
    const depart = p({
      organismes: [
        { type: 'Employeur', nom: 'Ancien', tel: '01' },
        { type: 'CPAM / CRAMIF', tel: '36 46' },
        { type: 'Employeur', email: 'rh@example.org' },
        { type: 'Impôts' },
      ],
    });
    const r = modifierOrganisme(depart, 'Employeur', { nom: 'Ateliers' });
    expect(r.organismes!.map((o) => o.type)).toEqual(['CPAM / CRAMIF', 'Impôts', 'Employeur']);
    expect(r.organismes!.at(-1)).toEqual({ type: 'Employeur', nom: 'Ateliers', tel: '01', email: 'rh@example.org' });
    expect(depart.organismes).toHaveLength(4);
  });

  it('new activities take the default regime and the next colour of the palette', () => {
    let x = p({ activites: [] });
    for (let i = 0; i < 8; i++) x = ajouterActivite(x);
    expect(x.activites![0]).toEqual({ alias: '', regime: 'Services (BIC)', couleur: '#0071e3' });
    expect(x.activites![6].couleur).toBe('#8e8e93');
    expect(x.activites![7].couleur).toBe('#0071e3');
  });
});
