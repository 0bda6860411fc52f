// The open session without React: screens read its state and call its operations; it runs
// the store's workflows with the real shell (reelle.ts) or a test's stand-ins.
export * from './session';
export * from './operations';
export * from './messages';
export { creerSession, portsReels } from './reelle';
export { DELAI_RETOUR_MS, DELAI_SAUVE_MS, creerIndicateur, type EtatSauvegarde, type Minuterie } from './indicateur';
export {
  ETAT_INITIAL, NOMBRE_DEMOS, dossierActif, ecranAffiche, estReel, type Ecran, type EtatCadre,
} from './etat';
