// Printouts: PDF files of a screen's printable region or of a document built for printing.
export { imprimerRegion, imprimerDocument, type IssueImpression } from './imprimer';
export { EnteteImpression, PiedImpression } from './impression';
export { nettoyerNomFichier } from './nomFichier';
