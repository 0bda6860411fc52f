// An organisation's logo: the chosen picture, decoded on the device, scaled to fit a 64 × 64
// transparent square, centred, and kept as a PNG data URL. Nothing leaves the device.
import { COTE_LOGO, cadrageLogo } from '../../model';

/** The logo as a PNG data URL, or null when the file is not a picture that can be read. */
export async function logoDepuisFichier(fichier: Blob): Promise<string | null> {
  const url = URL.createObjectURL(fichier);
  try {
    const img = new Image();
    img.src = url;
    await img.decode();
    const c = cadrageLogo(img.naturalWidth, img.naturalHeight);
    if (!c) return null;
    const toile = document.createElement('canvas');
    toile.width = COTE_LOGO;
    toile.height = COTE_LOGO;
    const ctx = toile.getContext('2d');
    if (!ctx) return null;
    ctx.imageSmoothingQuality = 'high';
    ctx.drawImage(img, c.x, c.y, c.largeur, c.hauteur);
    const png = toile.toDataURL('image/png');
    return png.startsWith('data:image/png') ? png : null;
  } catch {
    // Not a picture, a damaged one, or one the engine cannot decode.
    return null;
  } finally {
    URL.revokeObjectURL(url);
  }
}
