// The persistence layer: local store, snapshots and undo, export containers, loading
// and merging, backups. Plain TypeScript; its workflows take the shell and the other
// collaborators as arguments (ports.ts), so it imports nothing but types from ui/bridge.

export * from './stockage';
export * from './cles';
export * from './magasin';
export * from './ports';
export * from './espaceDurable';
export * from './instantanes';
export * from './annulation';
export * from './zip';
export * from './nomsFichiers';
export * from './conteneurs';
export * from './enregistrements';
export * from './sauvegarde';
export * from './chargement';
export * from './stockageBase';
export * from './migrationBase';
export * from './ouvertureBase';
