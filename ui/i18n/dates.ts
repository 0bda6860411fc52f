// Dates as a reader sees them: the long form (day, month name, year) and the short numeric form,
// in the interface language's locale, or always in French where the text must be French.
import { localeFormat } from './runtime';

const formats = new Map<string, Intl.DateTimeFormat>();

/** One formatter per locale and form: building one costs far more than using it, and lists format hundreds of dates. */
function format(locale: string, forme: 'longue' | 'courte'): Intl.DateTimeFormat {
  const cle = `${locale}|${forme}`;
  let f = formats.get(cle);
  if (!f) {
    f = new Intl.DateTimeFormat(
      locale,
      forme === 'longue' ? { day: 'numeric', month: 'long', year: 'numeric' } : { day: '2-digit', month: '2-digit', year: 'numeric' },
    );
    formats.set(cle, f);
  }
  return f;
}

export function dateLongue(d: Date): string {
  return format(localeFormat(), 'longue').format(d);
}

export function dateCourte(d: Date): string {
  return format(localeFormat(), 'courte').format(d);
}

/** The long form in French whatever the interface language. */
export function dateLongueFrancaise(d: Date): string {
  return format('fr-FR', 'longue').format(d);
}
