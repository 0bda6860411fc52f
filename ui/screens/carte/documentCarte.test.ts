import { afterEach, describe, expect, it } from 'vitest';
import { definirLangue } from '../../i18n';
import { installerTable } from '../../i18n/tables';
import { partageDuPreset, type Profil, type ReglagesCarte } from '../../model';
import { echapperHtml } from '../../printing/echapper';
import { construireDocumentCarte, contactsImprimes } from './documentCarte';

const JOUR = new Date(2026, 2, 7);
afterEach(async () => {
  await definirLangue('fr');
  installerTable('en', undefined);
});

const PROFIL: Profil = {
  civilite: 'Madame', nom: 'ROUSSEL', prenom: 'Nina', naissance: '1985-07-21', tel: '06 12 34 56 78', email: 'nina@exemple.fr',
  nss: '2 85 07 75 123 456 78', cat: 'CAT 2', taux: '80 %', caisse: 'CPAM de Lille', dossierCRAMIF: 'L-554', employeur: 'Atelier Nord',
  situation: 'Ligne 1\nLigne 2', objetVisite: 'Point revenus',
};

/** The readable text of the document body, one line per row, section title or paragraph. */
function lignes(balisage: string): string[] {
  const corps = balisage.slice(balisage.indexOf('<body>'), balisage.indexOf('</body>'));
  return corps
    .replace(/<img[^>]*>/g, '')
    .replace(/<div/g, '\n<div')
    .replace(/<\/(tr|h2|p|div|header|footer|b|span)>/g, '\n')
    .replace(/<\/th>/g, ' | ')
    .replace(/<[^>]+>/g, '')
    .replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&#39;/g, "'").replace(/&amp;/g, '&')
    .split('\n')
    .map((l) => l.trim())
    .filter(Boolean);
}

const carte = (partage: Record<string, boolean>, dest = ''): ReglagesCarte => ({ partage, dest });

