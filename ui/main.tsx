// The page's entry: small, so that the still first frame in index.html is painted before the
// interface's code (React and the screens of the start) is fetched, compiled and run. The frame's
// style sheets are imported here so that index.html links them itself.
import './theme/theme.css';
import './brand/ouverture/jauge.css';
import './brand/ouverture/bille.css';
import './brand/ouverture/video.css';
import { apresPremiereImage } from './brand/ouverture/premiereImage';

const racine = document.getElementById('root')!;
apresPremiereImage(() => void import('./app').then((m) => m.demarrer(racine)));
