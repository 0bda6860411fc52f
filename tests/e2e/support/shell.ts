// Launching the test build of the desktop shell under the current display, with a fresh
// temporary HOME and XDG folders, and driving it through its control socket.
import { spawn, type ChildProcess } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const racineProjet = fileURLToPath(new URL('../../..', import.meta.url));
export const shellDeTest = path.resolve(racineProjet, process.env.BUILD_DIR ?? 'build', 'kermela-test');
export const ORIGINE = 'kermela://app';

/** A temporary user: HOME, XDG folders and runtime folder, kept across restarts of the shell. */
export class Utilisateur {
  readonly racine = mkdtempSync(path.join(os.tmpdir(), 'kermela-e2e-'));
  readonly home = path.join(this.racine, 'home');
  readonly env: NodeJS.ProcessEnv;

  constructor() {
    for (const d of ['home', 'config', 'data', 'cache', 'runtime']) mkdirSync(path.join(this.racine, d), { mode: 0o700 });
    this.env = {
      ...process.env,
      HOME: this.home,
      XDG_CONFIG_HOME: path.join(this.racine, 'config'),
      XDG_DATA_HOME: path.join(this.racine, 'data'),
      XDG_CACHE_HOME: path.join(this.racine, 'cache'),
      XDG_RUNTIME_DIR: path.join(this.racine, 'runtime'),
      // The GL shader cache would be written by helper processes after the shell has ended.
      MESA_SHADER_CACHE_DISABLE: 'true',
    };
    delete this.env.XDG_DOCUMENTS_DIR;
    delete this.env.XDG_DESKTOP_DIR;
    delete this.env.XDG_DOWNLOAD_DIR;
  }

  nettoyer() {
    // The web view's helper processes may still be writing for a moment after the shell ends.
    for (let essai = 0; ; essai++) {
      try {
        rmSync(this.racine, { recursive: true, force: true, maxRetries: 20, retryDelay: 250 });
        return;
      } catch (e) {
        if (essai >= 3) throw e;
        Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 1000);
      }
    }
  }
}

/** The process and all its descendants (the web view's helper processes). */
export function arbreProcessus(pid: number): number[] {
  const out: number[] = [];
  const pile = [pid];
  while (pile.length) {
    const p = pile.pop()!;
    out.push(p);
    try {
      for (const t of readdirSync(`/proc/${p}/task`))
        for (const c of readFileSync(`/proc/${p}/task/${t}/children`, 'utf8').split(' ').filter(Boolean)) pile.push(Number(c));
    } catch {
      // ended meanwhile
    }
  }
  return out;
}

function vivant(pid: number): boolean {
  try {
    return !/^State:\s+Z/m.test(readFileSync(`/proc/${pid}/status`, 'utf8'));
  } catch {
    return false;
  }
}

export type Reponse<T = unknown> = { ok: true; valeur: T } | { ok: false; erreur: string };

/** One running shell. */
export class Shell {
  private fin: Promise<number | null>;
  private aides = new Set<number>();
  sortie = '';

  private constructor(
    readonly processus: ChildProcess,
    readonly socket: string,
  ) {
    processus.stdout?.on('data', (d) => (this.sortie += d));
    processus.stderr?.on('data', (d) => (this.sortie += d));
    this.fin = new Promise((r) => processus.on('exit', (code) => r(code)));
  }

  static async lancer(u: Utilisateur, o: { binaire?: string; cwd?: string } = {}): Promise<Shell> {
    const socket = path.join(u.racine, `controle-${Date.now()}-${Math.random().toString(36).slice(2)}.sock`);
    const p = spawn(o.binaire ?? shellDeTest, [], {
      env: { ...u.env, KERMELA_CONTROLE: socket },
      cwd: o.cwd ?? u.home,
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    const s = new Shell(p, socket);
    const limite = Date.now() + 30_000;
    while (!existsSync(socket)) {
      if (p.exitCode !== null) throw new Error(`the test shell ended (${p.exitCode}): ${s.sortie}`);
      if (Date.now() > limite) throw new Error(`the test shell did not open its control socket: ${s.sortie}`);
      await new Promise((r) => setTimeout(r, 50));
    }
    await s.attendre(() => s.script<boolean>('return document.readyState === "complete" && !!window.__kermelaShell'));
    return s;
  }

  demander<T = unknown>(requete: Record<string, unknown>): Promise<Reponse<T>> {
    return new Promise((resolve, reject) => {
      const c = net.createConnection(this.socket);
      let tampon = '';
      c.on('connect', () => c.write(JSON.stringify(requete) + '\n'));
      c.on('data', (d) => {
        tampon += d;
        const nl = tampon.indexOf('\n');
        if (nl >= 0) {
          c.end();
          resolve(JSON.parse(tampon.slice(0, nl)));
        }
      });
      c.on('error', reject);
      c.on('close', () => {
        if (!tampon.includes("\n")) reject(new Error(`control socket closed during ${JSON.stringify(requete).slice(0, 120)}: ${this.sortie}`));
      });
    });
  }

  async faire<T = unknown>(requete: Record<string, unknown>): Promise<T> {
    this.releverAides();
    const r = await this.demander<T>(requete);
    if (!r.ok) throw new Error(`${JSON.stringify(requete).slice(0, 200)}: ${r.erreur}`);
    return r.valeur;
  }

  /** Runs `code` as the body of an async function in the page and returns its JSON result. */
  script<T = unknown>(code: string): Promise<T> {
    return this.faire<T>({ op: 'script', code });
  }

  async attendre(condition: () => Promise<boolean>, delai = 20_000): Promise<void> {
    const limite = Date.now() + delai;
    let derniere: unknown;
    while (Date.now() < limite) {
      try {
        // A script sent while the page is being replaced may never be answered: ask again.
        let minuterie: ReturnType<typeof setTimeout> | undefined;
        const muet = new Promise<never>((_, rej) => {
          minuterie = setTimeout(() => rej(new Error('no answer from the page')), 5_000);
        });
        const ok = await Promise.race([condition(), muet]).finally(() => clearTimeout(minuterie));
        if (ok) return;
      } catch (e) {
        derniere = e;
      }
      await new Promise((r) => setTimeout(r, 100));
    }
    throw new Error(`condition not met in ${delai} ms${derniere ? `: ${derniere}` : ''}`);
  }

  get enCours(): boolean {
    return this.processus.exitCode === null && this.processus.signalCode === null;
  }

  /** Notes the web view's helper processes, so the end waits for them too. */
  private releverAides() {
    if (this.enCours) for (const p of arbreProcessus(this.processus.pid!)) if (p !== this.processus.pid) this.aides.add(p);
  }

  /** Waits for the process (and the helpers seen so far) to end; its exit code (null if killed). */
  async attendreFin(delai = 20_000): Promise<number | null> {
    const code = await Promise.race([
      this.fin,
      new Promise<number | null>((_, rej) => setTimeout(() => rej(new Error('the shell did not end')), delai)),
    ]);
    const limite = Date.now() + 10_000;
    while ([...this.aides].some(vivant) && Date.now() < limite) await new Promise((r) => setTimeout(r, 50));
    return code;
  }

  async arreter(): Promise<void> {
    if (!this.enCours) return;
    this.releverAides();
    this.processus.kill('SIGTERM');
    await this.attendreFin(10_000).catch(() => this.processus.kill('SIGKILL'));
  }
}
