// French texts of the frame: language, months, common words, tabs, bars, messages of the frame.
export const cadre = {
  langue: { nom: 'Français', code: 'fr' },
  mois: [
    'Janvier', 'Février', 'Mars', 'Avril', 'Mai', 'Juin',
    'Juillet', 'Août', 'Septembre', 'Octobre', 'Novembre', 'Décembre',
  ],
  // The regime names are French data (stored in case files); each table gives their translation.
  regimes: {
    'Vente (BIC)': 'Vente (BIC)',
    'Services (BIC)': 'Services (BIC)',
    'BNC (libéral)': 'BNC (libéral)',
    CIPAV: 'CIPAV',
    'Réel / autre': 'Réel / autre',
  },
  avertissement: {
    aide: "Traduction d'entraide, juste pour vous aider à communiquer. Non garantie.",
  },
  commun: {
    annuler: 'Annuler',
    fermer: 'Fermer',
    enregistrer: 'Enregistrer',
    non: 'Non',
    oui: 'Oui',
    precedent: 'Précédent',
    supprimer: 'Supprimer',
    bientotTitre: 'Bientôt disponible',
    erreurEcranTitre: "Cet écran n'a pas pu s'afficher.",
    erreurEcranTexte: "Vos données ne sont pas touchées : changez d'onglet ou revenez à vos dossiers.",
    bientotTexte:
      "Cet onglet arrive dans une prochaine version de {marque}. Vos données sont déjà enregistrées et l'attendront ici.",
  },
  communs: {
    affichage: 'Affichage',
  },
  montant: {
    illisible: 'Saisissez un nombre, par exemple 1 234,50.',
    negatif: 'Un montant ne peut pas être négatif.',
    tropGrandMois: 'Montant peu plausible : au-delà de {max} par mois. Vérifiez la saisie.',
    tropGrandAn: 'Plafond peu plausible : au-delà de {max} par an. Vérifiez la saisie.',
    lu: 'Montant lu : {montant}',
  },
  nav: {
    onglets: 'Onglets du dossier',
    dashboard: 'Tableau de bord',
    saisie: 'Saisie',
    synthese: 'Synthèse',
    net: 'Mon net',
    documents: 'Mes documents',
    calendrier: 'Calendrier',
    declaration: 'Préparer ma déclaration',
    profil: 'Profil',
    suivi: 'Suivi social',
    carte: 'Carte',
    ressources: 'Ressources',
  },
  bar: {
    retourDossiers: 'Retour à mes dossiers',
    annuler: '↶ Annuler',
    annulerTip: 'Annuler la dernière modification de ce dossier',
    retablir: '↷ Rétablir',
    retablirTip: 'Rétablir la modification annulée',
    mesDossiers: '← Mes dossiers',
    sauvegarde: 'Sauvegardé',
    sauveInstant: "Enregistré à l'instant",
    sauveAjour: 'À jour — enregistré',
    nonSauve: '⚠ Non enregistré',
    nonSauveTip:
      "La dernière modification n'a pas pu être enregistrée : l'espace de stockage de l'application est plein ou inaccessible. Enregistrez une copie de ce dossier dans un fichier pour ne rien perdre.",
    fichier: 'Fichier',
    fichierTip: 'Enregistrer une copie de ce dossier dans un fichier (dossier complet ou données seules)',
    demo: 'DÉMO',
  },
  entete: {
    demoBadge: 'DÉMO',
    pensionSal: 'pension salariée',
    pensionIndep: 'pension indépendante',
    plafondVieuxTip: 'Votre plafond date de {an} — pensez à le mettre à jour pour {now} (onglet Profil)',
    fichierTipDemo: "Un profil de démonstration ne s'enregistre pas dans un fichier.",
    resetDemo: '↺ Réinitialiser la démo',
    resetDemoTip: "Remettre cette démo dans son état d'origine",
  },
  footer: {
    tagline: 'un outil pensé par et pour les personnes en invalidité',
    mentions: 'Mentions & conditions',
  },
  app: {
    homonymeTitre: 'Une personne du même nom existe déjà',
    homonymeCreaMsg:
      "Un dossier « {libelle} » porte déjà le même prénom et le même nom (et rien ne les distingue : date de naissance ou n° de sécurité sociale absents ou identiques).\n\nS'agit-il d'une autre personne ?",
    homonymeCreaOk: 'Créer quand même (autre personne)',
    homonymeCreaNon: 'Ouvrir le dossier existant',
    homonymeMsg:
      "Le fichier que vous chargez porte le même prénom et le même nom que le dossier « {libelle} » déjà présent (et rien ne les distingue : date de naissance ou n° de sécurité sociale absents ou identiques).\n\nEst-ce la MÊME personne ?",
    homonymeOk: "Oui, c'est la même — mettre à jour son dossier",
    homonymeNon: "Non, c'est une autre personne — créer un dossier séparé",
    rechargeRegressionMsg:
      'Le fichier que vous chargez est PLUS ANCIEN ou MOINS COMPLET que le dossier déjà présent dans l\'application. Le charger remplacerait des informations plus récentes.\n\nVoulez-vous vraiment le charger ?',
    rechargeRegressionTitre: 'Ce fichier est plus ancien',
    rechargeRegressionOk: 'Charger quand même',
    portefeuilleRegressionMsg:
      '{n} dossier(s) de ce portefeuille sont PLUS ANCIENS ou MOINS COMPLETS que ceux déjà présents dans l\'application. Les importer remplacerait des informations plus récentes par des versions appauvries.\n\nVoulez-vous vraiment continuer ?',
    portefeuilleRegressionTitre: 'Attention : versions plus anciennes',
    portefeuilleRegressionOk: 'Importer quand même',
    portefeuilleRegressionNon: 'Annuler',
    importOk: 'Portefeuille importé — {ajoutes} nouveau(x), {remplaces} mis à jour',
    importIgnores: ", {ignores} ignoré(s) (version plus récente — mettez l'app à jour)",
    importIllisibles: {
      one: ', {n} ignoré (illisible : ce ne sont pas des dossiers {marque})',
      other: ', {n} ignorés (illisibles : ce ne sont pas des dossiers {marque})',
    },
    quitTitre: 'Quitter {marque}',
    quitConfigMsg:
      'Vos données sont bien enregistrées sur cet appareil.\n\nPour ne jamais les perdre (panne, vol, nouvel ordinateur), configurez un dossier de sauvegarde — idéalement dans votre cloud.',
    quitConfigOk: 'Configurer maintenant',
    quitConfigNon: 'Plus tard',
    quitEchecMsg:
      "Attention : la sauvegarde de {n} dossier(s) n'a pas pu être écrite ({liste}).\n\nCela arrive si le fichier est verrouillé par votre cloud en cours de synchronisation, ou si le disque est plein. Vos données restent sur cet appareil ; la sauvegarde sera réessayée à la prochaine fermeture. Vérifiez votre espace de stockage.",
    quitManquantsMsg:
      "Attention : {n} document(s) n'ont pas pu être inclus dans la sauvegarde car indisponibles sur cet appareil.\n\nCela arrive quand vos documents sont sur un cloud en mode « fichiers à la demande » et que vous êtes hors connexion : le fichier n'est pas encore téléchargé. Vos données de dossier sont bien sauvegardées ; laissez votre cloud terminer de synchroniser (ou rendez ces documents « toujours disponibles »), puis rouvrez et refermez l'application pour compléter la sauvegarde.",
    premierSauveTitre: 'Où sauvegarder vos dossiers ?',
    premierSauveMsg:
      "Pour ne jamais rien perdre, choisissez maintenant le dossier où {marque} enregistrera automatiquement vos dossiers — idéalement dans votre cloud (iCloud, OneDrive, Drive…) ou sur une clé. Vous pourrez le déplacer plus tard, l'application le retrouvera.",
    premierSauveOk: "Choisir l'emplacement",
    premierSauveNon: 'Plus tard',
  },
  civ: { m: 'Monsieur', mme: 'Madame', autre: 'Autre' },
  lbl: {
    ok: 'Conforme',
    vigilance: 'Vigilance',
    alerte: 'Alerte',
    depassement: 'Dépassement',
  },
  dash: {
    plafondNonSaisi: 'Plafond non saisi',
  },
  orgType: {
    prevoyance: 'Prévoyance',
    assistanteSociale: 'Assistante sociale',
  },
};
