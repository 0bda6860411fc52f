// French texts of files and folders: reading, exporting and backing up case files, the archive
// reader's errors, and the vault's error boxes.
export const fichiers = {
  sav: {
    errLire: 'Impossible de lire le fichier.',
    errIllisible: "Fichier illisible : ce n'est pas un dossier {marque}.",
    errCompletIllisible: "Fichier illisible : ce n'est pas un dossier complet {marque}.",
    errFutur:
      "Ce fichier a été créé avec une version plus récente de l'application {marque}. Mettez à jour l'application pour l'ouvrir.\n\nAucune donnée n'a été modifiée.",
    errInvalide: "Fichier invalide : ce n'est pas un dossier {marque}.",
  },
  fichiers: {
    importImpossible: 'Import impossible.',
    baseRepli:
      "Les dossiers n'ont pas pu être placés dans le fichier d'enregistrement de l'application ({raison}). Ils restent pour cette fois dans l'espace de la fenêtre, dont la place est limitée.",
    baseIndisponible:
      "Les dossiers enregistrés n'ont pas pu être ouverts ({raison}). Rien n'a été modifié : fermez le programme qui les utilise peut-être, puis relancez {marque}. Les changements faits d'ici là ne seront pas enregistrés.",
    exportVide: 'Fichier vide.',
    exportTropGros: 'Fichier trop volumineux (plus de 200 Mo).',
    exportPasUnExport: "Ce fichier n'est pas un dossier complet {marque}.",
    exportManifeste: 'Manifeste illisible.',
    exportAucunDossier: 'Aucun dossier dans ce fichier.',
    archiveFin: 'Archive illisible (fin introuvable).',
    archiveAnnuaire: 'Annuaire corrompu.',
    archiveEnTete: 'En-tête local corrompu.',
    archiveCompresse: 'Document compressé non géré (attendu : STORE).',
    portefeuilleIllisible: 'Fichier vide ou illisible.',
    portefeuillePasUnFichier: "Ce fichier n'est pas un fichier {marque}.",
    portefeuillePasJson: "Fichier illisible : ce n'est pas un portefeuille {marque}.",
    filtrePortefeuille: 'Portefeuille {marque}',
    filtreComplet: 'Dossier complet {marque}',
    filtreDossier: 'Dossier {marque}',
    bacVide: 'Aucun dossier à exporter : votre bac est vide.',
    portefeuilleEnregistre: 'Portefeuille enregistré — {n} dossier(s).',
    echecPortefeuille: "Échec de l'enregistrement du portefeuille.",
    completEnregistre: '✓ Dossier complet enregistré',
    completDocuments: ' — {n} document(s)',
    completIntrouvables: { one: ' ({m} introuvable)', other: ' ({m} introuvables)' },
    echecEnregistrement: "Échec de l'enregistrement.",
    donneesEnregistrees: '✓ Données enregistrées (.json)',
    exportIndisponible: 'Export indisponible.',
    aucunAExporter: 'Aucun dossier à exporter.',
    ouExporterTout: 'Où exporter tous les dossiers complets ?',
    exportTermine: 'Export terminé — {n} dossier(s) complet(s) enregistré(s)',
    exportEchecs: { one: ' ({k} échec)', other: ' ({k} échecs)' },
    ecartees: { one: '{n} saisie impossible mise de côté (', other: '{n} saisies impossibles mises de côté (' },
    ecarteesFin: {
      one: ') : conservée dans le dossier, ni comptée ni affichée.',
      other: ') : conservées dans le dossier, ni comptées ni affichées.',
    },
    motifAnnee: 'année impossible',
    motifMois: 'mois inexistant',
    motifMontant: 'montant négatif ou invraisemblable',
    finPhrase: '.',
    sauvegardeIntrouvable:
      "Le dossier de sauvegarde est introuvable — il a peut-être été déplacé ou renommé.\n\nAncien emplacement :\n{chemin}\n\nChoisissez son nouvel emplacement à l'écran suivant.",
    choisirSauvegarde: 'Choisir mon dossier de sauvegarde',
    sansNom: 'sans nom',
    fusionRefusee:
      "⚠ {n} dossier(s) n'ont pas pu être enregistrés sur cet appareil ({liste}) : l'espace de stockage est plein ou indisponible. Ils restent affichés ; libérez de la place, puis importez à nouveau le portefeuille.",
    avantImageRefusee:
      "⚠ La version d'avant de ce dossier n'a pas pu être gardée (espace de stockage plein ou indisponible) : ce remplacement ne pourra pas être défait par « Restaurer la version précédente ».",
  },
  liens: {
    echec: "Impossible d'ouvrir le lien :\n{url}\n\n{erreur}",
  },
  coffre: {
    echecImport: "Impossible d'enregistrer le document :",
    echecOuvrirDocument: "Impossible d'ouvrir le document.",
    echecOuvrirCoffre: "Impossible d'ouvrir le dossier des documents.",
    echecCorbeille: "Impossible d'envoyer le fichier à la corbeille.",
    echecFichierComplet: "Échec de l'enregistrement du fichier complet.",
    echecSelecteur: "Impossible d'ouvrir le sélecteur de dossier.",
  },
};
