// The documents tab in the real desktop shell under Xvfb, on real files in the temporary user's
// folders: files chosen through the (scripted) file dialog are copied into the person's vault
// folder under free names and classified; a record opens its file; a copy goes to the system
// trash; a record removed is put back from the toast; files gone from the folder or found in it;
// files dropped on the window; and a case file whose label changed finds its folder again.
import { copyFileSync, existsSync, mkdirSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import type { DocumentCoffre, Dossier } from '../../ui/model';
import { Shell, shellDeTest, Utilisateur } from './support/shell';
import { Bureau } from './pages/bureau';
import { AVERTISSEMENT_ACCEPTE, contenuMagasin, dossierDeTest } from './pages/dossiers';

type Dialogue = { genre: string; type?: string; titre: string; texte?: string; boutons?: string[] };
const captures = process.env.KERMELA_CAPTURES;
const u = new Utilisateur();
const AN = new Date().getFullYear() - 1;
const racineCoffre = path.join(u.home, 'Documents', 'orvane', 'documents');
const corbeille = path.join(u.env.XDG_DATA_HOME!, 'Trash', 'files');
const LISEZMOI = '⚠ IMPORTANT - ne pas supprimer.txt';

/** Page helpers beyond the frame's: choose in a select the way React sees it, find a record's row. */
const OUTILS = `
  const choisirOption = (sel, v) => {
    const el = document.querySelector(sel);
    if (!el) throw new Error('no select ' + sel);
    Object.getOwnPropertyDescriptor(HTMLSelectElement.prototype, 'value').set.call(el, v);
    el.dispatchEvent(new Event('change', { bubbles: true }));
  };
  const ligne = (nom) => document.querySelector('.doc-ligne[data-fichier="' + nom + '"]');
  const lignes = () => [...document.querySelectorAll('.doc-ligne')].map((l) => l.dataset.fichier);
  const dansLigne = (nom, texte) => [...(ligne(nom)?.querySelectorAll('button') ?? [])].find((b) => b.textContent.trim() === texte || b.title === texte);
  const valeurs = () => [...document.querySelectorAll('.doc-dialogue select')].map((s) => s.value);
`;

let numero = 0;

/** A case file of its own for each test: Léa MARTIN, one income entry in March and two in April of last year. */
function personne(o: { libelle?: string; coffre?: DocumentCoffre[] } = {}): Dossier {
  const d = dossierDeTest({ nom: 'MARTIN', prenom: 'Léa', organismes: [{ type: 'prevoyance', nom: 'Malakoff Humanis' }] });
  return {
    ...d,
    id: `d_doc${++numero}`,
    libelle: o.libelle ?? 'Léa MARTIN',
    journal: [
      { id: 'e-mars', sourceKey: 'salaire', montantBrut: 1240, mois: 2, annee: AN },
      { id: 'e-avril-1', sourceKey: 'salaire', montantBrut: 1240, mois: 3, annee: AN },
      { id: 'e-avril-2', sourceKey: 'pension', montantBrut: 600, mois: 3, annee: AN },
    ],
    coffre: o.coffre ?? [],
  };
}

const fiche = (id: string, nomFichier: string, plus: Partial<DocumentCoffre> = {}): DocumentCoffre => ({
  id, nomFichier, sousDossier: '', source: 'CPAM', type: 'Attestation', periode: { annee: String(AN), mois: 'mai' }, montant: '', note: '',
  ecritureId: null, dateAjout: '2026-01-05T10:00:00.000Z', ...plus,
});

const cleDe = (d: Dossier, libelle = d.libelle) => `${libelle}__${d.id}`;
const dossierDe = (cle: string) => path.join(racineCoffre, cle);
const contenu = (cle: string) => (existsSync(dossierDe(cle)) ? readdirSync(dossierDe(cle)).sort() : []);

function deposer(cle: string, ...noms: string[]) {
  mkdirSync(dossierDe(cle), { recursive: true });
  for (const n of noms) writeFileSync(path.join(dossierDe(cle), n), `%PDF-1.4 ${n}\n`);
}

describe.skipIf(!existsSync(shellDeTest))('the documents tab in the desktop shell', () => {
  let shell: Shell;
  let b: Bureau;
  const page = <T = unknown>(code: string) => b.page<T>(OUTILS + code);
  const attendrePage = (condition: string, delai?: number) => b.attendrePage(`(() => { ${OUTILS} return ${condition}; })()`, delai);

  async function capture(nom: string) {
    await b.peinte();
    const png = path.join(u.racine, `${nom}.png`);
    await b.capture(png);
    if (captures) copyFileSync(png, path.join(captures, `${nom}.png`));
  }

  /** Starts afresh on this case file and shows its documents tab. */
  async function ouvrirDocuments(d: Dossier) {
    await b.repartir({ ...AVERTISSEMENT_ACCEPTE, ...contenuMagasin([d]) });
    await b.attendrePage(`document.querySelector('[role="tab"]') && !document.getElementById('ov-ouverture')`, 20_000);
    await page(`[...document.querySelectorAll('[role="tab"]')].find((x) => x.textContent.trim() === 'Mes documents').click(); return true`);
    await attendrePage(`document.querySelector('.doc')`);
  }

  const dialogues = () => shell.faire<Dialogue[]>({ op: 'dialogues' });

  beforeAll(async () => {
    shell = await Shell.lancer(u);
    b = new Bureau(shell);
    await b.attendreCadre();
  });
  // Each test has its own case file (its own folder); the trash starts empty.
  beforeEach(() => rmSync(corbeille, { recursive: true, force: true }));
  afterAll(async () => {
    await shell?.arreter();
    u.nettoyer();
  });

  it('copies two chosen files under free names, classifies them one after the other, and opens one', async () => {
    // Two originals of the same name in two folders of the person's disk.
    const originaux = [path.join(u.home, 'Téléchargements', 'bulletin_paie_mars_2025.pdf'), path.join(u.home, 'Bureau', 'bulletin_paie_mars_2025.pdf')];
    for (const [i, f] of originaux.entries()) {
      mkdirSync(path.dirname(f), { recursive: true });
      writeFileSync(f, `%PDF-1.4 original ${i}\n`);
    }
    const d = personne();
    const cle = cleDe(d);
    await ouvrirDocuments(d);
    await attendrePage(`texte('.doc-chemin')`);
    expect(await page(`return texte('.doc-vide h3')`)).toBe("Vous n'avez pas encore de documents");
    expect(await page(`return texte('.doc-chemin')`)).toBe(dossierDe(cle));
    expect(await page(`return !!bouton('Ouvrir dans le gestionnaire de fichiers') && !!bouton('↻ Actualiser')`)).toBe(true);
    await capture('documents-01-vide');

    await shell.faire({ op: 'dialogue', reponse: originaux });
    await page(`cliquer('＋ Ajouter un document'); return true`);
    await attendrePage(`texte('.doc-dialogue .doc-nom-fichier') === 'bulletin_paie_mars_2025.pdf'`);
    // The guess from the name: a payslip of March 2025, each guessed part marked.
    expect(await page(`return texte('.doc-prerempli')`)).toBe('On a pré-rempli à partir du nom du fichier — à vous de valider.');
    expect(await page(`return valeurs()`)).toEqual(['', 'Fiche de paye', 'mars', '2025']);
    expect(await page(`return document.querySelectorAll('.doc-devine').length`)).toBe(2);
    // March of last year has a single income entry: the link is offered, ticked.
    await page(`choisirOption('.doc-dialogue select', 'Malakoff Humanis'); choisirOption('.doc-dialogue select[aria-label="Année"]', '${AN}'); return true`);
    await attendrePage(`texte('.doc-rattacher') === '📎 Rattacher au revenu de mars ${AN} ?'`);
    expect(await page(`return document.querySelector('.doc-rattacher input').checked`)).toBe(true);
    await capture('documents-02-classement');
    await page(`cliquer('Classer ce document'); return true`);

    // The second file, from its own name; April has two entries: no link offered.
    await attendrePage(`lignes().length === 1 && texte('.doc-dialogue .doc-nom-fichier') === 'bulletin_paie_mars_2025.pdf'`);
    await page(`choisirOption('.doc-dialogue select[aria-label="Mois"]', 'avril'); choisirOption('.doc-dialogue select[aria-label="Année"]', '${AN}'); return true`);
    expect(await page(`return !!document.querySelector('.doc-rattacher')`)).toBe(false);
    await page(`cliquer("＋ Plus d'options (montant, note)"); return true`);
    await page(`saisir('.doc-facultatifs input', ' 1 240 € '); return true`);
    await page(`cliquer('Classer ce document'); return true`);
    await attendrePage(`!document.querySelector('.doc-dialogue') && lignes().length === 2`);

    expect(contenu(cle)).toEqual(['.coffre-dossier.json', 'bulletin_paie_mars_2025.pdf', 'bulletin_paie_mars_2025_1.pdf']);
    expect(existsSync(path.join(racineCoffre, LISEZMOI))).toBe(true);
    expect(originaux.every(existsSync)).toBe(true);
    // The last filed first, with its amount; the first one linked to March's income.
    expect(await page(`return lignes()`)).toEqual(['bulletin_paie_mars_2025_1.pdf', 'bulletin_paie_mars_2025.pdf']);
    expect(await page(`return texte('.doc-ligne .doc-fichier')`)).toBe('bulletin_paie_mars_2025_1.pdf · 1 240 €');
    expect(await page(`return ligne('bulletin_paie_mars_2025.pdf').querySelector('.doc-lie').textContent`)).toBe(`📎 rattaché au revenu de mars ${AN}`);
    expect(await page(`return texte('.doc-compte')`)).toBe('2 documents · du plus récent au plus ancien');
    expect(await page(`return [...document.querySelectorAll('.doc-filtre')].map((x) => x.textContent)`)).toEqual(['Toutes', 'Autre', 'Malakoff Humanis']);
    await capture('documents-03-liste');

    await page(`dansLigne('bulletin_paie_mars_2025.pdf', 'Consulter').click(); return true`);
    const attendu = path.join(dossierDe(cle), 'bulletin_paie_mars_2025.pdf');
    await shell.attendre(async () => (await shell.faire<string[]>({ op: 'liens' })).some((l) => l.includes(attendu)));
  });

  it("sends the vault's copy to the system trash, without undo", async () => {
    const d = personne({ coffre: [fiche('doc_a', 'attestation.pdf'), fiche('doc_b', 'garder.pdf')] });
    deposer(cleDe(d), 'attestation.pdf', 'garder.pdf');
    await ouvrirDocuments(d);
    await attendrePage(`lignes().length === 2 && texte('.doc-chemin')`);
    await page(`dansLigne('attestation.pdf', 'Retirer ce document').click(); return true`);
    await attendrePage(`texte('[role="alertdialog"] h2') === 'Retirer ce document ?'`);
    expect(await page(`return texte('.doc-retrait-ligne')`)).toBe('Attestation · attestation.pdf');
    await capture('documents-04-retrait');
    await page(`cliquer('Mettre la copie du coffre à la Corbeille'); return true`);
    await attendrePage(`texte('.doc-toast span') === 'Fichier envoyé à la Corbeille — récupérable depuis la Corbeille du gestionnaire de fichiers.'`);
    expect(await page(`return !!document.querySelector('.doc-toast-action')`)).toBe(false);
    expect(contenu(cleDe(d))).toEqual(['garder.pdf']);
    expect(readdirSync(corbeille)).toEqual(['attestation.pdf']);
    expect(await page(`return lignes()`)).toEqual(['garder.pdf']);
  });

  it('removes a record only: its file is offered for classification until the toast puts the record back', async () => {
    const d = personne({ coffre: [fiche('doc_a', 'fiche_mars.pdf', { type: 'Fiche de paye', periode: { annee: String(AN), mois: 'mars' }, ecritureId: 'e-mars' })] });
    deposer(cleDe(d), 'fiche_mars.pdf');
    await ouvrirDocuments(d);
    await attendrePage(`lignes().length === 1 && texte('.doc-chemin')`);
    await page(`dansLigne('fiche_mars.pdf', 'Retirer ce document').click(); return true`);
    await attendrePage(`bouton('Retirer seulement la fiche (garder le fichier)')`);
    await page(`cliquer('Retirer seulement la fiche (garder le fichier)'); return true`);
    await attendrePage(`texte('.doc-toast span') === 'Document retiré de vos documents. Le fichier reste sur votre ordinateur.'`);
    await attendrePage(`texte('.doc-a-classer b') === '1 fichier à classer'`);
    expect(contenu(cleDe(d))).toEqual(['fiche_mars.pdf']);
    await capture('documents-05-retire');
    await page(`document.querySelector('.doc-toast-action').click(); return true`);
    await attendrePage(`lignes().length === 1 && !document.querySelector('.doc-a-classer')`);
    expect(await page(`return ligne('fiche_mars.pdf').querySelector('.doc-lie').textContent`)).toBe(`📎 rattaché au revenu de mars ${AN}`);
  });

  it('flags a record whose file is gone, and files a file found in the folder without copying it', async () => {
    const d = personne({ coffre: [fiche('doc_a', 'parti.pdf')] });
    deposer(cleDe(d), 'notification_cpam_03-2024.pdf');
    await ouvrirDocuments(d);
    await attendrePage(`texte('.doc-introuvable') === '⚠ fichier introuvable'`);
    expect(await page(`return !!dansLigne('parti.pdf', 'Consulter')`)).toBe(false);
    expect(await page(`return texte('.doc-a-classer b')`)).toBe('1 fichier à classer');
    await page(`cliquer('Classer'); return true`);
    await attendrePage(`texte('.doc-dialogue .doc-nom-fichier') === 'notification_cpam_03-2024.pdf'`);
    expect(await page(`return valeurs()`)).toEqual(['CPAM', 'Notification / décision', 'mars', '2024']);
    await page(`cliquer('Classer ce document'); return true`);
    await attendrePage(`lignes().length === 2 && !document.querySelector('.doc-a-classer')`);
    expect(contenu(cleDe(d))).toEqual(['notification_cpam_03-2024.pdf']);
    // A file put in the folder by hand shows after "↻ Actualiser".
    deposer(cleDe(d), 'avis_imposition_2025.pdf');
    await page(`cliquer('↻ Actualiser'); return true`);
    await attendrePage(`texte('.doc-toast span') === 'Liste actualisée.' && texte('.doc-a-classer b') === '1 fichier à classer'`);
  });

  it('files dropped on the window: the veil while dragging, then the accepted ones queued; a copy that fails is reported', async () => {
    const d = personne({ coffre: [fiche('doc_a', 'a.pdf')] });
    deposer(cleDe(d), 'a.pdf');
    await ouvrirDocuments(d);
    await attendrePage(`lignes().length === 1 && texte('.doc-chemin')`);
    const depose = path.join(u.home, 'Téléchargements');
    mkdirSync(depose, { recursive: true });
    writeFileSync(path.join(depose, 'Attestation_URSSAF_2024.PDF'), '%PDF');
    writeFileSync(path.join(depose, 'notes.txt'), 'x');
    await page(`window.dispatchEvent(new CustomEvent('kermela:depot', { detail: { type: 'enter' } })); return true`);
    await attendrePage(`texte('.doc-depot-titre') === 'Déposez vos documents ici'`);
    await capture('documents-06-depot');
    const chemins = [path.join(depose, 'Attestation_URSSAF_2024.PDF'), path.join(depose, 'notes.txt'), path.join(depose, 'absent.pdf')];
    await page(`window.dispatchEvent(new CustomEvent('kermela:depot', { detail: { type: 'drop', chemins: ${JSON.stringify(chemins)} } })); return true`);
    await attendrePage(`!document.querySelector('.doc-depot') && texte('.doc-dialogue .doc-nom-fichier') === 'Attestation_URSSAF_2024.PDF'`);
    expect(await page(`return valeurs()`)).toEqual(['URSSAF', 'Attestation', '', '2024']);
    await page(`cliquer('Classer ce document'); return true`);
    // The next one does not exist: the shell's error box, and nothing filed for it.
    await attendrePage(`texte('.doc-dialogue .doc-nom-fichier') === 'absent.pdf'`);
    await page(`cliquer('Classer ce document'); return true`);
    await shell.attendre(async () => (await dialogues()).some((x) => x.type === 'error' && x.texte?.startsWith("Impossible d'enregistrer le document :\n\n")));
    await attendrePage(`!document.querySelector('.doc-dialogue') && lignes().length === 2`);
    expect(contenu(cleDe(d))).toEqual(['.coffre-dossier.json', 'Attestation_URSSAF_2024.PDF', 'a.pdf']);
  });

  it('after the label changed, the folder follows under the new key and nothing is offered again', async () => {
    // The folder still carries the label of its first filing, as after a rename in the profile.
    const d = personne({ libelle: 'Léa DURAND', coffre: [fiche('doc_a', 'a.pdf'), fiche('doc_b', 'b.pdf')] });
    const ancienne = cleDe(d, 'Léa MARTIN');
    deposer(ancienne, 'a.pdf', 'b.pdf');
    writeFileSync(path.join(dossierDe(ancienne), '.coffre-dossier.json'), '{}\n');
    await ouvrirDocuments(d);
    await attendrePage(`texte('.doc-chemin') === ${JSON.stringify(dossierDe(cleDe(d)))}`);
    expect(existsSync(dossierDe(ancienne))).toBe(false);
    expect(contenu(cleDe(d))).toEqual(['.coffre-dossier.json', 'a.pdf', 'b.pdf']);
    await attendrePage(`lignes().length === 2`);
    expect(await page(`return !!document.querySelector('.doc-a-classer') || !!document.querySelector('.doc-introuvable')`)).toBe(false);
    await capture('documents-07-renomme');
  });
});
