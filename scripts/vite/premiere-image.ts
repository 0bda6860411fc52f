// The window's first frame, painted before any script has run. The page's main script is large
// (React and every screen of the start), and fetching, compiling and running it used to keep the
// window blank for its whole length. The opening animation starts on a still frame anyway: its
// background and its "Passer" button, every moving part still hidden. This plugin writes that
// frame into index.html as plain markup, so the engine can paint it as soon as the document and its
// small style sheet are in; the opening, once mounted, covers it in the same place and removes it.
//
// The frame is that of this build's brand, chosen from the same build setting as the page's.
import type { IndexHtmlTransformContext, Plugin } from 'vite';
import { choisirMarque, choixOuverture } from '../../ui/brand/marques.js';
import { ID_PREMIERE_IMAGE } from '../../ui/brand/ouverture/premiereImage.js';

// Each opening's own first frame: the parts it shows before anything moves. The button does
// nothing until the opening replaces it a moment later.
const PASSER = '<button class="ouv-passer" type="button" tabindex="-1">Passer</button>';
const CONTENU: Record<ReturnType<typeof choixOuverture>, string> = {
  jauge: PASSER,
  bille: `<span class="ouv-bille-halo h1"></span><span class="ouv-bille-halo h2"></span>${PASSER}`,
  video: PASSER,
};

/** The markup of the first frame for the brand a build setting names. */
export function balisagePremiereImage(choixMarque: string | undefined): string {
  const genre = choixOuverture(choisirMarque(choixMarque).ouverture);
  return `<div id="${ID_PREMIERE_IMAGE}" class="ouv-${genre}" aria-hidden="true">${CONTENU[genre]}</div>`;
}

/** The module the entry imports: the interface. */
const MODULE_INTERFACE = 'app.tsx';

export function premiereImage(): Plugin {
  let choixMarque: string | undefined;
  return {
    name: 'kermela-premiere-image',
    configResolved(config) {
      choixMarque = config.env.VITE_MARQUE as string | undefined;
    },
    transformIndexHtml(html, ctx) {
      const racine = '<div id="root"></div>';
      const i = html.indexOf(racine);
      if (i < 0) throw new Error('index.html has no root element');
      const fin = i + racine.length;
      const page = `${html.slice(0, fin)}\n    ${balisagePremiereImage(choixMarque)}${html.slice(fin)}`;
      return ctx.bundle ? prechargerInterface(page, ctx.bundle) : page;
    },
  };
}

type Paquet = NonNullable<IndexHtmlTransformContext['bundle']>;

/**
 * The interface's code is imported by the small entry module once it runs; its files are asked
 * for from the head already, while the document is still being read. Its style sheets are
 * preloaded, not applied: they would hold the first paint back, and the import applies them.
 */
function prechargerInterface(html: string, paquet: Paquet): string {
  const morceaux = Object.values(paquet).filter((s) => s.type === 'chunk');
  const interfaceCode = morceaux.find((c) => c.facadeModuleId?.replace(/\\/g, '/').endsWith(`/ui/${MODULE_INTERFACE}`));
  if (!interfaceCode) throw new Error(`no chunk for ui/${MODULE_INTERFACE}`);
  const entrees = new Set(morceaux.filter((c) => c.isEntry).map((c) => c.fileName));
  const scripts = [interfaceCode.fileName, ...interfaceCode.imports.filter((f) => !entrees.has(f))];
  const styles = [...(interfaceCode.viteMetadata?.importedCss ?? [])];
  const liens =
    scripts.map((f) => `<link rel="modulepreload" crossorigin href="./${f}">`).join('\n    ') +
    styles.map((f) => `\n    <link rel="preload" as="style" crossorigin href="./${f}">`).join('');
  const i = html.indexOf('</head>');
  if (i < 0) throw new Error('index.html has no head');
  return `${html.slice(0, i)}  ${liens}\n  ${html.slice(i)}`;
}
