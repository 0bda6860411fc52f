// The still first frame that index.html carries (written there when the page is built): the
// opening's own first frame, painted before the interface's code has run. The opening covers it
// in the same place and removes it.

export const ID_PREMIERE_IMAGE = 'ov-premiere-image';

// When the engine never reports a paint (a window started hidden, an engine without paint
// timing), the interface starts after this long all the same.
const ATTENTE_MAX_MS = 250;

/**
 * Runs `suite` once the page's first contentful paint has happened. Compiling and running the
 * interface's code holds the engine's painting for its whole length; started at once, it would
 * keep the window blank rather than show the still frame.
 */
export function apresPremiereImage(suite: () => void): void {
  let observateur: PerformanceObserver | undefined;
  let lancee = false;
  const lancer = () => {
    if (lancee) return;
    lancee = true;
    clearTimeout(garde);
    observateur?.disconnect();
    suite();
  };
  const garde = setTimeout(lancer, ATTENTE_MAX_MS);
  try {
    observateur = new PerformanceObserver((liste) => {
      if (liste.getEntriesByName('first-contentful-paint').length > 0) lancer();
    });
    observateur.observe({ type: 'paint', buffered: true });
  } catch {
    lancer();
  }
}

/** Takes the still frame out of the page; nothing when it is not there. */
export function retirerPremiereImage(doc: Document = document): void {
  doc.getElementById(ID_PREMIERE_IMAGE)?.remove();
}
