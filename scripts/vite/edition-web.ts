// The web edition's build (vite build --mode web, into build/web): the same page, plus what a
// browser needs to install it and run it offline, and nothing that could reach outside.
//   - a content security policy in the page itself, so it holds on any static host: no
//     connection but to the page's own origin, no script but the page's own files and the
//     language preload (by its hash), no frame, no form sent anywhere;
//   - the web app manifest, in French with the other languages' texts, and its icons rendered
//     from assets/icon.svg at the sizes browsers ask for (one drawn for masks, the logo kept
//     inside the circle every mask leaves whole), with the same renderer as the desktop icons;
//   - the service worker (ui/web/travailleur.ts) given the list of every file of the build and
//     the build's digest, so that it precaches them all and a changed build is a new worker.
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';
import type { Plugin } from 'vite';
import { LANGUES } from '../../ui/i18n/langues.js';
import { choisirMarque, nomMarque } from '../../ui/brand/marques.js';
import { sourceScriptPrechargement } from './langue-prechargee.js';

export const FICHIER_TRAVAILLEUR = 'sw.js';
export const FICHIER_MANIFESTE = 'manifest.webmanifest';
const MARQUEUR_PRECACHE = /(["'`])__KERMELA_PRECACHE__\1/;

const SOURCE_ICONE = fileURLToPath(new URL('../../assets/icon.svg', import.meta.url));
const TABLES = fileURLToPath(new URL('../../ui/i18n/tables/', import.meta.url));

/** The sizes browsers and systems ask for (launchers, task bars, the home screen, splash screens). */
export const TAILLES_ICONES = [48, 72, 96, 128, 144, 152, 180, 192, 256, 384, 512] as const;
export const TAILLES_MASQUABLES = [192, 512] as const;

/** The brand's colours: the icon's ground for the title bar, the opening's light ground for the splash. */
export const COULEUR_THEME = '#1C2B42';
export const COULEUR_FOND = '#EEF2F9';

/** The policy of the page: everything from its own origin, nothing from anywhere else. */
export function politiqueWeb(): string {
  return [
    "default-src 'self'",
    `script-src 'self' ${sourceScriptPrechargement()}`,
    "style-src 'self' 'unsafe-inline'",
    "img-src 'self' data: blob:",
    "font-src 'self' data:",
    "media-src 'self' blob:",
    "connect-src 'self'",
    "worker-src 'self'",
    "manifest-src 'self'",
    "frame-src 'self' blob:",
    "object-src 'none'",
    "base-uri 'self'",
    "form-action 'none'",
  ].join('; ');
}

/** What only a response header can carry (a page's own policy cannot forbid being framed). */
export const POLITIQUE_ENTETE_SEULEMENT = "frame-ancestors 'none'";

/** The icon redrawn for masks: the ground fills the square, the logo shrinks to stay inside the
 *  centre circle (four fifths of the side) that every mask shape leaves visible. */
export function iconeMasquable(svg: string): string {
  const fond = /<rect[^>]*fill="(#[0-9A-Fa-f]{3,8})"/.exec(svg)?.[1] ?? COULEUR_THEME;
  const vue = /viewBox="([^"]+)"/.exec(svg)?.[1] ?? '0 0 120 120';
  const [x, y, l, h] = vue.split(/\s+/).map(Number);
  const cx = x + l / 2;
  const cy = y + h / 2;
  const interieur = svg.replace(/^[\s\S]*?<svg[^>]*>/, '').replace(/<\/svg>\s*$/, '');
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="${vue}">` +
    `<rect x="${x}" y="${y}" width="${l}" height="${h}" fill="${fond}"/>` +
    `<g transform="translate(${cx} ${cy}) scale(0.82) translate(${-cx} ${-cy})">${interieur}</g></svg>`
  );
}

function rendre(svg: string, taille: number): Buffer {
  return execFileSync('rsvg-convert', ['--width', String(taille), '--height', String(taille), '--format', 'png'], {
    input: svg,
    maxBuffer: 64 * 1024 * 1024,
  });
}

interface TexteManifeste {
  name: string;
  short_name: string;
  description: string;
}

function descriptionDe(code: string): string | null {
  try {
    const t = JSON.parse(readFileSync(`${TABLES}${code}.json`, 'utf8')) as { web?: { description?: unknown } };
    return typeof t.web?.description === 'string' ? t.web.description : null;
  } catch {
    return null;
  }
}

export function manifeste(nom: string, icones: { src: string; sizes: string; type: string; purpose: string }[]) {
  const francais = descriptionDe('fr');
  if (!francais) throw new Error('the French table has no web.description');
  const traductions: Record<string, TexteManifeste> = {};
  for (const l of LANGUES) {
    if (l.code === 'fr') continue;
    const d = descriptionDe(l.code);
    if (d) traductions[l.code] = { name: nom, short_name: nom, description: d };
  }
  return {
    id: './',
    name: nom,
    short_name: nom,
    description: francais,
    lang: 'fr',
    dir: 'ltr',
    start_url: './',
    scope: './',
    display: 'standalone',
    orientation: 'any',
    theme_color: COULEUR_THEME,
    background_color: COULEUR_FOND,
    categories: ['finance', 'productivity', 'utilities'],
    icons: icones,
    translations: traductions,
  };
}

export function editionWeb(): Plugin {
  let marque = choisirMarque(undefined);
  return {
    name: 'kermela-edition-web',
    apply: (_config, env) => env.command === 'build' && env.mode === 'web',
    enforce: 'post',
    configResolved(config) {
      marque = choisirMarque(config.env.VITE_MARQUE as string | undefined);
    },
    transformIndexHtml: {
      order: 'post',
      handler(html) {
        const tete =
          `<meta http-equiv="Content-Security-Policy" content="${politiqueWeb()}">\n    ` +
          `<link rel="manifest" href="./${FICHIER_MANIFESTE}">\n    ` +
          `<meta name="theme-color" content="${COULEUR_THEME}">\n    ` +
          `<link rel="apple-touch-icon" href="./icones/icone-180.png">\n    `;
        // The policy first, ahead of anything it must govern.
        const i = html.indexOf('<meta charset="utf-8" />');
        if (i < 0) throw new Error('index.html has no charset');
        const apres = i + '<meta charset="utf-8" />'.length;
        return `${html.slice(0, apres)}\n    ${tete}${html.slice(apres).replace(/^\s*/, '')}`;
      },
    },
    generateBundle(_options, paquet) {
      const svg = readFileSync(SOURCE_ICONE, 'utf8');
      // What this hook adds is not yet among the bundle's keys: kept here for the worker's list.
      const emis = new Map<string, string | Uint8Array>();
      const emettre = (fileName: string, source: string | Uint8Array) => {
        this.emitFile({ type: 'asset', fileName, source });
        emis.set(fileName, source);
      };
      const icones: { src: string; sizes: string; type: string; purpose: string }[] = [];
      for (const n of TAILLES_ICONES) {
        const fileName = `icones/icone-${n}.png`;
        emettre(fileName, rendre(svg, n));
        icones.push({ src: `./${fileName}`, sizes: `${n}x${n}`, type: 'image/png', purpose: 'any' });
      }
      const masquable = iconeMasquable(svg);
      for (const n of TAILLES_MASQUABLES) {
        const fileName = `icones/icone-masquable-${n}.png`;
        emettre(fileName, rendre(masquable, n));
        icones.push({ src: `./${fileName}`, sizes: `${n}x${n}`, type: 'image/png', purpose: 'maskable' });
      }
      emettre('icones/icone.svg', svg);
      icones.push({ src: './icones/icone.svg', sizes: 'any', type: 'image/svg+xml', purpose: 'any' });
      emettre(FICHIER_MANIFESTE, `${JSON.stringify(manifeste(nomMarque(marque), icones), null, 2)}\n`);

      const travailleur = paquet[FICHIER_TRAVAILLEUR];
      if (!travailleur || travailleur.type !== 'chunk') throw new Error(`no ${FICHIER_TRAVAILLEUR} in the build`);
      if (!paquet['index.html']) throw new Error('no index.html in the build');
      const contenus = new Map<string, string | Uint8Array>(emis);
      for (const [f, s] of Object.entries(paquet)) if (f !== FICHIER_TRAVAILLEUR) contenus.set(f, s.type === 'chunk' ? s.code : s.source);
      const fichiers = [...contenus.keys()].sort();
      const empreinte = createHash('sha256');
      for (const f of fichiers) empreinte.update(f).update('\0').update(contenus.get(f)!).update('\0');
      const precache = { version: empreinte.digest('hex').slice(0, 16), fichiers: fichiers.map((f) => `./${f}`) };
      if (!MARQUEUR_PRECACHE.test(travailleur.code)) throw new Error('the service worker has no precache marker');
      travailleur.code = travailleur.code.replace(MARQUEUR_PRECACHE, JSON.stringify(precache));
    },
  };
}
