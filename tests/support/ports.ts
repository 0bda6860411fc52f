// The collaborators of the store's workflows and of the session, for a test: an in-memory local
// store, the shell stand-in, the real asker and informer over its boxes (so the French texts
// are what a person would read), a fake clock and version.
import { traduireMessage } from '../../ui/i18n/runtime';
import { Magasin } from '../../ui/store';
import { creerDemander, creerInformer, type PortsSession } from '../../ui/session';
import { creerHorloge, type HorlogeFactice } from './horloge';
import { creerShellFactice, type ShellFactice } from './shell-factice';
import { stockageMemoire, type StockageMemoire } from './stockage-memoire';

export const VERSION_TEST = '9.9.9';

export interface Banc {
  ports: PortsSession;
  shell: ShellFactice;
  medium: StockageMemoire;
  magasin: Magasin;
  horloge: HorlogeFactice;
}

export function creerBanc(o: { medium?: StockageMemoire; shell?: ShellFactice; debut?: Date } = {}): Banc {
  const medium = o.medium ?? stockageMemoire();
  const shell = o.shell ?? creerShellFactice();
  const magasin = new Magasin(medium);
  const horloge = creerHorloge(o.debut?.getTime());
  const ports: PortsSession = {
    magasin,
    shell: shell.port,
    demander: creerDemander(shell.port, traduireMessage),
    informer: creerInformer(shell.port, traduireMessage, 'Kermela'),
    maintenant: horloge.maintenant,
    version: VERSION_TEST,
    traduire: traduireMessage,
    minuterie: horloge.minuterie,
  };
  return { ports, shell, medium, magasin, horloge };
}