describe('the printed card', () => {
  it('prints the shared, filled fields by group in field order, then the description sections, header and footer', () => {
    const partage = { ...partageDuPreset('complet'), situationFam: true, poste: true };
    const doc = construireDocumentCarte({ ...PROFIL, situationFam: '  ', poste: '' }, carte(partage, 'CPAM de Lille'), JOUR);
    expect(lignes(doc.balisage)).toEqual([
      'Kermela', 'Carte de présentation administrative', 'Le 7 mars 2026',
      'Destinataire / objet :', 'CPAM de Lille',
      'INFORMATIONS À PARTAGER',
      'Civilité | Madame', 'Nom | ROUSSEL', 'Prénom | Nina', 'Date de naissance | 1985-07-21', 'Téléphone | 06 12 34 56 78', 'Email | nina@exemple.fr',
      'SITUATION ADMINISTRATIVE',
      'N° Sécurité sociale | 2 85 07 75 123 456 78', "Catégorie d'invalidité | CAT 2", "Taux d'invalidité (MDPH) | 80 %", 'N° dossier CPAM | L-554',
      'SITUATION PROFESSIONNELLE',
      'Employeur | Atelier Nord',
      'MA SITUATION (TEXTE LIBRE)', 'Ligne 1', 'Ligne 2',
      'OBJET DE LA VISITE', 'Point revenus',
      'Document généré via Kermela · informations fournies par la personne · document indicatif, sans valeur officielle.',
      'kermela.fr',
    ]);
    expect(doc.balisage).toMatch(/^<!DOCTYPE html><html lang="fr">/);
    expect(doc.balisage).toContain('<title>Carte de présentation — Kermela</title>');
    expect(doc.nomFichier).toBe('Carte de présentation — Kermela.pdf');
    // The description keeps its line break inside one grey box.
    expect(doc.balisage).toContain('<div class="texte">Ligne 1\nLigne 2</div>');
  });

  it('leaves unshared fields out, and says so when nothing is left', () => {
    const seulNom = construireDocumentCarte(PROFIL, carte({ nom: true, nss: false, tel: false }), JOUR);
    const texte = lignes(seulNom.balisage);
    expect(texte).toContain('Nom | ROUSSEL');
    expect(seulNom.balisage).not.toContain('2 85 07 75');
    expect(seulNom.balisage).not.toContain('06 12 34');
    expect(seulNom.balisage).not.toContain('Destinataire');
    const rien = construireDocumentCarte({ ...PROFIL, nom: '' }, carte({ nom: true }), JOUR);
    expect(lignes(rien.balisage)).toContain('Aucune information sélectionnée.');
    expect(rien.balisage).not.toContain('INFORMATIONS À PARTAGER');
  });

  it('names the file number after a CRAMIF fund', () => {
    const doc = construireDocumentCarte({ ...PROFIL, caisse: 'Cramif' }, carte({ dossierCRAMIF: true }), JOUR);
    expect(lignes(doc.balisage)).toContain('N° Dossier CRAMIF | L-554');
  });

  it('prints the contacts on the card that hold something, with their type as typed and their languages in French', () => {
    const contacts = [
      { id: 'c0', type: 'Personne de confiance', prenom: 'Paul', nom: 'ROUSSEL', tel: '06 00 00 00 01', email: '', inclure: true, langs: [] },
      { id: 'c1', type: 'Voisin', prenom: 'Ana', nom: '', tel: '', email: 'ana@x.pt', inclure: true, langs: ['pt', 'xx', 'ar'] },
      { id: 'c2', type: '', prenom: '', nom: 'LEROY', tel: '', email: '', inclure: true, langs: [] },
      { id: 'c3', type: 'Enfant', prenom: 'Tom', nom: '', inclure: false },
      { id: 'c4', type: 'Parent', prenom: ' ', nom: '', tel: '', email: '', inclure: true },
    ];
    expect(contactsImprimes(contacts).map((c) => c.id)).toEqual(['c0', 'c1', 'c2']);
    const doc = construireDocumentCarte({ nom: 'X', contacts }, carte({}), JOUR);
    expect(lignes(doc.balisage).slice(3, -2)).toEqual([
      'CONTACTS',
      'Personne de confiance | Paul ROUSSEL · 06 00 00 00 01',
      'Voisin | Ana · ana@x.pt', 'Langues : Français, Portugais, Arabe',
      'Contact | LEROY',
    ]);
    const sansContact = construireDocumentCarte({ nom: 'X', contacts: [contacts[3], contacts[4]] }, carte({}), JOUR);
    expect(sansContact.balisage).not.toContain('CONTACTS');
    expect(lignes(sansContact.balisage)).toContain('Aucune information sélectionnée.');
  });

  it('prints markup typed by the person literally', () => {
    const piege = '<img src=x onerror="alert(1)"> & <b>gras</b> \'cité\'';
    const doc = construireDocumentCarte(
      { ...PROFIL, situation: piege, nom: '<script>alert(2)</script>', contacts: [{ id: 'c', type: '<i>Ami</i>', prenom: 'A&B', inclure: true }] },
      carte({ nom: true, situation: true }, '"><svg onload=alert(3)>'),
      JOUR,
    );
    expect(doc.balisage).not.toMatch(/<script|<img src=x|<svg onload|<b>gras|<i>Ami/);
    expect(doc.balisage).toContain(echapperHtml(piege));
    const texte = lignes(doc.balisage);
    expect(texte).toContain('Nom | <script>alert(2)</script>');
    expect(texte).toContain(piege);
    expect(texte).toContain('"><svg onload=alert(3)>');
    expect(texte).toContain('<i>Ami</i> | A&B');
  });

  it('is French whatever the interface language', async () => {
    installerTable('en', { langue: { nom: 'English', code: 'en' }, carte: { lbl_nom: 'Surname', imp: { grp_partager: 'SHARED', pied: 'Made with {marque}' }, grp_partager: 'Shared' } });
    await definirLangue('en');
    const doc = construireDocumentCarte(PROFIL, carte({ nom: true }), JOUR);
    const texte = lignes(doc.balisage);
    expect(texte).toContain('INFORMATIONS À PARTAGER');
    expect(texte).toContain('Nom | ROUSSEL');
    expect(texte).toContain('Le 7 mars 2026');
    expect(doc.balisage).not.toMatch(/Surname|SHARED|Made with/);
  });
});

describe('echapperHtml', () => {
  it.each([
    ['a < b > c', 'a &lt; b &gt; c'],
    ['"x" & \'y\'', '&quot;x&quot; &amp; &#39;y&#39;'],
    ['&amp;', '&amp;amp;'],
    ['Élodie — 06', 'Élodie — 06'],
  ])('%j → %j', (entree, sortie) => {
    expect(echapperHtml(entree)).toBe(sortie);
  });
});
