import { describe, expect, it } from 'vitest';
import { normaliser, type DocumentCoffre, type Dossier } from '../../model';
import { PanneauDocuments, DUREE_TOAST_DOCUMENTS_MS, type ServicesCoffre } from './panneau';
import { CAPACITES_BUREAU, type Capacite } from '../../bridge';

const cleDe = (d: Dossier) => `${d.libelle}__${d.id}`;

/** A vault in memory: one folder per key, the calls in order, free names on import. */
function fauxCoffre(o: { shell?: boolean; capacites?: ReadonlySet<Capacite> } = {}) {
  const dossiers = new Map<string, string[]>();
  const appels: string[] = [];
  const echecs = new Set<string>();
  let choix: string[] | null | Error = [];
  const s: ServicesCoffre = {
    peut: (c) => (o.shell ?? true) && (o.capacites ?? CAPACITES_BUREAU).has(c),
    afficherChemin: (chemin) => ({ texte: chemin, prive: false }),
    async telechargerDocument(cle, nom) {
      appels.push(`telecharger ${cle}/${nom}`);
      return true;
    },
    cle: cleDe,
    async rattacher(d) {
      const id = String(d.id);
      const cle = cleDe(d);
      appels.push(`migrer ${id} ${cle}`);
      const ancien = [...dossiers.keys()].find((k) => k !== cle && k.endsWith(`__${id}`));
      if (ancien) {
        dossiers.set(cle, [...(dossiers.get(cle) ?? []), ...dossiers.get(ancien)!]);
        dossiers.delete(ancien);
      }
    },
    async chemin(cle) {
      return `/coffre/${cle}`;
    },
    async lister(cle) {
      appels.push(`lister ${cle}`);
      return [...(dossiers.get(cle) ?? [])];
    },
    async importer(source, cle, nom) {
      appels.push(`importer ${source}`);
      if (echecs.has(source)) return null;
      const d = dossiers.get(cle) ?? [];
      let libre = nom;
      for (let n = 1; d.includes(libre); n++) libre = nom.replace(/(\.[^.]*)?$/, `_${n}$1`);
      dossiers.set(cle, [...d, libre]);
      return libre;
    },
    async ouvrirDocument(cle, nom) {
      appels.push(`ouvrir ${cle}/${nom}`);
      return true;
    },
    async ouvrirCoffre(cle) {
      appels.push(`ouvrirDossier ${cle}`);
      return true;
    },
    async corbeille(cle, nom) {
      appels.push(`corbeille ${nom}`);
      if (echecs.has(nom)) return false;
      dossiers.set(cle, (dossiers.get(cle) ?? []).filter((x) => x !== nom));
      return true;
    },
    async choisirFichiers() {
      if (choix instanceof Error) throw choix;
      return choix;
    },
  };
  return { s, dossiers, appels, echecs, choisir: (c: string[] | null | Error) => (choix = c) };
}

/** A panel over one case file whose every `setCoffre` is followed, as the tab does, by `suivre`. */
function monter(coffre: DocumentCoffre[] = [], o: { shell?: boolean; capacites?: ReadonlySet<Capacite> } = {}) {
  const v = fauxCoffre(o);
  let dossier: Dossier = {
    ...normaliser({ journal: [{ id: 'e1', sourceKey: 'salaire', mois: 2, annee: 2025, montantBrut: 1000 }] }),
    id: 'd_1', libelle: 'Léa Martin', coffre,
  };
  const minuteries: { f: () => void; ms: number }[] = [];
  const p = new PanneauDocuments({
    coffre: v.s,
    setCoffre: (f) => {
      dossier = { ...dossier, coffre: f(dossier.coffre ?? []) };
      p.definirDossier(dossier);
      void p.suivre();
    },
    maintenant: () => new Date(Date.UTC(2026, 5, 1)),
    minuterie: {
      poser: (f, ms) => minuteries.push({ f, ms }) - 1,
      annuler: (i) => (minuteries[i as number].f = () => {}),
    },
  }, dossier);
  return {
    p, v, minuteries,
    get dossier() {
      return dossier;
    },
    renommer(l: string) {
      dossier = { ...dossier, libelle: l };
      p.definirDossier(dossier);
    },
  };
}

