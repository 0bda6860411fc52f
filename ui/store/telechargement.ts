// Outside the desktop shell a file is "saved" as a browser download.

export function telechargerDansNavigateur(nom: string, type: string, contenu: string | Uint8Array): boolean {
  const g = globalThis as unknown as {
    document?: Document;
    Blob?: typeof Blob;
    URL?: typeof URL;
    setTimeout?: typeof setTimeout;
  };
  if (!g.document || !g.Blob || !g.URL?.createObjectURL) return false;
  try {
    const blob = new g.Blob([contenu as BlobPart], { type });
    const url = g.URL.createObjectURL(blob);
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
