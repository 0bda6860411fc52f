// Public face of the case-file model: records, catalogue, value formats,
// cumulation engine and demonstration case files. Plain TypeScript, no DOM.
export type * from './types';

export {
  SOURCES, SOURCES_PAR_CLE, SOURCE_AUTRE, LABEL_AUTRE, ICONE_AUTRE, REGIMES, ABATTEMENTS, REGIME_PAR_DEFAUT,
  pourcentageAbattement, CATEGORIES_DEPENSES, PASS_SMIC, RSA_PAR_ANNEE, ANNEES_PROPOSEES,
  PALETTE_ACTIVITES, CATEGORIES, SANS_INVALIDITE, COULEURS_CATEGORIES, TAUX_CATEGORIE, MOIS_FR,
  MOIS_FR_MINUSCULES, STATUTS, LIBELLES_STATUT, LIBELLES_STATUT_PROJETE, EXPLICATIONS_STATUT, COULEURS_STATUT,
  COULEUR_STATUT_PAR_DEFAUT, TYPES_ORGANISMES, SITE_IMPOTS, DOMAINE_EXEMPLE, PARTAGE_PAR_DEFAUT,
} from './catalogue';
export type { SourceRevenu, BaseMontant, Regime, CategorieDepense, ReferenceAnnuelle } from './catalogue';

export {
  ESPACE_GROUPE, parseNombre, nombreOuZero, arrondi, formatNombreFr, texteNombreFr, formatArgent,
  brutEcriture, netEcriture, recuEcriture, espacesReduits, formeNom, formePrenoms, formeNomPropre, formeNss,
  formeTelephone, telephoneValide, lienTelephone, emailValide, dateValide, texteDateLocale, dateLocaleDeTexte, prenomEtNom,
  nomAffiche, rsaDeAnnee, MONTANT_MENSUEL_MAX, PLAFOND_ANNUEL_MAX, defautMontant, filtreMontantPositif,
} from './formats';
export type { DefautMontant } from './formats';

export {
  nouvelIdDossier, nouvelIdDocument, nouvelIdEcriture, nouvelIdTropPercu, nouvelIdNote, nouvelIdRdv, nouvelIdPeriode,
} from './ids';

export {
  SCHEMA, profilParDefaut, organismesParDefaut, partageParDefaut, reglagesParDefaut, depensesVides,
  normaliser, normaliserImporte, remplacerContenu, verifierAcceptation, libelleParDefaut, assurerIdentite,
  majProfil, majJournal, majReglages, majDepenses, majCoffre, renommer, budgetDuMois, creerDossier,
} from './dossier';

export {
  resume, verdictRecence, compterRichesse, plusPauvreQue, nomPourComparaison, chercherHomonyme, memeDossier, trouverParId,
} from './comparaison';

export { indexMois, indexTexteMois, moisDeIndex, texteMoisDeIndex } from './calendrier';

export {
  statutDe, couleurStatut, sourceComptee, evaluerEcriture, evaluerAnnee, etatCourant, evaluerGlissant, moisNet,
  pensionAttendue, referenceAnnuelle, estimerPlafond, estimerPension, plafondsParPeriode, periodeEnVigueur,
  horsInvalidite, categorieDuMois, mensualitesAVenir, pensionDOrigineSalariee, anneeDuPlafond, indexEcriture,
} from './moteur';

export {
  anneePlafondPerimee, rangerAnnee, historiqueRecentDAbord, ajouterLigneHistorique, modifierA, retirerA,
  pensionMensuelleDepuisAnnuelle, pensionAnnuelleAffichee, filtrerTailleFoyer, tailleFoyerEnCours, tailleFoyerQuittee,
  texteTailleFoyer, ID_PERIODE_GRAINE, periodesDuProfil, avecPeriodes, ajouterPeriode, finPoseeSurDerniere, saisirPlafond,
  appliquerEstimationPlafond, ajouterActivite, typesOrganismesProposes, nouvelOrganisme, typeQuiVerse, filtrerDepartement,
  filtrerJour, adresseSite, lienCarte, COTE_LOGO, cadrageLogo,
} from './profil';
export type { Cadrage } from './profil';

export {
  elementsCalendrier, historiqueCalendrier, purgerCalendrier, purgerProfilCalendrier, cleOccurrence, aUneActiviteIndependante,
  marquerFait, retablirEcheance, supprimerDeHistorique, choisirRythmeUrssaf,
  saisieRdvVide, saisieDeRdv, saisieRdvComplete, enregistrerRdv, supprimerRdv, liensCarte, organismeCalendrier,
  ORGANISMES_CALENDRIER, COULEURS_ORIGINE, DUREE_HISTORIQUE_MS, SITE_AMELI, SITE_URSSAF_INDEPENDANTS, ID_DECLARATION_RESSOURCES,
} from './echeancier';

export {
  RYTHMES_DECLARATION, MOIS_PAR_RYTHME, estRythmeDeclaration, rythmeDeclaration, prochaineDeclaration,
  choisirRythmeDeclaration, noterDerniereDeclaration, declarationEnvoyee,
} from './declarationCpam';
export type { RaisonRythme, RythmeDeclare, ProchaineDeclaration } from './declarationCpam';
export type {
  ElementCalendrier, ElementHistorique, OrganismeCalendrier, IdOrganismeCalendrier, OrigineCalendrier, TexteTraduit,
  Morceau, Texte, SaisieRdv, LiensCarte,
} from './echeancier';

export { ajouterNote, modifierNote, supprimerNote } from './suivi';

// The demonstration case files themselves (./demo) are imported on demand, not from here.
export { ICONES_DEMO } from './demoTuiles';

export { motifEcart, separerImpossibles, ecartsDuContenu } from './ecarts';
export type { MotifEcart } from './ecarts';

export {
  SOURCES_DOCUMENT, TYPES_DOCUMENT, AUTRE_DOCUMENT, TYPE_AVIS_IMPOSITION, EXTENSIONS_DOCUMENT, devinerDocument, devineur,
  sourcesConnues, optionsSource, moisDuDocument, nomDeChemin, extensionAcceptee, rapprocherDossier, fileDepuisChemins,
  fileDepuisDossier, choixInitialNouveau, choixInitialEdition, devinetteUtile, anneesProposees, avecValeur, ecrituresDuMois,
  ecritureARattacher, construireClassement, nouveauDocument, modifierDocument, retirerDocument, sourcesDistinctes,
  documentsAffiches,
} from './documents';
export type {
  Devinette, Rapprochement, FichierAClasser, ChoixClassement, PartiesDevinees, Classement,
} from './documents';

export {
  CHAMPS_CARTE, GROUPES_CARTE, NOMBRE_CHAMPS_CARTE, PRESETS_CARTE, valeurChampCarte, estCaisseCramif, suffixeLibelle,
  aUnePrevoyance, presetsOfferts, estPartage, nombrePartages, presetActif, partageDuPreset, basculerPartage, motPartage,
  angleJauge, LONGUEUR_APERCU, apercuValeur, TYPES_CONTACT_DEFAUT, TYPE_CONTACT_LIBRE, TYPES_CONTACT_CONNUS,
  contactsParDefaut, contactsAffiches, modifierContacts, modifierContact, retirerContact, nouveauContact, nomContact,
  coordonneesContact, languesContact, basculerLangueContact, suggestionsDestinataire,
} from './carte';
export type { GroupeCarte, CleChampCarte, ChampCarte, IdPreset, PresetCarte, MotPartage } from './carte';
