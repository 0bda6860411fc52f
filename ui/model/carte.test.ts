import { describe, expect, it } from 'vitest';
import {
  CHAMPS_CARTE, angleJauge, apercuValeur, basculerLangueContact, basculerPartage, contactsAffiches, modifierContact,
  motPartage, nombrePartages, nouveauContact, partageDuPreset, partageParDefaut, presetActif, presetsOfferts,
  retirerContact, suffixeLibelle, suggestionsDestinataire, coordonneesContact, type Profil,
} from './index';

const SANS_PREVOYANCE: Profil = { organismes: [{ type: 'CPAM / CRAMIF', nom: 'CPAM de Paris' }] };
const AVEC_PREVOYANCE: Profil = { organismes: [{ type: 'Prévoyance', nom: 'AG2R' }] };

describe('card presets and gauge', () => {
  it('the default share set is no preset: 6 fields out of 20, a measured share', () => {
    const partage = partageParDefaut();
    expect(nombrePartages(partage)).toBe(6);
    expect(presetActif(partage, presetsOfferts(SANS_PREVOYANCE))).toBeNull();
    expect(motPartage(6)).toBe('mesure');
  });

  it('applying a preset sets all twenty keys; it is then the active one until a field is flipped', () => {
    const offerts = presetsOfferts(SANS_PREVOYANCE);
    const cpam = partageDuPreset('rdvCPAM');
    expect(Object.keys(cpam)).toHaveLength(20);
    expect(nombrePartages(cpam)).toBe(9);
    expect(presetActif(cpam, offerts)).toBe('rdvCPAM');
    const sansTel = basculerPartage(cpam, 'tel');
    expect(sansTel.tel).toBe(false);
    expect(sansTel.email).toBe(true);
    expect(presetActif(sansTel, offerts)).toBeNull();
    expect(presetActif(basculerPartage(sansTel, 'tel'), offerts)).toBe('rdvCPAM');
    expect(presetActif(partageDuPreset('complet'), offerts)).toBe('complet');
    expect(presetActif(partageDuPreset('minimal'), offerts)).toBe('minimal');
  });

  it('flipping keeps keys this version does not know', () => {
    expect(basculerPartage({ futur: true, nom: true }, 'nom')).toEqual({ futur: true, nom: false });
  });

  it('offers "RDV Prévoyance" only with a provident organisation, accented or not, any case', () => {
    expect(presetsOfferts(SANS_PREVOYANCE).map((p) => p.id)).toEqual(['minimal', 'rdvCPAM', 'complet']);
    expect(presetsOfferts(AVEC_PREVOYANCE).map((p) => p.id)).toEqual(['minimal', 'rdvCPAM', 'rdvPrevoyance', 'complet']);
    expect(presetsOfferts({ organismes: [{ type: 'caisse de PREVOYANCE' }] }).map((p) => p.id)).toContain('rdvPrevoyance');
    expect(presetsOfferts({}).map((p) => p.id)).not.toContain('rdvPrevoyance');
    // Its field set is not recognised as active while it is not offered.
    expect(presetActif(partageDuPreset('rdvPrevoyance'), presetsOfferts(SANS_PREVOYANCE))).toBeNull();
    expect(presetActif(partageDuPreset('rdvPrevoyance'), presetsOfferts(AVEC_PREVOYANCE))).toBe('rdvPrevoyance');
  });

  it.each([
    [0, 6, 'minimal'], [1, 9, 'minimal'], [3, 27, 'minimal'], [4, 36, 'mesure'], [8, 72, 'mesure'], [9, 81, 'complet'], [20, 180, 'complet'],
  ])('%i fields: gauge %i°, %s share', (n, angle, mot) => {
    expect(angleJauge(n)).toBeCloseTo(angle);
    expect(motPartage(n)).toBe(mot);
  });

  it('the file-number label follows the fund', () => {
    expect(suffixeLibelle('dossierCRAMIF', { caisse: 'cramif Île-de-France' })).toBe('dossierCRAMIF');
    expect(suffixeLibelle('dossierCRAMIF', { caisse: 'CPAM de Lyon' })).toBe('dossierCPAM');
    expect(suffixeLibelle('dossierCRAMIF', {})).toBe('dossierCPAM');
    expect(suffixeLibelle('nom', {})).toBe('nom');
  });

  it('lists the twenty fields in order, objet reading the visit field of the profile', () => {
    expect(CHAMPS_CARTE.map((c) => c.cle).slice(0, 3)).toEqual(['civilite', 'nom', 'prenom']);
    expect(CHAMPS_CARTE.find((c) => c.cle === 'objet')!.champProfil).toBe('objetVisite');
    expect(CHAMPS_CARTE.filter((c) => c.lectureSeule).map((c) => c.cle)).toEqual(['cat', 'taux']);
  });
});

