// Texts of the persistence layer. Most are fixed French texts; those with a key come
// from the translation tables, which the frame plugs in with `configurerTextes`
// (until then the French reference text is used). `{marque}` is the brand name.

export type Traduire = (cle: string, valeurs?: Record<string, string | number>) => string;

let marque = 'Kermela';
let traduireExterne: Traduire | null = null;

export function configurerTextes(o: { marque?: string; traduire?: Traduire | null }): void {
  if (o.marque !== undefined) marque = o.marque;
  if (o.traduire !== undefined) traduireExterne = o.traduire;
}

export function nomMarque(): string {
  return marque;
}

/** Fills `{nom}` placeholders; `{marque}` is always filled. */
export function remplir(modele: string, valeurs: Record<string, string | number> = {}): string {
  return modele.replace(/\{(\w+)\}/g, (tout, nom: string) =>
    nom === 'marque' ? marque : nom in valeurs ? String(valeurs[nom]) : tout,
  );
}

/** French reference texts of the translated messages this layer shows. */
export const TEXTES_FR: Record<string, string> = {
  'sav.notifManquants':
    "⚠ {n} document(s) n'ont pas pu être inclus (indisponibles sur cet appareil — cloud « fichiers à la demande » hors connexion). Laissez votre cloud terminer de synchroniser, puis relancez la sauvegarde.",
  'sav.notifVolumineux':
    '⚠ La sauvegarde de {liste} dépasse 200 Mo : elle est bien créée, mais ne pourra pas être rechargée dans l\'application. Réduisez le volume de documents de cette personne.',
  'sav.alertEchecEnreg': "Échec de l'enregistrement du fichier.",
  'sav.notifCompletCharge': 'Dossier complet chargé — {n} document(s) restauré(s)',
  'sav.notifEchecs': ' ({x} échec[s])',
  'app.quitTitre': 'Quitter {marque}',
  'app.quitConfigMsg':
    'Vos données sont bien enregistrées sur cet appareil.\n\nPour ne jamais les perdre (panne, vol, nouvel ordinateur), configurez un dossier de sauvegarde — idéalement dans votre cloud.',
  'app.quitConfigOk': 'Configurer maintenant',
  'app.quitConfigNon': 'Plus tard',
  'app.quitEchecMsg':
    "Attention : la sauvegarde de {n} dossier(s) n'a pas pu être écrite ({liste}).\n\nCela arrive si le fichier est verrouillé par votre cloud en cours de synchronisation, ou si le disque est plein. Vos données restent sur cet appareil ; la sauvegarde sera réessayée à la prochaine fermeture. Vérifiez votre espace de stockage.",
  'app.quitManquantsMsg':
    "Attention : {n} document(s) n'ont pas pu être inclus dans la sauvegarde car indisponibles sur cet appareil.\n\nCela arrive quand vos documents sont sur un cloud en mode « fichiers à la demande » et que vous êtes hors connexion : le fichier n'est pas encore téléchargé. Vos données de dossier sont bien sauvegardées ; laissez votre cloud terminer de synchroniser (ou rendez ces documents « toujours disponibles »), puis rouvrez et refermez l'application pour compléter la sauvegarde.",
  'app.premierSauveTitre': 'Où sauvegarder vos dossiers ?',
  'app.premierSauveMsg':
    'Pour ne jamais rien perdre, choisissez maintenant le dossier où {marque} enregistrera automatiquement vos dossiers — idéalement dans votre cloud (iCloud, OneDrive, Drive…) ou sur une clé. Vous pourrez le déplacer plus tard, l\'application le retrouvera.',
  'app.premierSauveOk': "Choisir l'emplacement",
  'app.premierSauveNon': 'Plus tard',
  'app.rechargeRegressionMsg':
    'Le fichier que vous chargez est PLUS ANCIEN ou MOINS COMPLET que le dossier déjà présent dans l\'application. Le charger remplacerait des informations plus récentes.\n\nVoulez-vous vraiment le charger ?',
  'app.rechargeRegressionTitre': 'Ce fichier est plus ancien',
  'app.rechargeRegressionOk': 'Charger quand même',
  'commun.annuler': 'Annuler',
  'app.homonymeMsg':
    'Le fichier que vous chargez porte le même prénom et le même nom que le dossier « {libelle} » déjà présent (et rien ne les distingue : date de naissance ou n° de sécurité sociale absents ou identiques).\n\nEst-ce la MÊME personne ?',
  'app.homonymeTitre': 'Une personne du même nom existe déjà',
  'app.homonymeOk': "Oui, c'est la même — mettre à jour son dossier",
  'app.homonymeNon': "Non, c'est une autre personne — créer un dossier séparé",
  'app.portefeuilleRegressionMsg':
    '{n} dossier(s) de ce portefeuille sont PLUS ANCIENS ou MOINS COMPLETS que ceux déjà présents dans l\'application. Les importer remplacerait des informations plus récentes par des versions appauvries.\n\nVoulez-vous vraiment continuer ?',
  'app.portefeuilleRegressionTitre': 'Attention : versions plus anciennes',
  'app.portefeuilleRegressionOk': 'Importer quand même',
  'app.portefeuilleRegressionNon': 'Annuler',
  'app.importOk': 'Portefeuille importé — {ajoutes} nouveau(x), {remplaces} mis à jour',
  'app.importIgnores': ', {ignores} ignoré(s) (version plus récente — mettez l\'app à jour)',
};

/** A translated message: the plugged-in translation, else the French reference. */
export function t(cle: string, valeurs: Record<string, string | number> = {}): string {
  if (traduireExterne) {
    try {
      const r = traduireExterne(cle, { ...valeurs, marque });
      if (typeof r === 'string' && r !== cle) return r;
    } catch {
      /* fall back to French */
    }
  }
  return remplir(TEXTES_FR[cle] ?? cle, valeurs);
}

/** "[s]" in a message marks a plural ending: kept when the count is above 1. */
export function accorder(texte: string, n: number): string {
  return texte.replace(/\[s\]/g, n > 1 ? 's' : '');
}
