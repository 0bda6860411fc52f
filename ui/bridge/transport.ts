// How a call travels between the page and the desktop shell.
//
// The shell injects (top frame of its own origin only) a small descriptor with a per-process
// token and the address of its bridge endpoint. Every call is one same-origin POST to that
// endpoint: the body is the JSON object of arguments, optionally followed by raw bytes for the
// `octets` argument, so a 10 MB document never travels as decimal text. The answer's MIME type
// says what it is: JSON value, raw bytes, or the error text of a refused call.

import type { Resultat } from './contrat';

export interface DescripteurShell {
  jeton: string;
  pont: string;
  /** Script-message channel that hands over large byte answers as base64 text, when the
   *  shell's extension does not give the page its memory-file function. */
  octets?: string;
  nom: string;
  version: string;
  /** False when the engine paints the page without composition: it draws no backdrop blur. */
  flou?: boolean;
}

declare global {
  interface Window {
    __kermelaShell?: DescripteurShell;
  }
}

export function descripteurShell(): DescripteurShell | undefined {
  const g = globalThis as { __kermelaShell?: DescripteurShell };
  const d = g.__kermelaShell;
  return d && typeof d.jeton === 'string' && typeof d.pont === 'string' ? d : undefined;
}

// Technical details: a caller shows them after a sentence of its own from the tables.
export const ERREUR_REPONSE_ILLISIBLE = 'Unreadable answer from the shell.';
export const PREFIXE_SHELL_MUET = 'The shell does not answer: ';

export const TYPE_JSON = 'application/json';
export const TYPE_OCTETS = 'application/octet-stream';
export const TYPE_ERREUR = 'text/plain';
/** A large byte answer waits in the shell; the body is the one-time ticket to collect it. */
export const TYPE_BILLET = 'application/x-kermela-billet';

/** Bytes given as a list are only sent raw when every element is a byte; anything else stays
 *  in the JSON so the command layer rejects it with its own text naming the argument. */
export function commeOctets(v: unknown): Uint8Array | undefined {
  if (v instanceof Uint8Array) return v;
  if (!Array.isArray(v)) return undefined;
  for (const x of v) {
    if (typeof x !== 'number' || !Number.isInteger(x) || x < 0 || x > 255) return undefined;
  }
  return Uint8Array.from(v as number[]);
}

export interface RequetePont {
  entetes: Record<string, string>;
  corps: Uint8Array;
}

export function encoderRequete(commande: string, args: Record<string, unknown>, jeton: string): RequetePont {
  const octets = commeOctets(args.octets);
  const reste: Record<string, unknown> = { ...args };
  if (octets) delete reste.octets;
  const json = new TextEncoder().encode(JSON.stringify(reste));
  const entetes: Record<string, string> = {
    'X-Kermela-Jeton': jeton,
    'X-Kermela-Commande': encodeURIComponent(commande),
    'Content-Type': TYPE_OCTETS,
  };
  if (!octets) return { entetes, corps: json };
  entetes['X-Kermela-Longueur-Json'] = String(json.length);
  const corps = new Uint8Array(json.length + octets.length);
  corps.set(json, 0);
  corps.set(octets, json.length);
  return { entetes, corps };
}

export type ReponsePont = { ok: true; valeur: unknown } | { ok: true; billet: string } | { ok: false; erreur: string };

export function decoderReponse(type: string | null, corps: ArrayBuffer): ReponsePont {
  const base = (type ?? '').split(';')[0].trim().toLowerCase();
  if (base === TYPE_OCTETS) return { ok: true, valeur: new Uint8Array(corps) };
  const texte = new TextDecoder().decode(corps);
  if (base === TYPE_BILLET) return { ok: true, billet: texte };
  if (base === TYPE_JSON) {
    try {
      return { ok: true, valeur: JSON.parse(texte) };
    } catch {
      return { ok: false, erreur: ERREUR_REPONSE_ILLISIBLE };
    }
  }
  return { ok: false, erreur: texte || ERREUR_REPONSE_ILLISIBLE };
}

export type Fetch = (url: string, init: { method: string; headers: Record<string, string>; body: Uint8Array }) =>
  Promise<{ headers: { get(nom: string): string | null }; arrayBuffer(): Promise<ArrayBuffer> }>;

export type Retirer = (canal: string, billet: string) => Promise<Uint8Array>;

function depuisBase64(texte: string): Uint8Array {
  const natif = (Uint8Array as unknown as { fromBase64?: (t: string) => Uint8Array }).fromBase64;
  if (natif) return natif(texte);
  const binaire = atob(texte);
  const out = new Uint8Array(binaire.length);
  for (let i = 0; i < binaire.length; i++) out[i] = binaire.charCodeAt(i);
  return out;
}

/** Given to the page's main frame by the shell's web-process extension: the bytes of a ticket
 *  arrive in a memory file read once into the Uint8Array (no base64 text, no extra copy). */
type RetraitParFichier = (billet: string) => Promise<Uint8Array>;

const retirerParMessage: Retirer = async (canal, billet) => {
  const h = (globalThis as { webkit?: { messageHandlers?: Record<string, { postMessage(m: unknown): Promise<unknown> }> } })
    .webkit?.messageHandlers?.[canal];
  if (!h) throw new Error('byte channel missing');
  const texte = await h.postMessage(billet);
  if (typeof texte !== 'string') throw new Error('unreadable bytes');
  return depuisBase64(texte);
};

/** The memory-file path when the extension is there, the base64 message otherwise. */
export const retirerOctets: Retirer = (canal, billet) => {
  const parFichier = (globalThis as { __kermelaOctetsFd?: RetraitParFichier }).__kermelaOctetsFd;
  return typeof parFichier === 'function' ? parFichier(billet) : retirerParMessage(canal, billet);
};

/** One call over the bridge. Never throws: a refusal, an unreachable shell or an unreadable
 *  answer comes back as `{ ok: false, erreur }` with the text of the fault. */
export async function appelerShell(
  d: DescripteurShell,
  commande: string,
  args: object,
  envoyer: Fetch = (u, i) => fetch(u, i as RequestInit),
  retirer: Retirer = retirerOctets,
): Promise<Resultat<unknown>> {
  const { entetes, corps } = encoderRequete(commande, args as Record<string, unknown>, d.jeton);
  let reponse: ReponsePont;
  try {
    const r = await envoyer(d.pont, { method: 'POST', headers: entetes, body: corps });
    reponse = decoderReponse(r.headers.get('Content-Type'), await r.arrayBuffer());
  } catch (e) {
    return { ok: false, erreur: muet(e) };
  }
  if (!reponse.ok || !('billet' in reponse)) return reponse;
  try {
    return { ok: true, valeur: await retirer(d.octets ?? '', reponse.billet) };
  } catch (e) {
    return { ok: false, erreur: muet(e) };
  }
}

const muet = (e: unknown) => `${PREFIXE_SHELL_MUET}${e instanceof Error ? e.message : String(e)}`;