describe('value preview', () => {
  it.each([
    ['  Paris  ', false, 'Paris'],
    ['', false, ''],
    ['   ', false, ''],
    ['1984-03-07', true, '07/03/1984'],
    ['a'.repeat(64), false, 'a'.repeat(64)],
    ['a'.repeat(65), false, 'a'.repeat(64) + '…'],
  ])('%j (date %s) previews as %j', (valeur, date, attendu) => {
    expect(apercuValeur(valeur, date)).toBe(attendu);
  });
});

describe('contacts', () => {
  it('shows five unsaved defaults while the profile has none; the first edit stores all five', () => {
    const p: Profil = { nom: 'X' };
    const affiches = contactsAffiches(p);
    expect(affiches.map((c) => c.id)).toEqual(['c0', 'c1', 'c2', 'c3', 'c4']);
    expect(affiches.map((c) => c.type)).toEqual(['Personne de confiance', 'Conjoint(e)', 'Enfant', 'Parent', 'Médecin traitant']);
    expect(p.contacts).toBeUndefined();
    const edite = modifierContact(p, 'c2', { prenom: 'Tom' });
    expect(edite.contacts).toHaveLength(5);
    expect(edite.contacts![2]).toMatchObject({ id: 'c2', type: 'Enfant', prenom: 'Tom' });
    expect(retirerContact(edite, 'c0').contacts!.map((c) => c.id)).toEqual(['c1', 'c2', 'c3', 'c4']);
  });

  it('a new contact is a blank "Contact" off the card, with a time id', () => {
    expect(nouveauContact(1_700_000_000_000)).toEqual({
      id: 'c1700000000000', type: 'Contact', prenom: '', nom: '', tel: '', email: '', inclure: false, langs: [],
    });
  });

  it('joins the non-empty name, phone and e-mail', () => {
    expect(coordonneesContact({ prenom: 'Ana', nom: 'SILVA', tel: '', email: 'ana@x.pt' })).toBe('Ana SILVA · ana@x.pt');
    expect(coordonneesContact({ nom: '', tel: '06 12' })).toBe('06 12');
    expect(coordonneesContact({})).toBe('');
  });

  it('toggles a language, never French, dropping codes the table does not know', () => {
    const codes = ['fr', 'en', 'pt', 'ar'];
    expect(basculerLangueContact([], 'pt', codes)).toEqual(['pt']);
    expect(basculerLangueContact(['pt', 'en'], 'pt', codes)).toEqual(['en']);
    expect(basculerLangueContact(['xx', 'en'], 'ar', codes)).toEqual(['en', 'ar']);
    expect(basculerLangueContact(['en'], 'fr', codes)).toEqual(['en']);
    expect(basculerLangueContact(undefined, 'en', codes)).toEqual(['en']);
  });

  it('suggests each organisation by name, else by type, once', () => {
    expect(suggestionsDestinataire([
      { type: 'CPAM / CRAMIF', nom: 'CPAM de Paris' }, { type: 'MDPH', nom: '  ' }, { type: 'Mutuelle', nom: 'CPAM de Paris' }, { type: '' }, {},
    ])).toEqual(['CPAM de Paris', 'MDPH']);
    expect(suggestionsDestinataire(undefined)).toEqual([]);
  });
});
