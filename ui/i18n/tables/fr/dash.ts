// French texts of the dashboard: gauge, what to watch, projection, key figures, statuses and their tips.
import { cadre } from './cadre';

export const dash = {
  dash: {
    ...cadre.dash,
    smcTitre: 'SMC — votre plafond de cumul',
    sousAnnee: 'Année {an} · revenus comptés par la CPAM',
    sousGlissant: '12 derniers mois glissants · réf. {mois}',
    annee: 'Année',
    m12: '12 mois',
    periodeAria: 'Période de la jauge',
    anneeAria: 'Année de la jauge',
    plafondVariable: 'Plafond variable (par période)',
    plafondVarNote: 'Votre plafond change selon la période. Détail dans la Synthèse.',
    plafond: 'Plafond :',
    aSurveiller: 'À surveiller',
    saisieDe: 'Saisie de {mois}',
    rienSaisi: "rien saisi pour l'instant.",
    faite: '✓ faite.',
    saisirPaiement: '+ Saisir un paiement',
    projTitre: "Projection de fin d'année",
    kpiPrisL: 'Pris en compte (CPAM)',
    kpiPrisS: 'ce que la CPAM retient pour votre plafond',
    kpiNetL: 'Net en poche (estim.)',
    kpiNetS: 'tout ce qui rentre, pris en compte ou non',
    kpiMargeL: 'Marge disponible',
    kpiMargeS: 'vous pouvez encore gagner',
    ravTitre: 'Reste à vivre ce mois',
    ravLigne: 'net du mois − vos dépenses comptées · ≈ {jour}/jour',
    ravPersonne: 'soit {montant} par personne (foyer de {n}) · ≈ {jour}/jour/personne',
  },
  mens: {
    titre: 'Vos prochaines mensualités',
    fenetre: 'revenus de {debut} à {fin}',
    total: 'comptés : {total} / plafond {seuil}',
    sansPlafond: 'comptés : {total} · plafond non saisi',
    complet: 'versement complet',
    reduction: 'réduction ≈ {red} → versement attendu ≈ {pension}',
    reductionSeule: 'réduction ≈ {red}/mois',
    horsInvalidite: 'pas de pension ce mois-là (hors invalidité)',
    regle:
      "Chaque mensualité se calcule sur vos revenus du 13ᵉ au 2ᵉ mois qui la précèdent ; au-delà du plafond, la CPAM réduit la pension de la moitié de l'excédent. Estimation : la notification de la CPAM fait foi.",
    independant:
      "Pension d'origine non salariée : la CPAM calcule vos mensualités sur d'autres revenus. Ce calcul ne s'applique pas à votre dossier.",
  },
  dash2: {
    plafondPerime:
      "Votre plafond date de {an}. Pensez à saisir votre plafond {anNow} dans l'onglet Profil — l'ancien sera rangé tout seul dans l'historique.",
    estimeBadge: 'estimé',
    plafondEstimation:
      'Votre plafond est une estimation. Confirmez-le avec votre CPAM, puis saisissez le montant exact dans Profil.',
    depassementRealise:
      "Plafond dépassé de {dep} sur la période. La CPAM peut réduire votre pension de la moitié de l'excédent : ≈ {red}/mois.",
    projRythme: { one: 'Au rythme de votre premier mois', other: 'Au rythme de vos {n} premiers mois' },
    projRythmeSaisis: { one: 'Au rythme de votre mois saisi', other: 'Au rythme de vos {n} mois saisis' },
    soitPctPlafond: 'soit {pct}% du plafond',
    margeRythme:
      'Vous comptez en moyenne {avg} par mois. Il vous reste {marge} de marge, soit environ {n} mois à ce rythme.',
    risqueDepassement: 'Risque de dépassement du plafond',
    projDepassement:
      "À ce rythme, dépassement projeté ≈ {dep}/an. En cas de dépassement, la CPAM réduit la pension de la moitié de l'excédent (≈ {red}/mois ici).",
  },
  jauge: {
    plafondNonSaisi: 'plafond non saisi',
    aria: 'Cadran du plafond : {pct} % utilisé{detail}. Statut : {statut}.{depassement}',
    ariaDetail: ' ({utilise} sur {plafond})',
    ariaDepassement: ' Dépassement de {montant}.',
    ariaSansValeur: 'Cadran du plafond : plafond non saisi.',
  },
  alerte: {
    depRisque: 'Risque de dépassement : à ce rythme, ≈ {x}/an au-dessus du plafond.',
    tropPercu: '{n} trop-perçu(s) à régulariser.',
    aucuneSaisie: 'Aucune saisie pour {mois} {an}.',
    smcNonSaisi: 'Plafond (SMC) non saisi : la jauge ne peut pas se calculer.',
  },
  lblp: {
    ok: 'Sur la bonne voie',
    vigilance: 'Vigilance',
    alerte: 'Alerte',
    depassement: 'Dépassement projeté',
  },
  tip: {
    smc: "Le salaire de comparaison (SMC) : votre pension d'invalidité + vos revenus professionnels ne doivent pas dépasser ce seuil.",
    periode:
      "Chaque sous-période est calculée avec son propre plafond, proraté à sa durée (plafond × nombre de mois ÷ 12). À noter : changer de catégorie d'invalidité ne change PAS votre plafond — seul le montant de votre pension change.",
    statut_ok: 'Conforme : le cumul reste sous 70 % du plafond. Rien à signaler.',
    statut_vigilance:
      'Vigilance : le cumul dépasse 70 % du plafond. À surveiller pour ne pas approcher la limite.',
    statut_alerte: 'Alerte : le cumul dépasse 90 % du plafond. Vous êtes très proche de la limite.',
    statut_depassement:
      "Dépassement : le cumul dépasse le plafond. La CPAM peut réduire la pension ou récupérer le trop-perçu. Le dépassement reste légal — l'app ne le bloque pas, elle vous alerte.",
  },
};
