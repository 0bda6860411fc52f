// In a browser a file is "saved" as a download. Only the few page features used here are
// described, so that the module runs (and answers false) where there is no page.

interface Lien {
  href: string;
  download: string;
  rel: string;
  click(): void;
  remove(): void;
}
interface Page {
  createElement(nom: 'a'): Lien;
  body: { appendChild(e: Lien): unknown };
}
interface Navigateur {
  document?: Page;
  Blob?: new (parties: unknown[], o: { type: string }) => unknown;
  URL?: { createObjectURL(b: unknown): string; revokeObjectURL(u: string): void };
}

export function telechargerDansNavigateur(nom: string, type: string, contenu: string | Uint8Array): boolean {
  const g = globalThis as unknown as Navigateur;
  if (!g.document || !g.Blob || !g.URL?.createObjectURL) return false;
  try {
    const url = g.URL.createObjectURL(new g.Blob([contenu], { type }));
    const a = g.document.createElement('a');
    a.href = url;
    a.download = nom;
    a.rel = 'noopener';
    g.document.body.appendChild(a);
    a.click();
    a.remove();
    // The download has started; the object URL can go once the click is handled.
    setTimeout(() => g.URL?.revokeObjectURL(url), 10_000);
    return true;
  } catch {
    return false;
  }
}

const TYPES: Record<string, string> = {
  pdf: 'application/pdf', jpg: 'image/jpeg', jpeg: 'image/jpeg', png: 'image/png', webp: 'image/webp', heic: 'image/heic',
  gif: 'image/gif', txt: 'text/plain', json: 'application/json', zip: 'application/zip',
};

/** The media type a browser needs to show or save a file, from its extension. */
export function typeDeFichier(nom: string): string {
  const point = nom.lastIndexOf('.');
  return (point >= 0 && TYPES[nom.slice(point + 1).toLowerCase()]) || 'application/octet-stream';
}
