// All 22 tables, keyed by language code.
import type { CodeLangue } from '../langues';
import type { TableTraduite } from '../types';
import { fr } from './fr';
import en from './en';
import es from './es';
import it from './it';
import pt from './pt';
import de from './de';
import nl from './nl';
import uk from './uk';
import ro from './ro';
import tr from './tr';
import pl from './pl';
import el from './el';
import ru from './ru';
import cs from './cs';
import hu from './hu';
import hr from './hr';
import bg from './bg';
import sq from './sq';
import zh from './zh';
import hi from './hi';
import ta from './ta';
import ar from './ar';

export const TABLES: Record<CodeLangue, TableTraduite> = {
  fr, en, es, it, pt, de, nl, uk, ro, tr, pl, el, ru, cs, hu, hr, bg, sq, zh, hi, ta, ar,
};
