// French texts of the start-up warning, the legal notice and the about box.
export const legal = {
  legal: {
    avAria: 'Avertissement important',
    avantCommencer: 'Avant de commencer',
    disclaimer:
      'Traduction non officielle, fournie pour la compréhension. Seule la version française fait foi juridiquement. En cas de doute, référez-vous au texte français ou à une personne qui maîtrise le français.',
    av1:
      "{marque} vous aide à suivre le cumul de votre pension d'invalidité avec vos autres revenus, mois par mois, et à préparer vos démarches. C'est un outil pédagogique : il ne remplace ni la CPAM, ni un conseiller, ni une décision officielle.",
    av2:
      "Les calculs reposent sur les montants que vous saisissez et sur les règles générales du cumul. Seules les décisions de votre caisse font foi : en cas de doute, vérifiez auprès d'elle ou d'une assistante sociale.",
    av3:
      "Vos dossiers restent sur cet appareil. {marque} ne les envoie nulle part et l'éditeur n'y a aucun accès : gardez-en une copie de sauvegarde.",
    av4: "En continuant, vous acceptez les conditions générales d'utilisation et de vente, consultables sur",
    avAccepter: "J'ai lu et j'accepte les CGU/CGV",
    mcTitre: 'Mentions & conditions',
    versionEnCours: 'Version en cours : {marque} {v}',
    pedagogiqueT: 'Outil pédagogique.',
    pedagogique:
      "{marque} aide à comprendre et à suivre la règle du cumul entre la pension d'invalidité et les autres revenus. Ses résultats sont des estimations faites à partir de vos propres saisies ; ils ne constituent ni un conseil juridique, ni une décision de votre caisse.",
    regimeT: 'Régime applicable.',
    regime:
      "Les règles appliquées sont celles du régime général de la Sécurité sociale pour les pensions d'invalidité (catégories 1 à 3). Les régimes particuliers ne sont pas couverts ; les montants de référence (PASS, SMIC) sont ceux publiés chaque année.",
    donneesT: 'Vos données.',
    donnees:
      "Tout reste sur votre appareil : dossiers, documents et sauvegardes sont enregistrés localement, dans les dossiers que vous choisissez. Aucune donnée n'est transmise à l'éditeur ni à un tiers. Vous en êtes seul responsable : pensez à en garder une copie.",
    editeurT: 'Éditeur.',
    editeurNonRenseigne: 'identité non renseignée dans cette version',
    piT: 'Propriété intellectuelle.',
    pi: 'Le concept et le nom {marque} sont protégés',
    piDepot: ' ({depot})',
    piInterdit: '. Toute reproduction sans autorisation est interdite.',
    lienComplet: 'Mentions légales, CGU/CGV et confidentialité complètes :',
    fermer: 'Fermer',
  },
  apropos: {
    titre: 'ℹ️ À propos',
    modaleTitre: 'ℹ️ À propos — {marque}',
    versionInstallee: 'Version installée :',
    modaleP:
      'Les nouvelles versions sont publiées sur {domaine}. Le programme ne vérifie rien de lui-même : comparez le numéro ci-dessus avec celui du site.',
    verifierMaj: 'Vérifier les mises à jour',
    boutonNote:
      'Le bouton ouvre {domaine}, où la dernière version est publiée — comparez avec votre numéro ci-dessus.',
    fermer: 'Fermer',
  },
};
