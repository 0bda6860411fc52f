// French titles and filter names of the desktop shell's file dialogs: what each one asks.
export const choixfichiers = {
  fichiers: {
    titreImporter: 'Importer des dossiers',
    titreCharger: 'Charger un dossier',
    titreChargerComplet: 'Charger un dossier complet',
    titreExporter: 'Exporter les dossiers',
    titreEnregistrerDossier: 'Enregistrer les données du dossier',
    titreEnregistrerComplet: 'Enregistrer le dossier complet',
    titreLogo: "Choisir le logo de l'organisme",
    filtreDossiers: 'Dossiers {marque} (portefeuille ou dossier)',
    filtreDossierOuComplet: 'Dossier {marque} ou dossier complet',
    filtreImages: 'Images',
  },
};
