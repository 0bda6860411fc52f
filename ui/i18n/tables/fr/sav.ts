// French texts of the backup and export messages, the backup panel, the file-load, versions and
// save-copy dialogs, and the protection notice.
export const sav = {
  sav: {
    alertEchecEnreg: "Échec de l'enregistrement du fichier.",
    notifCompletCharge: 'Dossier complet chargé — {n} document(s) restauré(s)',
    notifEchecs: { one: ' ({x} échec)', other: ' ({x} échecs)' },
    notifManquants:
      "⚠ {n} document(s) n'ont pas pu être inclus (indisponibles sur cet appareil — cloud « fichiers à la demande » hors connexion). Laissez votre cloud terminer de synchroniser, puis relancez la sauvegarde.",
    notifVolumineux:
      "⚠ La sauvegarde de {liste} dépasse 200 Mo : elle est bien créée, mais ne pourra pas être rechargée dans l'application. Réduisez le volume de documents de cette personne.",
    notifMaj: 'Sauvegarde à jour — {n} dossier(s) enregistré(s)',
    notifChoisir: "Choisissez d'abord un dossier de sauvegarde.",
    notifIndispo: 'Sauvegarde indisponible.',
    titre: '💾 Sauvegarde de votre dossier (fichier)',
    demoNote:
      'Ceci est un profil de démonstration : il ne peut pas être enregistré. La sauvegarde et le chargement de fichier concernent vos vrais dossiers (créés via « Nouveau dossier »).',
    mesDonnees: 'Mes données',
    intro:
      'Vos données restent sur votre appareil. Pour ne jamais les perdre, gardez-en une copie dans un fichier : enregistrez-le, et rechargez-le en cas de besoin (nouveau téléphone, navigateur réinitialisé…).',
    restaurerNote: '« Restaurer la version précédente » = annuler le dernier remplacement de fichier.',
    btnEnregistrer: '💾 Enregistrer mon dossier',
    btnCharger: '📂 Charger un dossier',
    btnChargerComplet: '📂 Charger un dossier complet',
    formats:
      '« Enregistrer mon dossier » vous propose deux formats : le dossier complet (.zip — vos données et vos documents, recommandé) ou les données seules (.json, plus léger).',
    remplaceT: 'Vous avez remplacé ce dossier.',
    remplaceAvant: "Version d'avant :",
    btnRestaurer: '↩ Restaurer la version précédente',
    copieNote:
      "Ce fichier contient uniquement vos données (pas le logiciel). C'est votre copie de secours : conservez-la en lieu sûr, pour la recharger en cas de besoin (nouvel ordinateur, réinstallation…).",
    autoTitre: '☁ Sauvegarde automatique (recommandé)',
    autoIntro:
      "Choisissez un dossier une seule fois — idéalement dans votre cloud (OneDrive, Drive…). {marque} y gardera l'historique daté de vos dossiers (données et documents). Chaque sauvegarde crée une version horodatée : une version récente ne peut jamais écraser une version plus complète. Les anciennes versions sont élaguées automatiquement (on garde les récentes + une par jour) pour ne pas saturer votre cloud.",
    autoMaj: '⟳ Mettre à jour ma sauvegarde',
    autoEnreg: '… enregistrement',
    autoChanger: 'Changer de dossier',
    autoStop: 'Ne plus utiliser',
    autoChoisir: 'Choisir mon dossier de sauvegarde',
    autoNote:
      "{marque} n'efface jamais une copie : un dossier que vous retirez de l'application garde sa sauvegarde. Le ménage reste entre vos mains.",
    saisie: 'saisie',
    aucuneSaisie: 'aucune saisie',
    saisies: 'saisies',
    document: 'document',
    documents: 'documents',
    modifieLe: 'modifié le {date}',
    regressionT: 'Le fichier est plus ancien ou moins complet.',
    regressionP:
      'Le mettre à jour ferait PERDRE des informations récentes (saisies ou documents) présentes dans le dossier actuel. Par sécurité, « Garder les deux » est recommandé.',
    regressionDates: 'Dossier actuel modifié le {actuel} · fichier modifié le {fichier}.',
    dateInconnue: 'date inconnue',
    ouvertTitre: 'Ce fichier est une version de ce dossier.',
    ouvertP: 'Le mettre à jour avec le contenu du fichier ? Vous pourrez revenir à la version précédente.',
    colActuel: 'ACTUELLEMENT',
    colFichier: 'LE FICHIER',
    btnMajCe: 'Mettre à jour ce dossier',
    garderDeux: 'Garder les deux',
    garderDeuxSous: "Le fichier est ajouté à côté. Rien n'est effacé.",
    majQuandMeme: 'Mettre à jour quand même',
    majQuandMemeSous: '⚠ Les informations plus récentes du dossier actuel seront perdues.',
    ouiMajAncienne: '⚠ Oui, remplacer par cette version plus ancienne',
    autreTitre: 'Ce fichier est une version de votre dossier « {libelle} ».',
    autreP:
      "Ce n'est pas le dossier ouvert. On peut l'ouvrir et le mettre à jour — vous pourrez revenir à la version précédente.",
    colVotre: 'VOTRE DOSSIER',
    btnOuvrirMaj: 'Ouvrir « {libelle} » et le mettre à jour',
    nouveauTitre: 'Vous chargez un fichier. Que faire ?',
    nouveauP: 'Vos données actuelles et le fichier ne sont pas identiques. À vous de choisir.',
    colVosDonnees: 'VOS DONNÉES ACTUELLES',
    remplacer: 'Remplacer mes données par le fichier',
    remplacerSous: '⚠ Vos données actuelles seront effacées.',
    effacerTitre: 'Effacer vos données actuelles ?',
    effacerP: 'Effacer vos données actuelles et les remplacer par le fichier ?',
    effacerPBold: 'Cette action ne peut pas être annulée.',
    ouiRemplacer: 'Oui, remplacer',
    sansNom: 'sans nom',
    ceDossier: 'ce dossier',
    noticeTitre: '🛡 Comment vos données sont protégées — et ce qui dépend de vous',
    noticeIntro:
      "{marque} garde tout sur votre appareil : vos données ne sont jamais envoyées ailleurs, et l'éditeur n'y a aucun accès. Chaque sauvegarde est une photo datée de votre dossier : la suivante ne l'écrase jamais. Voici ce que le logiciel fait tout seul — et ce qu'il ne peut pas faire à votre place.",
    noticeEt_saisie: 'Vos saisies',
    noticeEt_appareil: 'Cet appareil',
    noticeEt_coffre: 'Dossier de sauvegarde',
    noticeEt_echange: 'Échange par fichier',
    noticeSurvol: 'Survolez (ou touchez) chaque étape du circuit pour voir comment elle vous protège.',
    noticeEtP_saisie:
      "Tout ce que vous saisissez est enregistré sur cet appareil, au fil de la frappe. Une photo « version d'avant » et jusqu'à 12 versions récentes par dossier permettent de revenir en arrière depuis l'onglet Sauvegarde.",
    noticeEtP_appareil:
      "Dans l'application installée, une copie de secours de vos dossiers est mise à jour à chaque enregistrement. Si vous réinstallez le logiciel sur le même ordinateur, vos dossiers reviennent automatiquement. Elle ne protège pas contre la panne ou la perte de l'appareil.",
    noticeEtP_coffre:
      "Si vous avez choisi un dossier de sauvegarde (idéalement cloud ou clé USB) : à la fermeture du logiciel et sur demande, une sauvegarde datée y est créée pour chaque personne — un nouveau fichier à chaque fois, les précédentes restent en place. Le logiciel garde les 30 plus récentes par personne, plus une par jour d'utilisation pendant 120 jours.",
    noticeEtP_echange:
      "Pour changer d'appareil ou travailler avec une assistante sociale, transportez le « dossier complet » (.zip : données + documents). Au chargement, le logiciel compare les versions et vous avertit avant d'écraser un travail plus récent ou plus complet.",
    noticeAutoT: 'Ce que le logiciel fait tout seul (application installée)',
    noticeAuto1:
      'Il garde une copie de secours de vos dossiers sur cet appareil, mise à jour à chaque enregistrement, suppression ou import. Après une réinstallation sur le même ordinateur, vos dossiers reviennent automatiquement.',
    noticeAuto2:
      "À la fermeture du logiciel (et via « Mettre à jour ma sauvegarde »), il écrit une sauvegarde datée dans votre dossier de sauvegarde : données et documents joints, un nouveau fichier à chaque fois. Si l'écriture échoue (dossier déplacé, disque plein…), il vous prévient et réessaie à la fermeture suivante — sans jamais bloquer la fermeture.",
    noticeAuto3:
      "Il fait le ménage des anciennes sauvegardes, personne par personne : les 30 plus récentes sont toujours gardées, plus une par jour d'utilisation pendant 120 jours. La plus récente n'est jamais supprimée, et les fichiers des autres personnes ne sont jamais touchés.",
    noticeAuto4:
      "Au chargement d'un fichier plus ancien ou moins complet que votre dossier, il vous avertit avant tout remplacement ; dans l'onglet Sauvegarde, il propose de garder les deux, et le remplacement exige une confirmation supplémentaire.",
    noticeAuto5:
      "Les documents que vous importez sont des copies, rangées dans un dossier propre à chaque personne, à l'emplacement de vos documents. Vos fichiers d'origine ne sont jamais déplacés ni modifiés.",
    noticeRespT: 'Ce qui dépend de vous',
    noticeResp1:
      "Le geste indispensable : placez votre dossier de sauvegarde sur un espace cloud (OneDrive, Drive, iCloud…) ou une clé USB. Sans cela, si l'appareil est perdu, volé ou en panne, vos sauvegardes disparaissent avec lui.",
    noticeResp2:
      "L'éditeur n'a aucune copie de vos données — c'est une protection de votre vie privée. Cela veut aussi dire qu'en cas de perte, personne ne pourra vous les renvoyer : d'où l'importance de la copie hors de l'appareil.",
    noticeResp3:
      "La sauvegarde automatique se fait à la fermeture du logiciel : fermez-le normalement (pas d'arrêt forcé de l'ordinateur), et laissez votre cloud finir de synchroniser. Si votre cloud garde les fichiers « à la demande », gardez vos documents disponibles hors connexion pour qu'ils partent bien dans les sauvegardes.",
    noticeResp4:
      "Retirer un dossier de l'application ne supprime ni ses sauvegardes datées déjà créées, ni ses documents rangés sur le disque — c'est voulu : tout reste récupérable. Pour tout effacer d'une personne, supprimez aussi ces fichiers (dossier de sauvegarde et dossier de documents).",
    noticeResp5:
      "Le fichier « portefeuille » (export groupé de l'accueil) contient les données mais pas les documents : pour emporter les pièces d'une personne, utilisez son « dossier complet » (.zip). Gardez un volume raisonnable de pièces par personne : au-delà de 200 Mo, le dossier complet ne peut plus être rechargé dans l'application.",
    noticeResp6:
      "Dans un profil de démonstration, rien n'est jamais enregistré. Et en version navigateur (sans installation), il n'y a ni copie de secours ni sauvegarde automatique : vos données ne vivent que dans le navigateur — exportez-les régulièrement.",
    noticePied:
      "Cette notice décrit ce que fait réellement cette version du logiciel, limites comprises. Le détail contractuel figure dans « Mentions & conditions », en bas de l'application.",
  },
  vers: {
    titre: 'Récupérer une version antérieure',
    ouvrirDabord: "Ouvrez d'abord un dossier pour accéder à ses versions précédentes.",
    intro:
      "Sauvegardes automatiques de votre dossier, prises au fil de vos modifications et conservées sur cet ordinateur. C'est un filet de secours : elles ne remplacent jamais votre fichier exporté.",
    restauPrefix: 'Version du',
    restauSuffix: 'restaurée. Vous pouvez revenir en arrière.',
    annulerRestau: '↩ Annuler la restauration',
    restaurer: 'Restaurer',
    restaurerQ: 'Restaurer la version du {date} ?',
    remplaceAvert:
      "Le contenu actuel sera remplacé par cette version. C'est réversible : un bouton « Annuler la restauration » apparaîtra juste après.",
    confirmer: 'Confirmer la restauration',
    aucune:
      "Aucune version pour l'instant. Elles apparaîtront ici automatiquement au fur et à mesure que vous remplissez votre dossier.",
  },
  sauveModal: {
    titre: 'Enregistrer une copie de ce dossier',
    sous: 'Vos données restent sur votre appareil. Cette copie vous permet de les retrouver (nouvel ordinateur, transfert à une assistante sociale…). Rangez-la en lieu sûr — idéalement dans votre cloud (Drive, OneDrive…).',
    completTitre: 'Dossier complet (recommandé)',
    completSous: 'Vos données ET vos documents (fiches de paie…) dans un seul fichier .zip.',
    donneesTitre: 'Données seules (.json)',
    donneesSous: 'Fichier léger et lisible — sans les documents.',
    reuse1: 'Pour réutiliser cette copie : onglet',
    reuseProfil: 'Profil',
    reuseCharger: 'Charger un dossier',
    reuse2: ", ou directement depuis l'écran",
    reuseMesDossiers: 'Mes dossiers',
    reuse3: ". L'application ne va pas la chercher seule :",
    reuseVous: "c'est vous qui l'indiquez",
  },
};
