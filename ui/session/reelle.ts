// The session of the running application: the web view's store, the real shell, the native
// boxes worded from the translation tables, the page's clock and timers.
import { hote } from '../bridge';
import { VERSION, nomMarque } from '../brand/marques';
import { traduireMessage } from '../i18n/runtime';
import { Magasin, stockageLocalNavigateur } from '../store';
import { MINUTERIE_PAGE } from './indicateur';
import { creerDemander, creerInformer } from './messages';
import { Session, type PortsSession } from './session';

export function portsReels(): PortsSession {
  return {
    magasin: new Magasin(stockageLocalNavigateur()),
    shell: hote(),
    demander: creerDemander(hote(), traduireMessage),
    informer: creerInformer(hote(), traduireMessage, nomMarque()),
    maintenant: () => new Date(),
    version: VERSION,
    traduire: traduireMessage,
    minuterie: MINUTERIE_PAGE,
  };
}

export function creerSession(): Session {
  return new Session(portsReels());
}
