// The French table: the reference text of every key. Assembled from one module per screen family.
import { fusionnerTables } from './fusion';
import { cadre } from './cadre';
import { accueil } from './accueil';
import { onb } from './onb';
import { legal } from './legal';
import { ress } from './ress';
import { sav } from './sav';
import { dash } from './dash';
import { saisie } from './saisie';
import { decl } from './decl';
import { net } from './net';
import { synth } from './synth';
import { fichiers } from './fichiers';
import { fixes } from './fixes';
import { prof } from './prof';
import { cal } from './cal';
import { doc } from './doc';
import { declcpam } from './declcpam';
import { choixfichiers } from './choixfichiers';
import { carte } from './carte';

export const fr = fusionnerTables(cadre, accueil, onb, legal, ress, sav, dash, saisie, decl, net, synth, fichiers, fixes, prof, cal, doc, declcpam, choixfichiers, carte);
