// The only module of the page that talks to its host: the desktop shell, the web edition's
// browser host, or a plain browser (./hote.ts). The host is chosen once, at the first use: the
// shell's descriptor names the desktop; the web edition's build runs the browser host wherever
// the browser gives the site a private file system; anything else is the plain browser. Every
// call is typed by its name in the contract (./contrat.ts) and never throws: a failure comes
// back as `{ ok: false, erreur }` (the host's error text, or `INDISPONIBLE` for what the host
// does not offer). It shows no text of its own: callers word failures from the translation tables.
import { descripteurShell } from './transport';
import { creerHoteBureau } from './bureau';
import { creerHoteSimple } from './simple';
import { creerHoteNavigateur, navigateurCapable } from './navigateur';
import { portDe, type EvenementDepot, type GenreBoite, type Hote, type Shell } from './hote';
import type { Appeler, Capacite, EtatFenetre, FiltreFichier, NomAppel, ReponseDe, Resultat } from './contrat';

export { creerCoffre, type AppelsShell, type Coffre } from './coffre';
export {
  COMMANDES,
  SERVICES,
  MAGASIN,
  CONTRAT,
  CAPACITES,
  INDISPONIBLE,
  type Capacite,
  type ContenuMagasin,
  type Appeler,
  type ArgsDe,
  type Declaration,
  type EtatFenetre,
  type FiltreFichier,
  type NomAppel,
  type ReponseDe,
  type Resultat,
} from './contrat';
export { portDe, type CheminAffiche, type EvenementDepot, type GenreBoite, type Hote, type Shell } from './hote';
export { EVENEMENT_DEPOT, EVENEMENT_FERMETURE, CAPACITES_BUREAU, creerHoteBureau } from './bureau';
export { CAPACITES_SIMPLES, creerHoteSimple } from './simple';
export { typeDeFichier } from './telechargement';

/** Whether this build is the web edition (its own build mode; see vite.config.ts). */
export const EDITION_WEB = import.meta.env?.MODE === 'web';

function choisirHote(): Hote {
  const d = descripteurShell();
  if (d) return creerHoteBureau(d);
  if (EDITION_WEB && navigateurCapable()) return creerHoteNavigateur();
  return creerHoteSimple();
}

let port: Shell | null = null;

/** The host of this page, as the rest of the page receives it. */
export function hote(): Shell {
  return (port ??= portDe(choisirHote()));
}

/** Whether the host of this page offers a capability. */
export const peut = (c: Capacite): boolean => hote().peut(c);

/** Whether the engine draws backdrop blurs (everywhere but a shell painting without composition). */
export function flouArrierePlanDessine(): boolean {
  return descripteurShell()?.flou !== false;
}

/** Calls a command or a service by its name in the contract. */
export const appeler: Appeler = <N extends NomAppel>(nom: N, args: Parameters<Appeler>[1]) =>
  hote().appeler(nom, args as never) as Promise<Resultat<ReponseDe<N>>>;

export const choisirFichiers = (o: { dossier?: boolean; multiple?: boolean; titre?: string; filtres?: FiltreFichier[]; cheminParDefaut?: string }) =>
  hote().choisirFichiers(o);
export const boiteMessage = (texte: string, o?: { titre?: string; genre?: GenreBoite; boutons?: string[] }) => hote().boiteMessage(texte, o);
export const surDemandeFermeture = (g: () => void) => hote().surDemandeFermeture(g);
export const detruireFenetre = () => hote().detruireFenetre();
export const surGlisserDeposer = (cb: (e: EvenementDepot) => void) => hote().surDepot(cb);

export async function infosApplication(): Promise<Resultat<{ nom: string; version: string }>> {
  return appeler('shell:infos_application', {});
}

export async function etatFenetre(): Promise<Resultat<EtatFenetre>> {
  return appeler('shell:etat_fenetre', {});
}

let langueMoteur = '';
const ecouteursMoteur = new Set<() => void>();

/** The language the web engine draws date fields in, once it has taken it ('' before). */
export function langueDuMoteur(): string {
  return langueMoteur;
}

/** Told each time the web engine has taken a new language. */
export function abonnerLangueMoteur(ecouteur: () => void): () => void {
  ecouteursMoteur.add(ecouteur);
  return () => {
    ecouteursMoteur.delete(ecouteur);
  };
}

/**
 * Tells the host the interface language shown, so that the web engine draws date fields in it
 * (the desktop's engine follows neither the page's lang nor the interface otherwise); the
 * listeners hear of it once the engine has it.
 */
export async function annoncerLangue(code: string): Promise<Resultat<void>> {
  const r = await appeler('shell:langue_interface', { code });
  langueMoteur = code;
  for (const e of [...ecouteursMoteur]) e();
  return r.ok ? { ok: true, valeur: undefined } : r;
}

/** Opens a web, mail or telephone link outside the application window. */
export async function ouvrirLien(url: string): Promise<Resultat<void>> {
  const r = await appeler('ouvrir_lien', { url });
  return r.ok ? { ok: true, valeur: undefined } : r;
}
