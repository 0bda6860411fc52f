import { memo, useCallback, useLayoutEffect, useState } from 'react';
import { choixOuverture, marque } from '../marques';
import { OuvertureJauge } from './OuvertureJauge';
import { OuvertureBille } from './OuvertureBille';
import { OuvertureVideo } from './OuvertureVideo';
import { retirerPremiereImage } from './premiereImage';

/**
 * The opening animation of the brand of this build, once per load of the page. The interface
 * is built underneath while it plays.
 */
export const Ouverture = memo(function Ouverture() {
  // An opening never starts while another overlay is still in the page (a reload of the tree).
  const [visible, setVisible] = useState(() => typeof document === 'undefined' || !document.getElementById('ov-ouverture'));
  const fin = useCallback(() => setVisible(false), []);
  // The still first frame goes in the same commit that puts the opening (or, without one, the
  // interface) in its place, so no frame is drawn without either.
  useLayoutEffect(retirerPremiereImage, []);
  if (!visible) return null;
  switch (choixOuverture(marque.ouverture)) {
    case 'jauge':
      return <OuvertureJauge onFin={fin} />;
    case 'bille':
      return <OuvertureBille onFin={fin} />;
    default:
      return <OuvertureVideo onFin={fin} />;
  }
});
