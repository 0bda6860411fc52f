import { defineConfig } from 'vite';
import { fileURLToPath } from 'node:url';
import { languePrechargee } from './scripts/vite/langue-prechargee.js';
import { premiereImage } from './scripts/vite/premiere-image.js';

// The page is built into build/ui-dist, which the shell's build embeds.
// Relative asset URLs keep it working from the shell's own scheme and from a plain file server.
export default defineConfig({
  root: fileURLToPath(new URL('./ui', import.meta.url)),
  base: './',
  plugins: [premiereImage(), languePrechargee()],
  build: {
    outDir: fileURLToPath(new URL('./build/ui-dist', import.meta.url)),
    emptyOutDir: true,
    target: 'es2022',
  },
});
