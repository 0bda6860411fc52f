// French texts of the resources tab.
export const ress = {
  ress: {
    titreA: "L'invalidité",
    titreB: 'EN RÉPONSE',
    soustitre: 'La règle du cumul, les catégories, les montants de référence et les mots à connaître.',
    accRegle: 'Comprendre la règle du cumul',
    regleP1t: 'Le plafond.',
    regleP1:
      "Votre pension d'invalidité + vos revenus professionnels ne doivent pas dépasser un seuil : le salaire de comparaison (SMC).",
    regleP2t: 'Le seuil.',
    regleP2:
      "C'est le plus favorable entre votre salaire annuel moyen (SAMB) et le salaire de la dernière année avant l'invalidité, borné entre le SMIC annuel et 1,5 × PASS.",
    regleP3t: 'Ce que la CPAM prend en compte :',
    regleP3: 'salaire, activité indépendante (après abattement), IJ, chômage, maintien de salaire.',
    regleP4t: "Ce qu'elle ne prend pas en compte pour le plafond :",
    regleP4:
      "rente de prévoyance, revenus fonciers, capital, ainsi que l'ASI. Ces montants comptent dans votre net, pas dans le plafond CPAM.",
    regleP5t: 'Majoration +25 %.',
    regleP5:
      'Si la pension est attribuée au titre d\'une activité salariée, le revenu non salarié (après abattement) est compté à 125 %.',
    regleP6t: 'En cas de dépassement.',
    regleP6:
      "L'excédent est divisé par 12, puis la pension mensuelle est réduite de la moitié de ce montant — elle n'est pas supprimée.",
    accCat: "Les catégories d'invalidité",
    catD1: 'Peut travailler. Pension = 30 % du salaire moyen.',
    catD2: 'Cumul toléré. Pension = 50 %.',
    catD3: 'CAT 2 + majoration tierce personne (MTP).',
    catD4: 'Régime à part : plafond spécifique (4×PIPM ou 2,4×PITD). Non géré ici.',
    catNote:
      '→ Pour CAT 1, 2 et 3, le plafond et les règles de cumul sont identiques. Seul le montant de la pension change.',
    accReperes: 'Repères : PASS & SMIC par année',
    reperesIntro:
      'Le plafond de comparaison est borné par ces valeurs, qui changent chaque année. Le tableau donne celles que le programme connaît, de la plus récente à la plus ancienne.',
    thAnnee: 'Année',
    thPass: 'PASS annuel',
    thPass15: '1,5 × PASS',
    thSmicMois: 'SMIC mensuel brut',
    thSmicH: 'SMIC horaire',
    reperesSources:
      'Sources : valeurs publiées chaque année par la Sécurité sociale (PASS) et par décret (SMIC, base 35 heures).',
    accMaj: 'Garder mes montants à jour (tous les ans)',
    majP1t: 'En janvier :',
    majP1: 'le PASS et le SMIC changent. Votre plafond personnel (SMC) peut lui aussi être revalorisé par la CPAM.',
    majP2t: 'Dès que vous recevez un courrier de la CPAM :',
    majP2:
      "reportez le nouveau plafond et son année dans l'onglet Profil. L'ancien est rangé dans l'historique, qui sert au calcul sur 12 mois.",
    majP3: 'Chaque année, vérifiez :',
    majLi1: 'le montant de votre pension mensuelle ;',
    majLi2: 'votre plafond (SMC) et son année ;',
    majLi3: 'vos activités et leur régime, si vous êtes indépendant.',
    majP4t: 'Un doute sur un montant ?',
    majP4:
      "L'onglet Profil propose un courrier tout prêt pour demander vos montants à la CPAM.",
    majP5t: 'Une nouvelle version du programme ?',
    majP5:
      'Elle peut apporter les valeurs de référence de la nouvelle année. Le bouton « Vérifier les mises à jour » du Profil ouvre {domaine}, où elle est publiée.',
    accLexique: 'Lexique',
    lexD_smc: 'Salaire de comparaison : votre plafond de cumul personnalisé.',
    lexD_samb: 'Salaire annuel moyen : base de calcul du montant de la pension.',
    lexD_pass: 'Plafond annuel de la Sécurité sociale (change chaque année).',
    lexD_smic: 'Salaire minimum : plancher du plafond de comparaison.',
    lexD_asi:
      "Allocation Supplémentaire d'Invalidité : un complément (pas un revenu professionnel) qui porte les faibles pensions à un minimum d'environ 922 €/mois (personne seule). Elle compte dans votre net, pas dans le plafond CPAM.",
    lexD_aah: "Allocation aux Adultes Handicapés (MDPH + CAF), non cumulable avec l'ASI.",
    lexD_abattement: "Forfait retiré du chiffre d'affaires (71 % vente, 50 % services, 34 % BNC).",
    lexD_prevoyance: "Assurance privée : une rente n'est pas prise en compte ; les IJ le sont.",
    lexD_mtp: 'Majoration pour tierce personne (CAT 3).',
    lexD_glissant:
      'Fenêtre de contrôle réelle de la CPAM pour les salariés : cumul des 12 derniers mois, vérifié chaque trimestre.',
    lexD_bilan:
      "Cumul sur l'année civile (janvier → décembre), utile pour vérifier les versements de chaque organisme.",
    lexD_periode:
      'Chaque décision CPAM datée (catégorie + SMC + SAMB) : on la conserve pour tracer l\'historique.',
    lexD_sansinval:
      'Période sans pension (interruption, reprise) : aucun plafond de cumul ne s\'applique.',
    lexD_troppercu:
      'Pension versée en trop en cas de dépassement : la CPAM peut la récupérer, parfois sur plusieurs mois.',
  },
};
