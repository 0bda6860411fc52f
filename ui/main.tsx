import { demarrer } from './app';

demarrer(document.getElementById('root')!);
