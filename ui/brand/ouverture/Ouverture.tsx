import { memo, useCallback, useState } from 'react';
import { marque, type Ouverture as TypeOuverture } from '../marques';
import { OuvertureJauge } from './OuvertureJauge';
import { OuvertureBille } from './OuvertureBille';
import { OuvertureVideo } from './OuvertureVideo';

/** Which opening runs for a brand's `ouverture` value. */
export function choixOuverture(o: TypeOuverture | string): 'jauge' | 'bille' | 'video' {
  if (o === 'sotrane-video') return 'video';
  if (o === 'kermela') return 'jauge';
  return 'bille';
}

/**
 * The opening animation of the brand of this build, once per load of the page. The interface
 * is built underneath while it plays.
 */
export const Ouverture = memo(function Ouverture() {
  // An opening never starts while another overlay is still in the page (a reload of the tree).
  const [visible, setVisible] = useState(() => typeof document === 'undefined' || !document.getElementById('ov-ouverture'));
  const fin = useCallback(() => setVisible(false), []);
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
