// The page's entry, kept small: the still first frame in index.html (the opening's first frame)
// needs only the style sheets imported here, which index.html therefore links itself; the
// interface's code (React and the screens of the start), far larger, is fetched from the start
// through the preload links beside them and run as soon as it is in. The engine can paint the
// still frame while that code is still being fetched, where one large entry kept the window blank
// until it had all run.
import './theme/theme.css';
import './brand/ouverture/jauge.css';
import './brand/ouverture/bille.css';
import './brand/ouverture/video.css';

const racine = document.getElementById('root')!;
void import('./app').then((m) => m.demarrer(racine));
