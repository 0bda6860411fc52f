// Questions and messages: the shell's native message box (titled with the brand name unless
// told otherwise), else the web view's own alert and confirm. When no box can be shown at all,
// a question gives the caller's default answer.
import type { Shell } from '../bridge';
import type { Message } from '../i18n/types';
import type { Demander, Informer } from '../store';

export function creerDemander(shell: Pick<Shell, 'boiteMessage'>, traduire: (m: Message) => string): Demander {
  return async (q) => {
    const defaut = q.defaut ?? false;
    const choix = await shell.boiteMessage(traduire(q.message), {
      titre: traduire(q.titre),
      genre: 'warning',
      boutons: [traduire(q.oui), traduire(q.non)],
    });
    return !choix.ok || choix.valeur === null ? defaut : choix.valeur === 0;
  };
}

export function creerInformer(shell: Pick<Shell, 'boiteMessage'>, traduire: (m: Message) => string, marque: string): Informer {
  return async (message, o = {}) => {
    // A box that cannot be shown is let go: nothing else can tell the user, and the caller's
    // state is already consistent.
    await shell.boiteMessage(traduire(message), { titre: o.titre ? traduire(o.titre) : marque, genre: o.genre ?? 'info' });
  };
}
