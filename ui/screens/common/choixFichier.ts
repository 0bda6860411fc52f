// A file input carries no title: in the desktop shell, the open dialog it brings up reads what is
// asked, and the name of the accepted files, from the page's root element. Set just before the
// input is opened (in the same click, so the browser still lets it open).
export function nommerChoixFichier(titre: string, filtre: string): void {
  const d = document.documentElement.dataset;
  d.titreChoixFichier = titre;
  d.filtreChoixFichier = filtre;
}
