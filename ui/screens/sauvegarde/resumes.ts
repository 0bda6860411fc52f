// How the backup screens name a case file's content: the summary line (entries and period), the
// documents line, and dates in the interface language.
import { resume, type Dossier, type Resume } from '../../model';
import { localeFormat, nomsDesMois, t, tn } from '../../i18n';

/** A case file's summary in the interface language. */
export function resumeDe(d: Dossier): Resume {
  return resume(d, { mois: nomsDesMois(), aucuneSaisie: t('sav.aucuneSaisie') });
}

/** The count and the rest of the summary line: "12" + " saisies · Mars 2025 – Janvier 2026". */
export function ligneResume(r: Resume): { nb: number; suite: string } {
  return { nb: r.nb, suite: ` ${tn('sav.motSaisie', r.nb)} · ${r.periode}` };
}

/** Local date and time in the interface language; the text itself when it is not a date. */
export function dateLocale(iso: string | undefined | null): string {
  if (!iso) return '';
  const d = new Date(iso);
  if (Number.isNaN(d.getTime())) return iso;
  try {
    return d.toLocaleString(localeFormat(), { dateStyle: 'short', timeStyle: 'short' });
  } catch {
    return iso;
  }
}

/** "3 documents · modifié le …" (the date part only when it is known). */
export function ligneDocuments(r: Resume): string {
  const docs = `${r.nbDocs} ${tn('sav.motDocument', r.nbDocs)}`;
  return r.dateModif ? `${docs} · ${t('sav.modifieLe', { date: dateLocale(r.dateModif) })}` : docs;
}

/** A snapshot's date: day on two digits, month in full, year, hours and minutes; the ISO text when that fails. */
export function dateInstantane(iso: string): string {
  const d = new Date(iso);
  if (Number.isNaN(d.getTime())) return iso;
  try {
    return d.toLocaleString(localeFormat(), { day: '2-digit', month: 'long', year: 'numeric', hour: '2-digit', minute: '2-digit' });
  } catch {
    return iso;
  }
}
