// The two printouts the screens ask for, each ending done, cancelled or failed:
// - the printable region on screen (`.zone-imprimable`), always in French;
// - a complete HTML document built for printing (the presentation card).
// Where the host prints to PDF itself (the desktop shell's web engine: real text, embedded font
// subsets, sharp at any zoom) it does; in a browser they are drawn as pictures and cut into
// A4 pages. Either way the file is then saved where the user chooses.
import { hote, type Shell } from '../bridge';
import { deuxImages, executerEnFrancais } from './francais';
import { enregistrerPdf, signalerEchec, type IssueImpression } from './enregistrer';
import { imprimerZone } from './impression';

export type { IssueImpression } from './enregistrer';

const ZONE = '.zone-imprimable';
/** On the root while the print rules keep only the region (print media). */
const MARQUEUR_IMPRESSION = 'impression-zone';
/** On the root while the region is drawn as a picture (screen media). */
const MARQUEUR_CAPTURE = 'impression-capture';
/** Documents built for printing are laid out at A4 at 96 pixels per inch. */
const LARGEUR_DOCUMENT = 794;
const HAUTEUR_DOCUMENT = 1123;
const ATTENTE_DOCUMENT_MS = 2000;

const message = (e: unknown) => (e instanceof Error ? e.message : String(e));

async function avecMarqueur<T>(marqueur: string, f: () => Promise<T>): Promise<T> {
  const racine = document.documentElement;
  racine.classList.add(marqueur);
  try {
    return await f();
  } finally {
    racine.classList.remove(marqueur);
  }
}

/** Saves a PDF of the printable region on screen as `titre` + ".pdf". Without a region on
 *  screen the page goes to the system print instead. */
export async function imprimerRegion(titre: string, shell: Shell = hote()): Promise<IssueImpression> {
  if (!document.querySelector(ZONE)) {
    await imprimerZone(titre);
    return 'fait';
  }
  try {
    return await executerEnFrancais(async (): Promise<IssueImpression> => {
      // Drawn again in French: the region may have been replaced meanwhile.
      const zone = document.querySelector<HTMLElement>(ZONE);
      if (!zone) return signalerEchec(shell, 'impr.etapeAbsente');
      let octets: Uint8Array;
      if (shell.peut('impressionPdf')) {
        const titreAvant = document.title;
        document.title = titre;
        const r = await avecMarqueur(MARQUEUR_IMPRESSION, () => shell.appeler('shell:imprimer_pdf', {})).finally(() => {
          document.title = titreAvant;
        });
        if (!r.ok) return signalerEchec(shell, 'impr.etapeCapture', r.erreur);
        octets = r.valeur;
      } else {
        try {
          const { pdfDeLElement } = await import('./image');
          octets = await avecMarqueur(MARQUEUR_CAPTURE, () => pdfDeLElement(zone, Math.ceil(zone.scrollWidth) || LARGEUR_DOCUMENT));
        } catch (e) {
          return signalerEchec(shell, 'impr.etapeCapture', message(e));
        }
      }
      return enregistrerPdf(shell, octets, titre);
    });
  } catch (e) {
    return signalerEchec(shell, 'impr.etapeCapture', message(e));
  }
}

/** Saves a PDF of the complete HTML document `balisage` under `nomFichier`. */
export async function imprimerDocument(balisage: string, nomFichier: string, shell: Shell = hote()): Promise<IssueImpression> {
  let octets: Uint8Array;
  if (shell.peut('impressionPdf')) {
    const r = await shell.appeler('shell:imprimer_pdf', { balisage });
    if (!r.ok) return signalerEchec(shell, 'impr.etapeDocument', r.erreur);
    octets = r.valeur;
  } else {
    try {
      octets = await pdfDuDocumentDansLeNavigateur(balisage);
    } catch (e) {
      return signalerEchec(shell, 'impr.etapeDocument', message(e));
    }
  }
  return enregistrerPdf(shell, octets, nomFichier);
}

const patienter = (ms: number) => new Promise<void>((fin) => setTimeout(fin, ms));

/** Lays the document out in an invisible frame off screen, waits for its images (at most two
 *  seconds), then draws its body as pictures. The frame runs no script of the document. */
async function pdfDuDocumentDansLeNavigateur(balisage: string): Promise<Uint8Array> {
  const { pdfDeLElement } = await import('./image');
  const cadre = document.createElement('iframe');
  cadre.setAttribute('sandbox', 'allow-same-origin');
  cadre.setAttribute('aria-hidden', 'true');
  cadre.tabIndex = -1;
  Object.assign(cadre.style, {
    position: 'fixed',
    left: '-10000px',
    top: '0',
    width: `${LARGEUR_DOCUMENT}px`,
    height: `${HAUTEUR_DOCUMENT}px`,
    border: '0',
  });
  const charge = new Promise<void>((fin) => cadre.addEventListener('load', () => fin(), { once: true }));
  cadre.srcdoc = balisage;
  document.body.appendChild(cadre);
  try {
    const pret = (async () => {
      await charge;
      const images = [...(cadre.contentDocument?.images ?? [])];
      await Promise.all(
        images.map((img) =>
          img.complete
            ? null
            : new Promise<void>((fin) => {
                img.addEventListener('load', () => fin(), { once: true });
                img.addEventListener('error', () => fin(), { once: true });
              }),
        ),
      );
      await deuxImages();
    })();
    await Promise.race([pret, patienter(ATTENTE_DOCUMENT_MS)]);
    const corps = cadre.contentDocument?.body;
    if (!corps || !corps.hasChildNodes()) throw new Error('document vide');
    return await pdfDeLElement(corps, LARGEUR_DOCUMENT);
  } finally {
    cadre.remove();
  }
}
