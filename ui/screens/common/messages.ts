// Message boxes and confirmations for the screens: the same asker and informer as the session's
// (the shell's native boxes, else the web view's alert and confirm), over the real shell. A box
// that cannot be shown at all gives the caller's default answer.
import { hote } from '../../bridge';
import { nomMarque } from '../../brand/marques';
import { traduireMessage } from '../../i18n';
import { creerDemander, creerInformer } from '../../session';

export const alerte = creerInformer(hote(), traduireMessage, nomMarque());
export const confirmer = creerDemander(hote(), traduireMessage);
