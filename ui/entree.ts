// The page's first script, a small one: the stored language's table starts on its way, then the
// page's code is loaded (its own chunk) and started.
import { prechargerLangueStockee } from './i18n/prechargement';

prechargerLangueStockee();
void import('./main');
