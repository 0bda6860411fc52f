// The start-up warning is accepted once; the flag lives in the page's local storage.
export const CLE_AVERTISSEMENT = 'ov_avertissement_v1';

interface Stockage {
  getItem(c: string): string | null;
  setItem(c: string, v: string): void;
}

function stockageParDefaut(): Stockage {
  return localStorage;
}

/** A store that cannot be read counts as accepted: the warning must never lock the user out. */
export function avertissementAccepte(s: () => Stockage = stockageParDefaut): boolean {
  try {
    return s().getItem(CLE_AVERTISSEMENT) === '1';
  } catch {
    return true;
  }
}

/** A failing write is ignored: the warning closes now and shows again at the next start. */
export function accepterAvertissement(s: () => Stockage = stockageParDefaut): void {
  try {
    s().setItem(CLE_AVERTISSEMENT, '1');
  } catch {
    // nothing more to do
  }
}
