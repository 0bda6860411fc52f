// Printouts and PDF exports are always in French: the interface switches to French for them,
// waits until the page is drawn again, and comes back to the current language whatever happens.
import { passerEnFrancais } from '../i18n/runtime';

export function deuxImages(): Promise<void> {
  return new Promise((fin) => {
    if (typeof requestAnimationFrame === 'undefined') {
      setTimeout(fin, 32);
      return;
    }
    requestAnimationFrame(() => requestAnimationFrame(() => fin()));
  });
}

/** Prints the page in French through the system print, then goes back to the current language. */
export async function imprimerEnFrancais(titre?: string): Promise<void> {
  const revenir = passerEnFrancais();
  await deuxImages();
  if (titre) document.title = titre;
  await new Promise<void>((fin) => {
    let fait = false;
    const terminer = () => {
      if (fait) return;
      fait = true;
      window.removeEventListener('afterprint', terminer);
      clearTimeout(garde);
      revenir(true);
      fin();
    };
    window.addEventListener('afterprint', terminer);
    // Some print dialogs never send "afterprint": the language comes back anyway.
    const garde = setTimeout(terminer, 3000);
    try {
      window.print();
    } catch {
      terminer();
    }
  });
}

/** Runs an operation with the interface in French (PDF exports), restoring the language whatever happens. */
export async function executerEnFrancais<T>(operation: () => T | Promise<T>): Promise<T> {
  const revenir = passerEnFrancais();
  try {
    await deuxImages();
    return await operation();
  } finally {
    revenir(false);
  }
}
