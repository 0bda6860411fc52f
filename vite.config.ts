import { defineConfig } from 'vite';
import { fileURLToPath } from 'node:url';
import { languePrechargee } from './scripts/vite/langue-prechargee.js';
import { premiereImage } from './scripts/vite/premiere-image.js';
import { FICHIER_TRAVAILLEUR, editionWeb } from './scripts/vite/edition-web.js';

// The page is built into build/ui-dist, which the shell's build embeds. The web edition
// (`--mode web`, make web) is the same page built into build/web, with its service worker,
// manifest, icons and policy (scripts/vite/edition-web.ts).
// Relative asset URLs keep it working from the shell's own scheme and from any static host.
export default defineConfig(({ mode }) => {
  const web = mode === 'web';
  const chemin = (p: string) => fileURLToPath(new URL(p, import.meta.url));
  return {
    root: chemin('./ui'),
    base: './',
    plugins: [premiereImage(), languePrechargee(), editionWeb()],
    build: {
      outDir: chemin(web ? './build/web' : './build/ui-dist'),
      emptyOutDir: true,
      target: 'es2022',
      rolldownOptions: web
        ? {
            input: { index: chemin('./ui/index.html'), travailleur: chemin('./ui/web/travailleur.ts') },
            // The worker keeps one fixed name: the browser finds a new version under it.
            output: { entryFileNames: (c: { name: string }) => (c.name === 'travailleur' ? FICHIER_TRAVAILLEUR : 'assets/[name]-[hash].js') },
          }
        : undefined,
    },
  };
});
