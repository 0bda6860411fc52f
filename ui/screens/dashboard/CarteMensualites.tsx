import {
  formatArgent, horsInvalidite, mensualitesAVenir, nombreOuZero, pensionDOrigineSalariee,
  type Ecriture, type Mensualite, type Profil,
} from '../../model';
import { nomsCourtsDesMois, nomsDesMois, t } from '../../i18n';
import './mensualites.css';

interface Proprietes {
  journal: readonly Ecriture[];
  profil: Profil;
  maintenant: Date;
  /** Totals and ceilings read in whole euros like the rest of the dashboard; the payment follows this flag. */
  centimes: boolean;
}

type Verdict = { cle: 'complet' | 'reduction' | 'horsInvalidite' | 'aucun'; texte: string };

/** What the person should expect for one payment, in the card's words. */
function verdict(m: Mensualite, profil: Profil, centimes: boolean): Verdict {
  if (horsInvalidite(profil, m.annee, m.mois)) return { cle: 'horsInvalidite', texte: t('mens.horsInvalidite') };
  // Without a ceiling nothing can be judged: the total line already says so.
  if (m.seuil <= 0) return { cle: 'aucun', texte: '' };
  if (m.reduction <= 0) return { cle: 'complet', texte: t('mens.complet') };
  const red = formatArgent(m.reduction, centimes);
  const texte = nombreOuZero(profil.pensionMensuelle) > 0
    ? t('mens.reduction', { red, pension: formatArgent(m.pension, centimes) })
    : t('mens.reductionSeule', { red });
  return { cle: 'reduction', texte };
}

/**
 * "Vos prochaines mensualités": the next three pension payments, each with the
 * twelve months of income the CPAM reads for it and what follows from them.
 * A pension of independent origin is judged on other figures: the card only
 * says so.
 */
export function CarteMensualites({ journal, profil, maintenant, centimes }: Proprietes) {
  const noms = nomsDesMois();
  const courts = nomsCourtsDesMois();
  const salariee = pensionDOrigineSalariee(profil);
  const mensualites = salariee ? mensualitesAVenir(journal, profil, maintenant, 3) : [];
  return (
    <section className="carte-verre tdb-carte mens" aria-label={t('mens.titre')} data-testid="mensualites">
      <h2>{t('mens.titre')}</h2>
      {!salariee ? (
        <p className="mens-na">{t('mens.independant')}</p>
      ) : (
        <>
          <ul className="mens-liste">
            {mensualites.map((m) => {
              const v = verdict(m, profil, centimes);
              return (
                <li key={`${m.annee}-${m.mois}`} className="mens-ligne">
                  <div className="mens-tete">
                    <b>{`${noms[m.mois]} ${m.annee}`}</b>
                    {v.texte && <span className={`mens-verdict ${v.cle}`}>{v.texte}</span>}
                  </div>
                  <div className="mens-fenetre">
                    {t('mens.fenetre', {
                      debut: `${courts[m.debut.mois]} ${m.debut.annee}`,
                      fin: `${courts[m.fin.mois]} ${m.fin.annee}`,
                    })}
                  </div>
                  <div className="mens-total chiffres">
                    {m.seuil > 0
                      ? t('mens.total', { total: formatArgent(m.total), seuil: formatArgent(m.seuil) })
                      : t('mens.sansPlafond', { total: formatArgent(m.total) })}
                  </div>
                </li>
              );
            })}
          </ul>
          <p className="mens-regle">{t('mens.regle')}</p>
        </>
      )}
    </section>
  );
}
