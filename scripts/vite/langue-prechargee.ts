// Start-up in a stored language other than French: the page's main script only learns the
// language once it has run, and then fetches that language's table chunk, which the first drawing
// waits for. This plugin writes into index.html, before the main script, a map from each language
// to its chunk's hashed file name and a tiny inline script that reads the stored language and asks
// the browser to preload that one chunk, so that it arrives while the main script is still being
// fetched and run. The same script sets the page's direction for a right-to-left language, so
// the still first frame (see premiere-image.ts) is already laid out that way. A French start (or
// no stored language) adds nothing; the main script stays where it is.
//
// The inline script's text never changes (the map lives in a data block beside it, which runs
// nothing), so its hash is a constant the shell's content security policy allows by name.
import { createHash } from 'node:crypto';
import type { Plugin } from 'vite';
import { CLE_LANGUE, LANGUES } from '../../ui/i18n/langues.js';

/** The id of the JSON data block holding the map from language code to chunk URL. */
export const ID_CARTE = 'kermela-tables';

/** The data block's attribute listing the right-to-left languages: the still first frame (drawn
 *  before the main script runs) is laid out in the stored language's direction from the start. */
export const ATTRIBUT_RTL = 'data-rtl';

/** The inline script, exactly as written into the page (its hash is in the policies). */
export const SCRIPT_PRECHARGEMENT =
  `try{var l=localStorage.getItem(${JSON.stringify(CLE_LANGUE)}),b=document.getElementById(${JSON.stringify(ID_CARTE)}),` +
  `c=JSON.parse(b.textContent),` +
  `u=l&&l!=="fr"&&Object.prototype.hasOwnProperty.call(c,l)?c[l]:null;` +
  `if(typeof u==="string"){var k=document.createElement("link");k.rel="modulepreload";k.href=u;document.head.appendChild(k);` +
  `if((b.getAttribute(${JSON.stringify(ATTRIBUT_RTL)})||"").split(" ").indexOf(l)>=0)document.documentElement.dir="rtl"}}catch(e){}`;

/** The content security policy source that allows the inline script and nothing else. */
export function sourceScriptPrechargement(): string {
  return `'sha256-${createHash('sha256').update(SCRIPT_PRECHARGEMENT, 'utf8').digest('base64')}'`;
}

const TABLE = /\/ui\/i18n\/tables\/([a-z]{2})\.json$/;

export function languePrechargee(): Plugin {
  return {
    name: 'kermela-langue-prechargee',
    apply: 'build',
    transformIndexHtml: {
      order: 'post',
      handler(html, ctx) {
        if (!ctx.bundle) return html;
        const connus = new Set(LANGUES.map((l) => l.code).filter((c) => c !== 'fr'));
        const carte: Record<string, string> = {};
        for (const sortie of Object.values(ctx.bundle)) {
          if (sortie.type !== 'chunk' || !sortie.facadeModuleId) continue;
          const code = TABLE.exec(sortie.facadeModuleId.replace(/\\/g, '/'))?.[1];
          if (code && connus.has(code as never)) carte[code] = `./${sortie.fileName}`;
        }
        const manquants = [...connus].filter((c) => !carte[c]);
        if (manquants.length) throw new Error(`no chunk for the tables of: ${manquants.join(', ')}`);
        const rtl = LANGUES.filter((l) => l.rtl && l.code !== 'fr').map((l) => l.code).join(' ');
        const trie = Object.fromEntries(Object.keys(carte).sort().map((c) => [c, carte[c]]));
        // Before the main script and the style sheet: an inline script placed after a style sheet
        // waits for it, and would hold the parsing (and so the main script) back with it.
        const balises =
          // "<" escaped so that no file name could ever close the data block.
          `<script type="application/json" id="${ID_CARTE}" ${ATTRIBUT_RTL}="${rtl}">${JSON.stringify(trie).replace(/</g, '\\u003c')}</script>\n    ` +
          `<script>${SCRIPT_PRECHARGEMENT}</script>\n    `;
        const i = html.search(/<script type="module"/);
        if (i < 0) throw new Error('index.html has no main script');
        return html.slice(0, i) + balises + html.slice(i);
      },
    },
  };
}
