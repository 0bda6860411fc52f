// The web edition's side of its service worker (./travailleur.ts): registered at start, and the
// two short notices about versions. A new version found while the program runs is downloaded in
// the background and said to be ready for the next start; at the start that applies it, the
// program says it was updated. Nothing is ever swapped in the middle of a session.

export type AvisVersion = 'prete' | 'appliquee' | null;

/** The build of the worker that served the last start (a front-end setting of this browser). */
export const CLE_VERSION_WEB = 'ov_version_web';

let avis: AvisVersion = null;
const ecouteurs = new Set<() => void>();

function annoncer(a: AvisVersion): void {
  avis = a;
  for (const e of [...ecouteurs]) e();
}

export const avisVersion = (): AvisVersion => avis;

export function abonnerAvisVersion(e: () => void): () => void {
  ecouteurs.add(e);
  return () => void ecouteurs.delete(e);
}

export const fermerAvisVersion = () => annoncer(null);

/** Compares the build now running with the one of the last start, and keeps it. */
export function comparerVersion(actuelle: string, stockage: Pick<Storage, 'getItem' | 'setItem'>): AvisVersion {
  let precedente: string | null = null;
  try {
    precedente = stockage.getItem(CLE_VERSION_WEB);
    stockage.setItem(CLE_VERSION_WEB, actuelle);
  } catch {
    // a full or refused store: the notice is only a courtesy
  }
  return precedente !== null && precedente !== actuelle ? 'appliquee' : null;
}

function versionDe(travailleur: ServiceWorker): Promise<string | null> {
  return new Promise((fin) => {
    const canal = new MessageChannel();
    const delai = setTimeout(() => fin(null), 5000);
    canal.port1.onmessage = (e) => {
      clearTimeout(delai);
      const v = (e.data as { version?: unknown } | null)?.version;
      fin(typeof v === 'string' ? v : null);
    };
    travailleur.postMessage('version', [canal.port2]);
  });
}

/** Registers the worker and follows its versions (a browser without workers simply runs online). */
export async function installerTravailleur(): Promise<void> {
  const sw = navigator.serviceWorker;
  if (!sw) return;
  let reg: ServiceWorkerRegistration;
  try {
    reg = await sw.register('./sw.js', { updateViaCache: 'none' });
  } catch {
    return;
  }
  const surInstallee = (t: ServiceWorker | null) => {
    if (!t) return;
    t.addEventListener('statechange', () => {
      // Installed while another version serves this page: it waits for the next start.
      if (t.state === 'installed' && sw.controller) annoncer('prete');
    });
  };
  if (reg.waiting && sw.controller) annoncer('prete');
  surInstallee(reg.installing);
  reg.addEventListener('updatefound', () => surInstallee(reg.installing));
  const controleur = sw.controller ?? (await sw.ready).active;
  if (!controleur) return;
  const version = await versionDe(controleur);
  if (version && comparerVersion(version, localStorage) === 'appliquee' && avis === null) annoncer('appliquee');
}