const attendre = () => new Promise((r) => setTimeout(r, 0));
const CHOIX = { source: 'CPAM', type: 'Attestation', annee: '2025', mois: 'mars', lier: true, montant: '', note: '' };

describe('the documents panel', () => {
  it('re-attaches the folder before listing it, then finds unfiled files and missing ones', async () => {
    const m = monter([{ id: 'doc_a', nomFichier: 'a.pdf' }, { id: 'doc_b', nomFichier: 'parti.pdf' }]);
    m.v.dossiers.set('Léa Martin__d_1', ['a.pdf', 'releve-03-2024.pdf']);
    await m.p.suivre();
    expect(m.v.appels).toEqual(['migrer d_1 Léa Martin__d_1', 'lister Léa Martin__d_1']);
    expect(m.p.lire().chemin).toBe('/coffre/Léa Martin__d_1');
    const scan = m.p.scan();
    expect(scan.aClasser.map((f) => [f.nom, f.dansLeCoffre, f.devine.mois])).toEqual([['releve-03-2024.pdf', true, 'mars']]);
    expect([...scan.manquants]).toEqual(['parti.pdf']);
    // Nothing changed: showing the tab again lists nothing more.
    await m.p.suivre();
    expect(m.v.appels).toHaveLength(2);
  });

  it('after a rename, re-attaches the folder under the new key and offers nothing again', async () => {
    const m = monter([{ id: 'doc_a', nomFichier: 'a.pdf' }]);
    m.v.dossiers.set('Léa Martin__d_1', ['a.pdf']);
    await m.p.suivre();
    m.renommer('Léa Durand');
    await m.p.suivre();
    expect(m.v.appels.slice(2)).toEqual(['migrer d_1 Léa Durand__d_1', 'lister Léa Durand__d_1']);
    expect(m.p.scan().aClasser).toEqual([]);
    expect(m.p.scan().manquants.size).toBe(0);
    expect(m.p.lire().chemin).toBe('/coffre/Léa Durand__d_1');
  });

  it('outside the shell lists records only and touches no vault', async () => {
    const m = monter([{ id: 'doc_a', nomFichier: 'a.pdf' }], { shell: false });
    await m.p.suivre();
    await m.p.actualiser();
    expect(m.v.appels).toEqual([]);
    expect(m.p.scan()).toEqual({ aClasser: [], manquants: new Set() });
  });

  it('a slower earlier listing never replaces a later one', async () => {
    const m = monter();
    let liberer: (l: string[]) => void = () => {};
    m.v.s.lister = () => new Promise((r) => (liberer = r));
    const premier = m.p.rescanner();
    const liberePremier = liberer;
    const second = m.p.rescanner();
    liberer(['recent.pdf']);
    await second;
    liberePremier(['ancien.pdf']);
    await premier;
    expect(m.p.lire().listing).toEqual(['recent.pdf']);
  });

  it('classifies chosen files one after the other, copying each under a free name', async () => {
    const m = monter();
    await m.p.suivre();
    m.v.dossiers.set('Léa Martin__d_1', ['fiche.pdf']);
    m.v.choisir(['/home/l/fiche.pdf', '/home/l/avis_imposition_2025.pdf']);
    await m.p.choisir();
    expect(m.p.lire().file.map((f) => f.nom)).toEqual(['fiche.pdf', 'avis_imposition_2025.pdf']);
    await m.p.classer(CHOIX);
    expect(m.p.lire().file.map((f) => f.nom)).toEqual(['avis_imposition_2025.pdf']);
    await m.p.classer({ ...CHOIX, source: '', type: '', mois: '' });
    await attendre();
    expect(m.dossier.coffre!.map((d) => [d.nomFichier, d.source, d.type, d.periode, d.ecritureId, d.sousDossier])).toEqual([
      ['fiche_1.pdf', 'CPAM', 'Attestation', { annee: '2025', mois: 'mars' }, 'e1', 'Léa Martin__d_1'],
      ['avis_imposition_2025.pdf', 'Autre', 'Autre', { annee: '2025', mois: '' }, null, 'Léa Martin__d_1'],
    ]);
    expect(m.p.lire().file).toEqual([]);
    // The original already in the folder is still unfiled; the two copies are not.
    expect(m.p.scan().aClasser.map((f) => f.nom)).toEqual(['fiche.pdf']);
    expect(m.p.scan().manquants.size).toBe(0);
  });

  it('a failed copy drops the file from the queue and files nothing', async () => {
    const m = monter();
    m.v.echecs.add('/x/a.pdf');
    m.v.choisir(['/x/a.pdf', '/x/b.pdf']);
    await m.p.choisir();
    await m.p.classer(CHOIX);
    expect(m.dossier.coffre).toEqual([]);
    expect(m.p.lire().file.map((f) => f.nom)).toEqual(['b.pdf']);
    expect(m.p.lire().enregistrement).toBe(false);
  });

  it('files found in the folder are filed without a copy; "Annuler" skips one', async () => {
    const m = monter();
    m.v.dossiers.set('Léa Martin__d_1', ['x.pdf', 'y.pdf', 'z.pdf']);
    await m.p.suivre();
    m.p.classerTrouves();
    m.p.annulerClassement();
    await m.p.classer(CHOIX);
    expect(m.v.appels.filter((a) => a.startsWith('importer'))).toEqual([]);
    expect(m.dossier.coffre!.map((d) => d.nomFichier)).toEqual(['y.pdf']);
    expect(m.p.lire().file.map((f) => f.nom)).toEqual(['z.pdf']);
  });

  it('an edit changes the classification of that record only and closes', async () => {
    const a = { id: 'doc_a', nomFichier: 'a.pdf', source: 'Autre', type: 'Autre', periode: { annee: '2024', mois: '' }, dateAjout: 'x' };
    const m = monter([a, { id: 'doc_b', nomFichier: 'b.pdf' }]);
    m.p.modifier(a);
    await m.p.classer(CHOIX);
    expect(m.dossier.coffre).toEqual([
      { ...a, source: 'CPAM', type: 'Attestation', periode: { annee: '2025', mois: 'mars' }, montant: '', note: '', ecritureId: 'e1' },
      { id: 'doc_b', nomFichier: 'b.pdf' },
    ]);
    expect(m.p.lire().edition).toBeNull();
  });

  it('removing a record keeps the file; "Annuler" in the toast puts the record back last', async () => {
    const a = { id: 'doc_a', nomFichier: 'a.pdf' };
    const m = monter([a, { id: 'doc_b', nomFichier: 'b.pdf' }]);
    m.v.dossiers.set('Léa Martin__d_1', ['a.pdf', 'b.pdf']);
    await m.p.suivre();
    m.p.demanderRetrait(a);
    m.p.retirerFiche();
    await attendre();
    expect(m.dossier.coffre!.map((d) => d.id)).toEqual(['doc_b']);
    expect(m.p.lire().toast).toEqual({ message: 'toastRetire', retire: a });
    expect(m.p.scan().aClasser.map((f) => f.nom)).toEqual(['a.pdf']);
    m.p.remettre();
    expect(m.dossier.coffre!.map((d) => d.id)).toEqual(['doc_b', 'doc_a']);
    expect(m.p.lire().toast).toBeNull();
  });

  it('the toast goes away after eight seconds', () => {
    const m = monter([{ id: 'doc_a', nomFichier: 'a.pdf' }]);
    m.p.demanderRetrait(m.dossier.coffre![0]);
    m.p.retirerFiche();
    const derniere = m.minuteries.at(-1)!;
    expect(derniere.ms).toBe(DUREE_TOAST_DOCUMENTS_MS);
    derniere.f();
    expect(m.p.lire().toast).toBeNull();
  });

  it('the trash removes the record once the file is gone; a refusal keeps both', async () => {
    const a = { id: 'doc_a', nomFichier: 'a.pdf' };
    const b = { id: 'doc_b', nomFichier: 'b.pdf' };
    const m = monter([a, b]);
    m.v.dossiers.set('Léa Martin__d_1', ['a.pdf', 'b.pdf']);
    m.v.echecs.add('b.pdf');
    m.p.demanderRetrait(b);
    await m.p.mettreALaCorbeille();
    expect(m.dossier.coffre!.map((d) => d.id)).toEqual(['doc_a', 'doc_b']);
    expect(m.p.lire().aRetirer).toBe(b);
    m.p.demanderRetrait(a);
    await m.p.mettreALaCorbeille();
    await attendre();
    expect(m.dossier.coffre!.map((d) => d.id)).toEqual(['doc_b']);
    expect(m.p.lire()).toMatchObject({ aRetirer: null, toast: { message: 'toastCorbeille', retire: null } });
    expect(m.v.dossiers.get('Léa Martin__d_1')).toEqual(['b.pdf']);
    expect(m.p.scan().aClasser).toEqual([]);
  });

  it.each<[string, ReadonlySet<Capacite>, string]>([
    ['with the system trash (desktop)', CAPACITES_BUREAU, 'toastCorbeille'],
    ['without one, the copy goes for good (browser)', new Set<Capacite>(['coffre', 'telechargement', 'sauvegardes']), 'toastSupprime'],
  ])('removing the vault copy %s says where it went', async (_c, capacites, toast) => {
    const a = { id: 'doc_a', nomFichier: 'a.pdf' };
    const m = monter([a], { capacites });
    m.v.dossiers.set('Léa Martin__d_1', ['a.pdf']);
    m.p.demanderRetrait(a);
    await m.p.mettreALaCorbeille();
    expect(m.p.lire().toast).toMatchObject({ message: toast, retire: null });
  });

  it("a download takes the record's file from its own folder", async () => {
    const m = monter([{ id: 'doc_a', nomFichier: 'a.pdf' }], { capacites: new Set<Capacite>(['coffre', 'telechargement']) });
    await m.p.telecharger(m.dossier.coffre![0]);
    expect(m.v.appels.at(-1)).toBe('telecharger Léa Martin__d_1/a.pdf');
  });

  it('the picker: a failure shows the error line, a cancel changes nothing, a choice clears the error', async () => {
    const m = monter();
    m.v.choisir(new Error('no dialog'));
    await m.p.choisir();
    expect(m.p.lire().erreurChoix).toBe(true);
    m.v.choisir([]);
    await m.p.choisir();
    expect(m.p.lire()).toMatchObject({ erreurChoix: true, file: [] });
    m.v.choisir(['/a/b.pdf']);
    await m.p.choisir();
    expect(m.p.lire()).toMatchObject({ erreurChoix: false, file: [{ nom: 'b.pdf' }] });
    const hors = monter([], { shell: false });
    hors.v.choisir(null);
    await hors.p.choisir();
    expect(hors.p.lire().erreurChoix).toBe(true);
  });

  it('a drop shows the veil while over the window and queues the accepted files only', () => {
    const m = monter();
    m.p.depot({ type: 'enter' });
    expect(m.p.lire().survol).toBe(true);
    m.p.depot({ type: 'leave' });
    expect(m.p.lire().survol).toBe(false);
    m.p.depot({ type: 'over' });
    m.p.depot({ type: 'drop', chemins: ['/d/notes.txt'] });
    expect(m.p.lire()).toMatchObject({ survol: false, file: [] });
    m.p.depot({ type: 'drop', chemins: ['/d/a.pdf', '/d/b.docx', '/d/bulletin_paie_mars_2025.JPG', '/d/releve-03-2024.pdf'] });
    expect(m.p.lire().file.map((f) => [f.nom, f.devine.type])).toEqual([
      ['a.pdf', ''], ['bulletin_paie_mars_2025.JPG', 'Fiche de paye'], ['releve-03-2024.pdf', 'Relevé / décompte'],
    ]);
  });

  it('opens a record with the current key, and the folder', async () => {
    const m = monter([{ id: 'doc_a', nomFichier: 'a.pdf' }]);
    m.renommer('Autre Nom');
    await m.p.consulter(m.dossier.coffre![0]);
    await m.p.ouvrirDossier();
    expect(m.v.appels).toEqual(['ouvrir Autre Nom__d_1/a.pdf', 'ouvrirDossier Autre Nom__d_1']);
  });
});
