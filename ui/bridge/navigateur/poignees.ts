// The folders the person chose (File System Access API), kept across visits: the browser lets a
// site keep the handle of a chosen folder in its own database (IndexedDB), and asks the person
// again, when needed, before the site may write there.

const BASE = 'kermela-hote';
const TABLE = 'dossiers';

function ouvrirBase(): Promise<IDBDatabase> {
  return new Promise((ok, echec) => {
    const r = indexedDB.open(BASE, 1);
    r.onupgradeneeded = () => r.result.createObjectStore(TABLE);
    r.onsuccess = () => ok(r.result);
    r.onerror = () => echec(r.error);
  });
}

async function operation<T>(mode: IDBTransactionMode, f: (t: IDBObjectStore) => IDBRequest<T>): Promise<T> {
  const base = await ouvrirBase();
  try {
    return await new Promise<T>((ok, echec) => {
      const t = base.transaction(TABLE, mode);
      const r = f(t.objectStore(TABLE));
      t.oncomplete = () => ok(r.result);
      t.onerror = () => echec(t.error);
      t.onabort = () => echec(t.error);
    });
  } finally {
    base.close();
  }
}

/** Keeps the handle; its key (a short random text). */
export async function garderDossier(h: FileSystemDirectoryHandle): Promise<string> {
  // The same folder chosen again keeps its key, so a path stored earlier still names it.
  for (const [cle, autre] of await tousLesDossiers()) if (await autre.isSameEntry(h).catch(() => false)) return cle;
  const cle = Array.from(crypto.getRandomValues(new Uint8Array(6)), (o) => o.toString(36).padStart(2, '0')).join('').slice(0, 10);
  await operation('readwrite', (t) => t.put(h, cle));
  return cle;
}

export async function retrouverDossier(cle: string): Promise<FileSystemDirectoryHandle | null> {
  const h = await operation('readonly', (t) => t.get(cle) as IDBRequest<FileSystemDirectoryHandle | undefined>);
  return h ?? null;
}

export async function tousLesDossiers(): Promise<[string, FileSystemDirectoryHandle][]> {
  const cles = (await operation('readonly', (t) => t.getAllKeys())) as string[];
  const valeurs = await operation('readonly', (t) => t.getAll() as IDBRequest<FileSystemDirectoryHandle[]>);
  return cles.map((c, i) => [c, valeurs[i]]);
}

type AvecPermission = FileSystemDirectoryHandle & {
  queryPermission?: (o: { mode: 'readwrite' }) => Promise<PermissionState>;
  requestPermission?: (o: { mode: 'readwrite' }) => Promise<PermissionState>;
};

/** Whether the site may write in the folder now, asking the person when the browser allows it. */
export async function autoriser(h: FileSystemDirectoryHandle): Promise<boolean> {
  const p = h as AvecPermission;
  if (!p.queryPermission) return true;
  if ((await p.queryPermission({ mode: 'readwrite' })) === 'granted') return true;
  try {
    return (await p.requestPermission?.({ mode: 'readwrite' })) === 'granted';
  } catch {
    // asked without a click of the person: the browser refuses to ask
    return false;
  }
}
