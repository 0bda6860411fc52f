// French texts of the backup and export messages shown by the persistence layer.
export const sav = {
  sav: {
    alertEchecEnreg: "Échec de l'enregistrement du fichier.",
    notifCompletCharge: 'Dossier complet chargé — {n} document(s) restauré(s)',
    notifEchecs: ' ({x} échec[s])',
    notifManquants:
      "⚠ {n} document(s) n'ont pas pu être inclus (indisponibles sur cet appareil — cloud « fichiers à la demande » hors connexion). Laissez votre cloud terminer de synchroniser, puis relancez la sauvegarde.",
    notifVolumineux:
      "⚠ La sauvegarde de {liste} dépasse 200 Mo : elle est bien créée, mais ne pourra pas être rechargée dans l'application. Réduisez le volume de documents de cette personne.",
  },
};
