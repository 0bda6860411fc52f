// Back and forward move between (screen, open case file) pairs, like pages of a web site.
import type { Ecran } from '../../session';

export interface PasNavigation {
  ecran: Ecran;
  actif: number | null;
}

function lirePas(etat: unknown): PasNavigation {
  const e = etat as Partial<PasNavigation> | null;
  if (!e || (e.ecran !== 'dossiers' && e.ecran !== 'onboarding' && e.ecran !== 'app')) {
    return { ecran: 'dossiers', actif: null }; // an entry without state is the home screen
  }
  return { ecran: e.ecran, actif: typeof e.actif === 'number' ? e.actif : null };
}

export function memePas(a: PasNavigation, b: PasNavigation): boolean {
  return a.ecran === b.ecran && a.actif === b.actif;
}

/**
 * Keeps the browser history in step with the frame: the first pair replaces the current entry,
 * every later change pushes one, except a change that comes from going back or forward.
 */
export class HistoriqueNavigation {
  private dernier: PasNavigation | null = null;
  private ecoute: ((e: PopStateEvent) => void) | null = null;

  constructor(private readonly h: Pick<History, 'pushState' | 'replaceState'> = history) {}

  installer(restaurer: (p: PasNavigation) => void, fenetre: Pick<Window, 'addEventListener' | 'removeEventListener'> = window): () => void {
    this.ecoute = (e: PopStateEvent) => {
      const p = lirePas(e.state);
      this.dernier = p;
      restaurer(p);
    };
    fenetre.addEventListener('popstate', this.ecoute as EventListener);
    return () => fenetre.removeEventListener('popstate', this.ecoute as EventListener);
  }

  suivre(p: PasNavigation): void {
    if (this.dernier === null) {
      this.h.replaceState({ ...p }, '');
    } else if (!memePas(this.dernier, p)) {
      this.h.pushState({ ...p }, '');
    }
    this.dernier = { ...p };
  }
}
