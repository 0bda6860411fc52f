// A tiny static server for the built page (build/ui-dist), on a free local port.
import { createServer, type Server } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';
import { sourceScriptPrechargement } from '../../../scripts/vite/langue-prechargee';

const TYPES: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.json': 'application/json',
  '.mp4': 'video/mp4',
};

export const DOSSIER_PAGE = fileURLToPath(new URL('../../../build/ui-dist', import.meta.url));

export const PAGE_VIDE = '/__vide';

export async function servirPage(racine = DOSSIER_PAGE): Promise<{ url: string; fermer: () => Promise<void> }> {
  const serveur: Server = createServer(async (req, res) => {
    const chemin = decodeURIComponent(new URL(req.url ?? '/', 'http://x').pathname);
    if (chemin === PAGE_VIDE) {
      // A page of the same origin without the application (tests empty the store from it).
      res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end('<!doctype html><title>vide</title>');
      return;
    }
    const relatif = normalize(chemin === '/' ? '/index.html' : chemin);
    const fichier = join(racine, relatif);
    if (!fichier.startsWith(racine)) {
      res.writeHead(403).end();
      return;
    }
    try {
      const contenu = await readFile(fichier);
      res.writeHead(200, {
        'Content-Type': TYPES[extname(fichier)] ?? 'application/octet-stream',
        // The same policy as the desktop shell: no eval, no inline script but the language preload's.
        'Content-Security-Policy': `default-src 'self'; script-src 'self' ${sourceScriptPrechargement()}; img-src 'self' data: blob:; style-src 'self' 'unsafe-inline'; media-src 'self' blob:`,
      });
      res.end(contenu);
    } catch {
      res.writeHead(404).end();
    }
  });
  await new Promise<void>((ok) => serveur.listen(0, '127.0.0.1', ok));
  const adresse = serveur.address();
  const port = typeof adresse === 'object' && adresse ? adresse.port : 0;
  return {
    url: `http://127.0.0.1:${port}/`,
    fermer: () => new Promise((ok) => serveur.close(() => ok())),
  };
}
