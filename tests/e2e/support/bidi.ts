// Debian's Firefox driven over WebDriver BiDi, the standard protocol it speaks itself: no
// driver binary and no patched browser, only a WebSocket (Node's own) to the browser's
// remote agent. Just the few commands the web edition's tests use.
import { spawn, type ChildProcess } from 'node:child_process';

export const FIREFOX = process.env.FIREFOX ?? '/usr/bin/firefox-esr';

export class Firefox {
  private suivant = 0;
  private readonly attente = new Map<number, { ok: (v: unknown) => void; ko: (e: Error) => void }>();
  contexte = '';

  private constructor(private readonly processus: ChildProcess, private readonly ws: WebSocket) {
    ws.onmessage = (m) => {
      const d = JSON.parse(String(m.data)) as { id?: number; type: string; result?: unknown; error?: string; message?: string };
      const a = d.id !== undefined ? this.attente.get(d.id) : undefined;
      if (!a) return;
      this.attente.delete(d.id!);
      if (d.type === 'error') a.ko(new Error(`${d.error}: ${d.message}`));
      else a.ok(d.result);
    };
  }

  /** Starts Firefox headless on the profile folder `profil` (kept across starts by the caller). */
  static async lancer(profil: string): Promise<Firefox> {
    const p = spawn(FIREFOX, ['--headless', '--no-remote', '--profile', profil, '--remote-debugging-port=0'], {
      stdio: ['ignore', 'ignore', 'pipe'],
      env: { ...process.env, MOZ_CRASHREPORTER_DISABLE: '1' },
    });
    const adresse = await new Promise<string>((ok, ko) => {
      let lu = '';
      const delai = setTimeout(() => ko(new Error(`Firefox did not start: ${lu}`)), 60_000);
      p.stderr!.on('data', (b: Buffer) => {
        lu += b.toString();
        const m = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(lu);
        if (m) {
          clearTimeout(delai);
          ok(m[1]);
        }
      });
      p.on('exit', () => ko(new Error(`Firefox ended: ${lu}`)));
    });
    const ws = new WebSocket(`${adresse}/session`);
    await new Promise<void>((ok, ko) => {
      ws.onopen = () => ok();
      ws.onerror = () => ko(new Error('no WebDriver BiDi connection'));
    });
    const f = new Firefox(p, ws);
    await f.envoyer('session.new', { capabilities: {} });
    const arbre = (await f.envoyer('browsingContext.getTree', {})) as { contexts: { context: string }[] };
    f.contexte = arbre.contexts[0].context;
    return f;
  }

  envoyer(method: string, params: object): Promise<unknown> {
    const id = ++this.suivant;
    return new Promise((ok, ko) => {
      this.attente.set(id, { ok, ko });
      this.ws.send(JSON.stringify({ id, method, params }));
    });
  }

  /** Runs `script` (a function's source) before every page's own scripts, with `arg` as its argument. */
  async avantChaquePage(script: string, arg: unknown): Promise<void> {
    await this.envoyer('script.addPreloadScript', { functionDeclaration: `() => (${script})(${JSON.stringify(arg)})` });
  }

  async aller(url: string): Promise<void> {
    await this.envoyer('browsingContext.navigate', { context: this.contexte, url, wait: 'complete' });
  }

  async recharger(): Promise<void> {
    await this.envoyer('browsingContext.reload', { context: this.contexte, wait: 'complete' });
  }

  /** The value of an expression in the page (promises awaited). */
  async evaluer<T>(expression: string): Promise<T> {
    const r = (await this.envoyer('script.evaluate', { expression, target: { context: this.contexte }, awaitPromise: true })) as {
      type: string;
      result?: { value?: unknown };
      exceptionDetails?: { text: string };
    };
    if (r.type === 'exception') throw new Error(r.exceptionDetails?.text ?? 'exception in the page');
    return r.result?.value as T;
  }

  /** Waits until the expression is true in the page. */
  async attendre(expression: string, delai = 60_000): Promise<void> {
    const fin = Date.now() + delai;
    for (;;) {
      try {
        if (await this.evaluer<boolean>(`!!(${expression})`)) return;
      } catch {
        // the page is between two documents
      }
      if (Date.now() > fin) throw new Error(`still false after ${delai} ms: ${expression}`);
      await new Promise((r) => setTimeout(r, 250));
    }
  }

  async fermer(): Promise<void> {
    try {
      await Promise.race([this.envoyer('browser.close', {}), new Promise((r) => setTimeout(r, 10_000))]);
    } catch {
      // already going
    }
    this.ws.close();
    if (this.processus.exitCode === null) {
      await new Promise<void>((ok) => {
        const t = setTimeout(() => {
          this.processus.kill('SIGKILL');
          ok();
        }, 10_000);
        this.processus.on('exit', () => {
          clearTimeout(t);
          ok();
        });
      });
    }
  }
}
