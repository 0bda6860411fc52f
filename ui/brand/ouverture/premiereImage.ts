// The still first frame that index.html carries (written there when the page is built): the
// opening's own first frame, painted before the interface's code has run. The opening covers it
// in the same place and removes it.

export const ID_PREMIERE_IMAGE = 'ov-premiere-image';

/** Takes the still frame out of the page; nothing when it is not there. */
export function retirerPremiereImage(doc: Document = document): void {
  doc.getElementById(ID_PREMIERE_IMAGE)?.remove();
}
