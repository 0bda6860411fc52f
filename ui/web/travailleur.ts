// The web edition's service worker. It keeps every file of its build (every chunk, every language
// table, the pictures, the page itself) in a cache named after the build, so that after the first
// visit the program starts with no network at all. A new build is another worker: the browser
// fetches it in the background and it fills its own cache while the running version goes on
// serving from the old one; it takes over only once no page of the old version is open (the
// next start), never in the middle of a session.
//
// The build writes the list of files and the build's digest in place of the marker below
// (scripts/vite/edition-web.ts), so a build that changes any file is a new worker.

interface Precache {
  version: string;
  fichiers: string[];
}
const PRECACHE = '__KERMELA_PRECACHE__' as unknown as Precache;

// The few service-worker types used here (the page's own type library has the window's).
interface EvenementProlongeable extends Event {
  waitUntil(p: Promise<unknown>): void;
}
interface EvenementRecuperation extends EvenementProlongeable {
  request: Request;
  respondWith(r: Promise<Response>): void;
}
interface EvenementMessage extends Event {
  data: unknown;
  ports: readonly MessagePort[];
}
interface PorteeTravailleur {
  location: Location;
  registration: { scope: string };
  clients: { claim(): Promise<void> };
  addEventListener(t: 'install' | 'activate', f: (e: EvenementProlongeable) => void): void;
  addEventListener(t: 'fetch', f: (e: EvenementRecuperation) => void): void;
  addEventListener(t: 'message', f: (e: EvenementMessage) => void): void;
}
const portee = globalThis as unknown as PorteeTravailleur;

const PREFIXE = 'kermela-';
const CACHE = `${PREFIXE}${PRECACHE.version}`;
const PAGE = new URL('./index.html', portee.registration.scope).href;

portee.addEventListener('install', (e) => {
  // Every file or none: a build half in the cache would start half offline.
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(PRECACHE.fichiers.map((f) => new Request(new URL(f, portee.registration.scope), { cache: 'reload' })))));
});

portee.addEventListener('activate', (e) => {
  e.waitUntil(
    (async () => {
      for (const cle of await caches.keys()) if (cle.startsWith(PREFIXE) && cle !== CACHE) await caches.delete(cle);
      // The first visit's page is served from here from its next request on.
      await portee.clients.claim();
    })(),
  );
});

portee.addEventListener('fetch', (e) => {
  const r = e.request;
  if (r.method !== 'GET' || new URL(r.url).origin !== portee.location.origin) return;
  e.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      const trouve = r.mode === 'navigate' ? await cache.match(PAGE) : await cache.match(r, { ignoreSearch: true });
      return trouve ?? fetch(r);
    })(),
  );
});

portee.addEventListener('message', (e) => {
  // The page asks which build serves it, on a channel of its own.
  if (e.data === 'version') e.ports[0]?.postMessage({ version: PRECACHE.version });
});
