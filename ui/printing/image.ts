// The picture pipeline, for a plain browser (no print service there): the printout is drawn as
// a picture at twice its size on white, cut into A4 slices, and each slice goes on its own
// page as a PNG. Loaded only when a printout is made outside the shell, so its libraries cost
// nothing at start-up.
import { toCanvas } from 'html-to-image';
import { jsPDF } from 'jspdf';
import { A4_HAUTEUR_PT, A4_LARGEUR_PT, LARGEUR_UTILE_PT, MARGE_PT, trancher } from './paginer';

/** Draws `el` as a canvas at twice its size, on white, `largeur` CSS pixels wide. */
export function capturer(el: HTMLElement, largeur: number): Promise<HTMLCanvasElement> {
  const hauteur = Math.max(1, Math.ceil(el.scrollHeight));
  return toCanvas(el, {
    pixelRatio: 2,
    backgroundColor: '#fff',
    width: largeur,
    height: hauteur,
    canvasWidth: largeur,
    canvasHeight: hauteur,
    style: { margin: '0', width: `${largeur}px`, maxWidth: 'none', boxShadow: 'none', transform: 'none' },
  });
}

/** The PDF of a picture cut into A4 pages. */
export function pdfDeLImage(image: HTMLCanvasElement): Uint8Array {
  const doc = new jsPDF({ unit: 'pt', format: 'a4', orientation: 'portrait', compress: true });
  const tranche = document.createElement('canvas');
  trancher(image.width, image.height).forEach((t, i) => {
    if (i > 0) doc.addPage('a4', 'portrait');
    tranche.width = image.width;
    tranche.height = t.lignes;
    const ctx = tranche.getContext('2d');
    if (!ctx) throw new Error('canvas 2d');
    ctx.fillStyle = '#fff';
    ctx.fillRect(0, 0, tranche.width, tranche.height);
    ctx.drawImage(image, 0, t.debut, image.width, t.lignes, 0, 0, image.width, t.lignes);
    doc.setFillColor(255, 255, 255);
    doc.rect(0, 0, A4_LARGEUR_PT, A4_HAUTEUR_PT, 'F');
    doc.addImage(tranche.toDataURL('image/png'), 'PNG', MARGE_PT, MARGE_PT, LARGEUR_UTILE_PT, t.hauteurPt);
  });
  return new Uint8Array(doc.output('arraybuffer'));
}

/** Captures `el` and makes its PDF. */
export async function pdfDeLElement(el: HTMLElement, largeur: number): Promise<Uint8Array> {
  return pdfDeLImage(await capturer(el, largeur));
}
