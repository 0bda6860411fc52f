// Public face of the case-file model: records, catalogue, value formats,
// cumulation engine and demonstration case files. Plain TypeScript, no DOM.
export type * from './types';

export {
  SOURCES, SOURCES_PAR_CLE, SOURCE_AUTRE, LABEL_AUTRE, ICONE_AUTRE, REGIMES, ABATTEMENTS, REGIME_PAR_DEFAUT,
  pourcentageAbattement, CATEGORIES_DEPENSES, PASS_SMIC, RSA_PAR_ANNEE, DATES_FIXES, ANNEES_PROPOSEES,
  PALETTE_ACTIVITES, CATEGORIES, SANS_INVALIDITE, COULEURS_CATEGORIES, TAUX_CATEGORIE, MOIS_FR,
  MOIS_FR_MINUSCULES, STATUTS, LIBELLES_STATUT, LIBELLES_STATUT_PROJETE, EXPLICATIONS_STATUT, COULEURS_STATUT,
  COULEUR_STATUT_PAR_DEFAUT, TYPES_ORGANISMES, SITE_IMPOTS, DOMAINE_EXEMPLE, PARTAGE_PAR_DEFAUT,
} from './catalogue';
export type { SourceRevenu, BaseMontant, Regime, CategorieDepense, ReferenceAnnuelle, DateFixe } from './catalogue';

export {
  ESPACE_GROUPE, parseNombre, nombreOuZero, arrondi, formatNombreFr, texteNombreFr, formatArgent,
  brutEcriture, netEcriture, recuEcriture, espacesReduits, formeNom, formePrenoms, formeNomPropre, formeNss,
  formeTelephone, telephoneValide, lienTelephone, emailValide, dateValide, prenomEtNom, nomAffiche, rsaDeAnnee,
} from './formats';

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
  horsInvalidite, categorieDuMois, mensualitesAVenir, pensionDOrigineSalariee,
} from './moteur';

export { MODELES_DEMO, construireDemo, construireProfilDemo, logoLettres } from './demo';
export type { ModeleDemo } from './demo';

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
