// Serves a built web edition (build/web) on the loopback, with the headers any static host of it
// should send (README.md, "The web edition"): its content security policy (also written in the
// page; the header adds what only a header can say), no caching of the page and of the service
// worker so that a new version is found, and the right media types.
//   npx tsx scripts/servir-web.ts [folder] [port]
import { createServer, type Server } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { FICHIER_MANIFESTE, FICHIER_TRAVAILLEUR, POLITIQUE_ENTETE_SEULEMENT, politiqueWeb } from './vite/edition-web';

export const DOSSIER_WEB = fileURLToPath(new URL('../build/web', import.meta.url));

const TYPES: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.mp4': 'video/mp4',
  '.wasm': 'application/wasm',
};

/** The headers of one file of the web edition. */
export function entetesWeb(chemin: string): Record<string, string> {
  const nom = chemin.split('/').pop() ?? '';
  const aJour = nom === 'index.html' || nom === FICHIER_TRAVAILLEUR || nom === FICHIER_MANIFESTE;
  return {
    'Content-Type': TYPES[extname(nom)] ?? 'application/octet-stream',
    'Content-Security-Policy': `${politiqueWeb()}; ${POLITIQUE_ENTETE_SEULEMENT}`,
    'X-Content-Type-Options': 'nosniff',
    // The page, the worker and the manifest are asked again each time; the other files carry
    // their content's hash in their names and never change.
    'Cache-Control': aJour ? 'no-cache' : 'public, max-age=31536000, immutable',
  };
}

export async function servirWeb(racine = DOSSIER_WEB, port = 0): Promise<{ url: string; serveur: Server; fermer: () => Promise<void> }> {
  const base = resolve(racine);
  const serveur = createServer(async (req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405).end();
      return;
    }
    let chemin: string;
    try {
      chemin = decodeURIComponent(new URL(req.url ?? '/', 'http://x').pathname);
    } catch {
      res.writeHead(400).end();
      return;
    }
    const relatif = normalize(chemin.endsWith('/') ? `${chemin}index.html` : chemin);
    const fichier = join(base, relatif);
    if (!fichier.startsWith(base)) {
      res.writeHead(403).end();
      return;
    }
    try {
      if (!(await stat(fichier)).isFile()) throw new Error('not a file');
      const contenu = await readFile(fichier);
      res.writeHead(200, entetesWeb(fichier));
      res.end(req.method === 'HEAD' ? undefined : contenu);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' }).end('Not found');
    }
  });
  await new Promise<void>((ok) => serveur.listen(port, '127.0.0.1', ok));
  const adresse = serveur.address();
  const p = typeof adresse === 'object' && adresse ? adresse.port : 0;
  return { url: `http://127.0.0.1:${p}/`, serveur, fermer: () => new Promise((ok) => serveur.close(() => ok())) };
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const [dossier, port] = process.argv.slice(2);
  const { url } = await servirWeb(dossier ? resolve(dossier) : DOSSIER_WEB, port ? Number(port) : 8035);
  console.log(`The web edition is served at ${url} (loopback only). Ctrl+C stops it.`);
}
