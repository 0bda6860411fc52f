// Text typed by the person goes into built documents as text only: the characters that mean
// something in HTML (tags, entities, attribute quotes) are written as their entities.
const ENTITES: Readonly<Record<string, string>> = {
  '&': '&amp;',
  '<': '&lt;',
  '>': '&gt;',
  '"': '&quot;',
  "'": '&#39;',
};

export function echapperHtml(texte: string): string {
  return String(texte ?? '').replace(/[&<>"']/g, (c) => ENTITES[c]);
}
