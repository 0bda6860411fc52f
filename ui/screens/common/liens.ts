// Web, mail and telephone links always leave the application window: the host opens them (the
// desktop shell with the system's opener, a browser in a new tab that cannot reach this page).
import { ouvrirLien } from '../../bridge';
import { texte } from '../../i18n';
import { alerte } from './messages';

const EXTERNE = /^(https?|mailto|tel):/i;

export function estLienExterne(href: string | null | undefined): boolean {
  return !!href && EXTERNE.test(href.trim());
}

export async function ouvrirLienExterne(url: string): Promise<void> {
  const u = url.trim();
  if (!u) return;
  const r = await ouvrirLien(u);
  if (!r.ok) await alerte(texte('liens.echec', { url: u, erreur: r.erreur }), { genre: 'error' });
}

/** One click listener on the whole page, ahead of every other handler (capture phase). */
export function installerInterceptionLiens(): () => void {
  const surClic = (e: MouseEvent) => {
    const lien = (e.target as Element | null)?.closest?.('a[href]');
    const href = lien?.getAttribute('href');
    if (!estLienExterne(href)) return;
    e.preventDefault();
    e.stopPropagation();
    void ouvrirLienExterne(href!);
  };
  document.addEventListener('click', surClic, true);
  return () => document.removeEventListener('click', surClic, true);
}

/** Enter in a text field leaves it, so that the field's on-leave normalisation runs. */
export function installerEntreeQuitteChamp(): () => void {
  const surTouche = (e: KeyboardEvent) => {
    if (e.key !== 'Enter' || e.isComposing) return;
    const cible = e.target as HTMLElement | null;
    if (!(cible instanceof HTMLInputElement)) return;
    if (cible.type === 'checkbox' || cible.type === 'radio') return;
    cible.blur();
  };
  document.addEventListener('keydown', surTouche);
  return () => document.removeEventListener('keydown', surTouche);
}
