// Message boxes and confirmations: the shell's native boxes when available, else the web
// view's own alert and confirm (handled by the bridge). A box that cannot be shown at all
// gives the caller's default answer.
import { boiteMessage } from '../../bridge';
import { nomMarque } from '../../brand/marques';

export async function alerte(texte: string, o: { titre?: string; genre?: 'info' | 'warning' | 'error' } = {}): Promise<void> {
  try {
    await boiteMessage(texte, { titre: o.titre ?? nomMarque(), genre: o.genre ?? 'info' });
  } catch {
    // Nothing else can tell the user; the caller's state is already consistent.
  }
}

export async function confirmer(
  texte: string,
  o: { titre?: string; oui: string; non: string; defaut?: boolean; genre?: 'info' | 'warning' | 'error' },
): Promise<boolean> {
  try {
    const choix = await boiteMessage(texte, {
      titre: o.titre ?? nomMarque(),
      genre: o.genre ?? 'warning',
      boutons: [o.oui, o.non],
    });
    return choix === 0;
  } catch {
    return o.defaut ?? false;
  }
}
