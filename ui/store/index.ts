// The persistence layer: local store, snapshots and undo, export containers, loading
// and merging, backups. Plain TypeScript; the shell is reached only through ui/bridge.

export * from './stockage';
export * from './cles';
export {
  acces as _accesBas,
  cleCoffre,
  chargerTout,
  definirRacineCoffre,
  ecrireAvantImage,
  ecrireDossier,
  ecrireIndex,
  enregistrer,
  libelleCoffre,
  lireAvantImage,
  lireDossier,
  lireIndex,
  lireRacineCoffre,
  listerIdsStockes,
  reinitialiserStatutEcriture,
  retirerAvantImage,
  sonder,
  statutEcriture,
  supprimerDossier,
  type ChargementInitial,
  type IndexBac,
  type LectureDossier,
} from './magasin';
export * from './espaceDurable';
export * from './instantanes';
export * from './annulation';
export * from './zip';
export * from './nomsFichiers';
export * from './conteneurs';
export * from './textes';
export * from './interaction';
export * from './enregistrements';
export * from './sauvegarde';
export * from './chargement';
export { telechargerDansNavigateur } from './telechargement';
export * from './cycle';
