// Cost of the calendar's list on a heavily used case file: the tab recomputes it on every
// display, together with the history and the purge that runs when the tab opens.
// Prints per-call times; asserts nothing.
import { elementsCalendrier, historiqueCalendrier, purgerCalendrier } from '../ui/model';
import { dossierCalendrierLourd } from './calendrier-donnees';
import { mesurer, type Mesure } from './mesure';

const MAINTENANT = new Date(2026, 11, 14, 10, 30);

const d = dossierCalendrierLourd(MAINTENANT, 900);
const nombre = elementsCalendrier(d, false, MAINTENANT).length;
const histo = historiqueCalendrier(d).length;
// The purge measured also on a case file where nothing is left to purge: the usual case at each opening.
const dejaPurge = purgerCalendrier(d, MAINTENANT);

const ms = (m: Mesure) => `${m.min.toFixed(4)} ms (med ${m.mediane.toFixed(4)} ms)`;
console.log(`case file: 300 appointments, 20 paying organisations, 2 000 occurrence states → ${nombre} upcoming, ${histo} in the history`);
console.log(`elementsCalendrier            ${ms(mesurer(() => elementsCalendrier(d, false, MAINTENANT)))}  (target < 1 ms)`);
console.log(`elementsCalendrier, paused    ${ms(mesurer(() => elementsCalendrier(d, true, MAINTENANT)))}`);
console.log(`historiqueCalendrier          ${ms(mesurer(() => historiqueCalendrier(d)))}`);
console.log(`purgerCalendrier, with work   ${ms(mesurer(() => purgerCalendrier(d, MAINTENANT)))}`);
console.log(`purgerCalendrier, nothing due ${ms(mesurer(() => purgerCalendrier(dejaPurge, MAINTENANT)))}`);
