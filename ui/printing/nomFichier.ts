// The name a saved printout gets: characters no file system accepts (or that would make a
// folder of the name) become spaces, and the name always ends in ".pdf".

const INTERDITS = /[\\/:*?"<>|]/g;

export function nettoyerNomFichier(nom: string): string {
  const propre = nom.replace(INTERDITS, ' ').replace(/ {2,}/g, ' ').trim() || 'document';
  return /\.pdf$/i.test(propre) ? propre : `${propre}.pdf`;
}
