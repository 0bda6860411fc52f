// The browser's file system handles (FileSystemDirectoryHandle and its files) kept in memory, for
// unit tests of the browser host's vault: the same calls and the same errors as the site's
// private file system, which only a browser has (the end-to-end tests use the real one).

type Noeud = RepertoireMemoire | FichierMemoire;

const introuvable = (nom: string) => new DOMException(`${nom} not found`, 'NotFoundError');
const mauvaisGenre = (nom: string) => new DOMException(`${nom} is of the other kind`, 'TypeMismatchError');

export class FichierMemoire {
  readonly kind = 'file';
  octets = new Uint8Array();

  constructor(public name: string, private parent: RepertoireMemoire) {}

  async getFile(): Promise<File> {
    return new File([this.octets.slice()], this.name);
  }

  async createWritable() {
    const morceaux: Uint8Array[] = [];
    return {
      write: async (c: Uint8Array | Blob | string) => {
        morceaux.push(typeof c === 'string' ? new TextEncoder().encode(c) : c instanceof Blob ? new Uint8Array(await c.arrayBuffer()) : c.slice());
      },
      // The content is replaced only when the writer closes, as browsers do.
      close: async () => {
        const total = new Uint8Array(morceaux.reduce((n, m) => n + m.length, 0));
        let i = 0;
        for (const m of morceaux) total.set(m, (i += m.length) - m.length);
        this.octets = total;
      },
      abort: async () => {},
    };
  }

  async move(nom: string): Promise<void> {
    if (this.parent.enfants.has(nom)) throw new DOMException(`${nom} exists`, 'InvalidModificationError');
    this.parent.enfants.delete(this.name);
    this.name = nom;
    this.parent.enfants.set(nom, this);
  }
}

export class RepertoireMemoire {
  readonly kind = 'directory';
  readonly enfants = new Map<string, Noeud>();

  constructor(readonly name = '') {}

  async getDirectoryHandle(nom: string, o: { create?: boolean } = {}): Promise<RepertoireMemoire> {
    const n = this.enfants.get(nom);
    if (n instanceof RepertoireMemoire) return n;
    if (n) throw mauvaisGenre(nom);
    if (!o.create) throw introuvable(nom);
    const r = new RepertoireMemoire(nom);
    this.enfants.set(nom, r);
    return r;
  }

  async getFileHandle(nom: string, o: { create?: boolean } = {}): Promise<FichierMemoire> {
    const n = this.enfants.get(nom);
    if (n instanceof FichierMemoire) return n;
    if (n) throw mauvaisGenre(nom);
    if (!o.create) throw introuvable(nom);
    const f = new FichierMemoire(nom, this);
    this.enfants.set(nom, f);
    return f;
  }

  async removeEntry(nom: string, o: { recursive?: boolean } = {}): Promise<void> {
    const n = this.enfants.get(nom);
    if (!n) throw introuvable(nom);
    if (n instanceof RepertoireMemoire && n.enfants.size > 0 && !o.recursive) throw new DOMException('not empty', 'InvalidModificationError');
    this.enfants.delete(nom);
  }

  async *entries(): AsyncGenerator<[string, Noeud]> {
    for (const e of [...this.enfants]) yield e;
  }

  async *keys(): AsyncGenerator<string> {
    for (const k of [...this.enfants.keys()]) yield k;
  }

  async *values(): AsyncGenerator<Noeud> {
    for (const v of [...this.enfants.values()]) yield v;
  }

  /** Every file below, by its path, with its text (for assertions). */
  arbre(prefixe = ''): Record<string, string> {
    const out: Record<string, string> = {};
    for (const [n, e] of this.enfants) {
      if (e instanceof RepertoireMemoire) Object.assign(out, e.arbre(`${prefixe}${n}/`));
      else out[`${prefixe}${n}`] = new TextDecoder().decode(e.octets);
    }
    return out;
  }

  /** Puts files (path → text) in place, folders made as needed. */
  async poser(fichiers: Record<string, string>): Promise<void> {
    for (const [chemin, texte] of Object.entries(fichiers)) {
      const parties = chemin.split('/');
      let r: RepertoireMemoire | null = null;
      for (const p of parties.slice(0, -1)) r = await (r ?? this).getDirectoryHandle(p, { create: true });
      (await (r ?? this).getFileHandle(parties.at(-1)!, { create: true })).octets = new TextEncoder().encode(texte);
    }
  }
}
