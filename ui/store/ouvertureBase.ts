// Start-up in the desktop shell: the shell's database becomes the store's medium. At its first
// start it receives, once, what the web view's store and the durable copy hold; from then on
// the web view's store is no longer written, and a mark left in it says that its content now
// lives in the database — so a later start that cannot open the database never falls back to
// that older copy (changes made there would be lost at the next start that can).

import type { Shell } from '../bridge';
import { PREFIXE_INSTANTANE } from './cles';
import type { Magasin } from './magasin';
import { entreesAMigrer } from './migrationBase';
import { toutesLesCles, type StockageCleValeur } from './stockage';
import { ErreurBase, StockageBase } from './stockageBase';

/** In the web view's store: its content has been copied into the shell's database. */
export const CLE_BASE_LOCALE = 'kermela:base-locale';

export type OuvertureBase =
  /** The database is the medium. */
  | { issue: 'base' }
  /** A host without the database (a browser, a shell built without it): the web view's store, as before. */
  | { issue: 'navigateur' }
  /** First start and the database cannot be made: the web view's store, as before; say why. */
  | { issue: 'repli'; raison: string }
  /** The case files live in the database, which cannot be opened: no medium at all, so
   *  nothing older is shown or written in their place; say why. */
  | { issue: 'indisponible'; raison: string };

const texteErreur = (e: unknown) =>
  e instanceof ErreurBase ? e.raison : typeof e === 'string' ? e : String((e as Error)?.message ?? e);

export async function ouvrirBaseLocale(magasin: Magasin, shell: Pick<Shell, 'peut' | 'appeler'>): Promise<OuvertureBase> {
  if (!shell.peut('baseLocale')) return { issue: 'navigateur' };
  const navigateur = magasin.mediumActuel;
  let base: StockageBase;
  try {
    base = await StockageBase.ouvrir(shell.appeler, async () => {
      // Without the durable copy (an error), the web view's store alone, as a start without it.
      const lu = await shell.appeler('lire_espace_durable', {});
      return entreesAMigrer(navigateur, lu.ok ? lu.valeur : null);
    });
  } catch (e) {
    const raison = texteErreur(e);
    if (raison.startsWith("unknown command 'magasin:")) return { issue: 'navigateur' };
    if (dejaCopie(navigateur)) {
      magasin.changerMedium(null);
      return { issue: 'indisponible', raison };
    }
    return { issue: 'repli', raison };
  }
  marquerCopie(navigateur);
  magasin.changerMedium(base);
  return { issue: 'base' };
}

function dejaCopie(navigateur: StockageCleValeur | null): boolean {
  try {
    return navigateur?.getItem(CLE_BASE_LOCALE) != null;
  } catch {
    return false;
  }
}

/** The mark must get in even into a full store: snapshots, now in the database, make room. */
function marquerCopie(navigateur: StockageCleValeur | null): void {
  if (!navigateur || dejaCopie(navigateur)) return;
  const marque = new Date().toISOString();
  const instantanes = toutesLesCles(navigateur).filter((k) => k.startsWith(PREFIXE_INSTANTANE));
  for (;;) {
    try {
      navigateur.setItem(CLE_BASE_LOCALE, marque);
      return;
    } catch {
      const k = instantanes.shift();
      if (k === undefined) return;
      try {
        navigateur.removeItem(k);
      } catch {
        return;
      }
    }
  }
}
