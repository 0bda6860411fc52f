// French texts written once for every language: the printouts (always printed in French), the
// entry's confirmation toast, the opening's base line and the language switcher's own labels.
export const fixes = {
  impr: {
    piedPrepare: 'Document préparé pour faciliter vos démarches. · {domaine}',
    piedPresenter: 'À présenter à vos interlocuteurs : santé, social, emploi…',
    piedAccompagnez: 'Vous accompagnez des personnes en invalidité, ou votre entreprise en emploie ?',
    piedParlez: "Parlez de l'outil {marque} à votre service RH et à votre Mission Handicap — offres sur {domaine}.",
    declLigne: 'Brouillon de préparation pour votre déclaration de ressources',
    declTitre: 'Déclaration de ressources — {marque}',
    bilanLigne: "{nom} — Bilan de l'année {annee}",
    bilanTitre: 'Bilan annuel — {marque}',
    echecEtape: "[PDF] Échec à l'étape : ",
    etapeAbsente: "bilan introuvable à l'écran (element-absent)",
    etapeCapture: 'capture du bilan ou création du PDF',
    etapeDocument: 'capture du document ou création du PDF',
    etapeEcriture: 'écriture du fichier (ecrireFichier a renvoyé faux)',
    etapeEnregistrement: 'enregistrement (dialogue ou écriture)',
    etapeTelechargement: 'téléchargement navigateur',
  },
  toastSaisie: {
    modifie: '✓ Paiement modifié',
    compte: '✓ {label} : {montant} pris en compte par la CPAM',
    pasCompte: 'ℹ {label} : perçu mais NON pris en compte par la CPAM (net en poche seulement)',
  },
  ouv: {
    base: "Votre pension d'invalidité, enfin sous contrôle.",
  },
  selLangue: {
    choisir: 'Choisir la langue de travail',
    francais: 'Français',
    basculer: 'Basculer la langue',
  },
  liste: {
    ref: ' · réf. {ref}',
  },
};
