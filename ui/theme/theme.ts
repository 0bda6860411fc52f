// The "platine" colour theme: named tokens applied to the whole window at start-up,
// with darker variants when the system asks for more contrast.

export const THEME_PLATINE: Readonly<Record<string, string>> = {
  '--blue': '#2E5FC4',
  '--blue2': '#3E6FD9',
  '--ink': '#101B2D',
  '--slate': '#1C2B42',
  '--muted': '#42536F',
  '--faint': '#5C6B84',
  '--line': '#BFCBDC',
  '--hero-grad': 'linear-gradient(135deg,#16243C,#2E4A77 60%,#46699F)',
  '--bg': '#F0F3F8',
  '--halo1': '#BCD4F4',
  '--halo2': '#D4CEEE',
  '--verre': 'rgba(255,255,255,.64)',
  '--verre-bord': 'rgba(255,255,255,.9)',
  '--r-carte': '18px',
  '--r-bouton': '999px',
  '--courbe': 'cubic-bezier(.22,1,.36,1)',
  '--green': '#10b981',
  '--red': '#ef4444',
  '--amber': '#f59e0b',
};

export const CONTRASTE_ELEVE: Readonly<Record<string, string>> = {
  '--slate': '#16243A',
  '--muted': '#2E3F5C',
  '--faint': '#42536F',
  '--line': '#8B98AF',
  '--verre': 'rgba(255,255,255,.93)',
  '--verre-bord': 'rgba(28,43,66,.35)',
};

/** The token values for a contrast preference. */
export function jetonsTheme(contrasteEleve: boolean): Record<string, string> {
  return contrasteEleve ? { ...THEME_PLATINE, ...CONTRASTE_ELEVE } : { ...THEME_PLATINE };
}

/** The scripts DejaVu lacks (Chinese, Hindi, Tamil), in the fonts the package depends on; they
 *  come after DejaVu, so Latin, Greek, Cyrillic and Arabic text never looks them up. */
const ECRITURES_LINUX = "'WenQuanYi Micro Hei', 'Lohit Devanagari', 'Lohit Tamil'";

/** Font families for text and figures: only what the platform has. Each family the web engine
 *  lacks sends it to the system's font lookup before the first paint (with the old cross-platform
 *  list, most of the first style pass on Linux). Linux gets DejaVu, which the package depends on,
 *  then the fonts of the scripts DejaVu lacks, then the desktop's own sans-serif. */
// texte-donnee: CSS font family names (the French checker reads "sans" as a word), no one reads them
export function policesPlateforme(agent: string): { texte: string; chiffres: string } {
  if (/Macintosh|Mac OS X|iPhone|iPad/.test(agent))
    return { texte: "-apple-system, 'Helvetica Neue', sans-serif", chiffres: "ui-monospace, Menlo, monospace" };
  if (/Windows/.test(agent)) return { texte: "'Segoe UI', sans-serif", chiffres: 'Consolas, monospace' };
  return { texte: `'DejaVu Sans', ${ECRITURES_LINUX}, sans-serif`, chiffres: "'DejaVu Sans Mono', monospace" };
}

function requete(q: string): MediaQueryList | null {
  return typeof matchMedia === 'function' ? matchMedia(q) : null;
}

export function mouvementReduit(): boolean {
  return requete('(prefers-reduced-motion: reduce)')?.matches ?? false;
}

/** Applies the theme now and again whenever the contrast or motion preference changes; pauses
 *  every animation while the window is hidden or has lost the focus. */
export function installerTheme(racine: HTMLElement = document.documentElement): () => void {
  const contraste = requete('(prefers-contrast: more)');
  const mouvement = requete('(prefers-reduced-motion: reduce)');
  const polices = policesPlateforme(typeof navigator === 'undefined' ? '' : navigator.userAgent);
  racine.style.setProperty('--police', polices.texte);
  racine.style.setProperty('--police-chiffres', polices.chiffres);
  const repos = () => racine.classList.toggle('au-repos', document.hidden || !document.hasFocus());
  repos();
  document.addEventListener('visibilitychange', repos);
  window.addEventListener('blur', repos);
  window.addEventListener('focus', repos);
  const appliquer = () => {
    const eleve = contraste?.matches ?? false;
    for (const [nom, valeur] of Object.entries(jetonsTheme(eleve))) racine.style.setProperty(nom, valeur);
    racine.dataset.theme = 'platine';
    racine.classList.toggle('contraste-eleve', eleve);
    racine.classList.toggle('noanim', mouvement?.matches ?? false);
  };
  appliquer();
  contraste?.addEventListener('change', appliquer);
  mouvement?.addEventListener('change', appliquer);
  return () => {
    document.removeEventListener('visibilitychange', repos);
    window.removeEventListener('blur', repos);
    window.removeEventListener('focus', repos);
    contraste?.removeEventListener('change', appliquer);
    mouvement?.removeEventListener('change', appliquer);
  };
}
