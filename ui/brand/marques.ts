// Brand records. The brand of a build is chosen when the page is built
// (VITE_MARQUE=kermela|orvane|sotrane); anything else gives the Kermela brand.
// Domain, support address and publisher identity are settings of the build too; the product's
// name, version and default domain come from identity.json at the root, which the shell's
// build reads as well.
import identite from '../../identity.json';

export type Ouverture = 'kermela' | 'bille' | 'sotrane-video';

export interface Editeur {
  nom: string;
  statut: string;
  immatriculation: string;
  adresse: string;
  depotMarque: string; // reference of the registration that protects the name
}

export interface Marque {
  id: 'kermela' | 'orvane' | 'sotrane';
  motAvant: string;
  motAccent: string;
  motApres: string;
  domaine: string;
  email: string;
  ouverture: Ouverture;
  logo: 'jauge' | 'demi-cadran' | 'icone';
  devise: readonly [string, string, string]; // the three words of the gauge opening
  editeur: Editeur;
}

export const VERSION: string = identite.version;

const env = (import.meta as { env?: Record<string, string | undefined> }).env ?? {};

const editeurDeLaConstruction: Editeur = {
  nom: env.VITE_EDITEUR_NOM ?? '',
  statut: env.VITE_EDITEUR_STATUT ?? '',
  immatriculation: env.VITE_EDITEUR_IMMATRICULATION ?? '',
  adresse: env.VITE_EDITEUR_ADRESSE ?? '',
  depotMarque: env.VITE_DEPOT_MARQUE ?? '',
};

function domaineDe(defaut: string): string {
  return (env.VITE_DOMAINE ?? '').trim() || defaut;
}

function construireMarques(): Record<Marque['id'], Marque> {
  const domaineKermela = domaineDe(identite.domaine);
  // The word mark stresses the second half of the name: "Ker" + "mela".
  const coupure = Math.min(3, identite.nom.length);
  // The Kermela word mark ends with the top-level part of its domain (".fr").
  const point = domaineKermela.lastIndexOf('.');
  const suffixe = point > 0 ? domaineKermela.slice(point) : '';
  return {
    kermela: {
      id: 'kermela', motAvant: identite.nom.slice(0, coupure), motAccent: identite.nom.slice(coupure), motApres: suffixe,
      domaine: domaineKermela, email: env.VITE_EMAIL ?? `contact@${domaineKermela}`,
      ouverture: 'kermela', logo: 'jauge', devise: ['comprendre', 'anticiper', 'souffler'],
      editeur: editeurDeLaConstruction,
    },
    orvane: {
      id: 'orvane', motAvant: 'orv', motAccent: 'ane', motApres: '',
      domaine: domaineDe('orvane.fr'), email: env.VITE_EMAIL ?? `contact@${domaineDe('orvane.fr')}`,
      ouverture: 'bille', logo: 'demi-cadran', devise: ['comprendre', 'anticiper', 'souffler'],
      editeur: editeurDeLaConstruction,
    },
    sotrane: {
      id: 'sotrane', motAvant: 'Sotrane', motAccent: '', motApres: '',
      domaine: domaineDe('sotrane.fr'), email: env.VITE_EMAIL ?? `contact@${domaineDe('sotrane.fr')}`,
      ouverture: 'sotrane-video', logo: 'icone', devise: ['comprendre', 'anticiper', 'souffler'],
      editeur: editeurDeLaConstruction,
    },
  };
}

export const MARQUES = construireMarques();

export function choisirMarque(choix: string | undefined): Marque {
  const cle = (choix ?? '').trim().toLowerCase();
  return cle in MARQUES ? MARQUES[cle as Marque['id']] : MARQUES.kermela;
}

/** Which opening runs for a brand's `ouverture` value. */
export function choixOuverture(o: Ouverture | string): 'jauge' | 'bille' | 'video' {
  if (o === 'sotrane-video') return 'video';
  if (o === 'kermela') return 'jauge';
  return 'bille';
}

/** The brand of this build. */
export const marque: Marque = choisirMarque(env.VITE_MARQUE);

/** "Kermela": the name used in texts and message-box titles. */
export function nomMarque(m: Marque = marque): string {
  return m.motAvant + m.motAccent;
}

/** "Kermela.fr": the whole word mark. */
export function motComplet(m: Marque = marque): string {
  return m.motAvant + m.motAccent + m.motApres;
}

export function urlSite(m: Marque = marque): string {
  return `https://${m.domaine}`;
}

export function urlConditions(m: Marque = marque): string {
  return `https://${m.domaine}/conditions.html`;
}

export function titrePage(m: Marque = marque): string {
  return `${motComplet(m)} — v${VERSION}`;
}
