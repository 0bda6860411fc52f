import { afterEach, describe, expect, it, vi } from 'vitest';
import { commeOctets, decoderReponse, encoderRequete, appelerShell, retirerOctets, type Fetch } from './transport';
import * as pont from './index';
import identite from '../../identity.json';

const dec = (b: Uint8Array) => new TextDecoder().decode(b);
const buf = (s: string | Uint8Array) => (typeof s === 'string' ? new TextEncoder().encode(s) : s).slice().buffer;

describe('request encoding', () => {
  it('sends plain arguments as JSON with the token and the command name', () => {
    const r = encoderRequete('lire_espace_durable', { a: 'é' }, 'J');
    expect(dec(r.corps)).toBe('{"a":"é"}');
    expect(r.entetes['X-Kermela-Jeton']).toBe('J');
    expect(r.entetes['X-Kermela-Commande']).toBe('lire_espace_durable');
    expect(r.entetes['X-Kermela-Longueur-Json']).toBeUndefined();
  });

  it.each([
    ['a Uint8Array', new Uint8Array([0, 255, 7])],
    ['a list of bytes', [0, 255, 7]],
  ])('puts %s after the JSON as raw bytes', (_, octets) => {
    const r = encoderRequete('ecrire_fichier', { chemin: '/h/x', octets }, 'J');
    const n = Number(r.entetes['X-Kermela-Longueur-Json']);
    expect(dec(r.corps.subarray(0, n))).toBe('{"chemin":"/h/x"}');
    expect([...r.corps.subarray(n)]).toEqual([0, 255, 7]);
  });

  it.each([[[256]], [[-1]], [[1.5]], [['1']], ['texte']])('leaves invalid bytes %j in the JSON for the command layer to reject', (octets) => {
    expect(commeOctets(octets)).toBeUndefined();
    const r = encoderRequete('ecrire_fichier', { chemin: '/x', octets }, 'J');
    expect(JSON.parse(dec(r.corps)).octets).toEqual(octets);
  });
});

describe('answer decoding', () => {
  it.each([
    ['application/json', '{"a":[1,2]}', { ok: true, valeur: { a: [1, 2] } }],
    ['application/json; charset=utf-8', 'null', { ok: true, valeur: null }],
    ['text/plain; charset=utf-8', 'invalid args `url` for command `ouvrir_lien`', { ok: false, erreur: 'invalid args `url` for command `ouvrir_lien`' }],
    ['application/json', '{oops', { ok: false, erreur: 'Unreadable answer from the shell.' }],
  ])('%s %s', (type, corps, attendu) => {
    expect(decoderReponse(type, buf(corps))).toEqual(attendu);
  });

  it('gives bytes back as a Uint8Array', () => {
    const r = decoderReponse('application/octet-stream', buf(new Uint8Array([9, 8])));
    expect(r.ok && 'valeur' in r && r.valeur instanceof Uint8Array && [...r.valeur]).toEqual([9, 8]);
  });

  it('collects a large byte answer through its ticket', async () => {
    const d = { jeton: 'J', pont: 'kermela://app/.pont', octets: 'canal', nom: 'Kermela', version: '0.11.0' };
    const billet: Fetch = async () => ({ headers: { get: () => 'application/x-kermela-billet' }, arrayBuffer: async () => buf('b42') });
    const retires: string[] = [];
    const lu = await appelerShell(d, 'lire_document_coffre', {}, billet, async (canal, b) => {
      retires.push(`${canal}:${b}`);
      return new Uint8Array([5, 6, 7]);
    });
    expect(lu.ok && lu.valeur instanceof Uint8Array && [...lu.valeur]).toEqual([5, 6, 7]);
    expect(retires).toEqual(['canal:b42']);
    expect(await appelerShell(d, 'x', {}, billet, async () => { throw new Error('Billet inconnu'); }))
      .toEqual({ ok: false, erreur: 'The shell does not answer: Billet inconnu' });
  });

  describe('redeeming a ticket', () => {
    afterEach(() => vi.unstubAllGlobals());
    const canal = (vus: string[]) => ({
      messageHandlers: { kermelaOctets: { postMessage: async (b: string) => (vus.push(`base64:${b}`), btoa('\x01\xff')) } },
    });

    it("takes the extension's memory file when the page has its function", async () => {
      const vus: string[] = [];
      vi.stubGlobal('webkit', canal(vus));
      vi.stubGlobal('__kermelaOctetsFd', async (b: string) => (vus.push(`fichier:${b}`), new Uint8Array([4])));
      expect([...(await retirerOctets('kermelaOctets', 'b1'))]).toEqual([4]);
      expect(vus).toEqual(['fichier:b1']);
    });

    it('falls back to the base64 message without it', async () => {
      const vus: string[] = [];
      vi.stubGlobal('webkit', canal(vus));
      expect([...(await retirerOctets('kermelaOctets', 'b2'))]).toEqual([1, 255]);
      expect(vus).toEqual(['base64:b2']);
    });
  });

  it('gives the error text back as a failure, or a clear text when the shell cannot be reached', async () => {
    const d = { jeton: 'J', pont: 'kermela://app/.pont', nom: 'Kermela', version: '0.11.0' };
    const refus: Fetch = async () => ({ headers: { get: () => 'text/plain' }, arrayBuffer: async () => buf('non') });
    expect(await appelerShell(d, 'x', {}, refus)).toEqual({ ok: false, erreur: 'non' });
    const panne: Fetch = async () => { throw new Error('coupé'); };
    expect(await appelerShell(d, 'x', {}, panne)).toEqual({ ok: false, erreur: 'The shell does not answer: coupé' });
  });
});

describe('the plain browser host', () => {
  afterEach(() => vi.unstubAllGlobals());
  const port = () => pont.portDe(pont.creerHoteSimple());

  it('offers downloads only, refuses what it has not without touching the network, and gives empty dialogs', async () => {
    const f = vi.fn();
    vi.stubGlobal('fetch', f);
    const p = port();
    expect((Object.keys(pont.CAPACITES) as pont.Capacite[]).filter((c) => p.peut(c))).toEqual(['telechargement']);
    const indisponible = { ok: false, erreur: pont.INDISPONIBLE };
    expect(await p.appeler('lire_espace_durable', {})).toEqual(indisponible);
    expect(await p.ecrireFichierTexte('/tmp/x', 'y')).toEqual(indisponible);
    expect(await p.choisirFichiers({})).toEqual({ ok: true, valeur: null });
    expect(await p.choisirEnregistrement({})).toEqual({ ok: true, valeur: null });
    expect(await p.coffre.choisirDossier('T')).toEqual({ ok: true, valeur: null });
    expect(await p.appeler('shell:infos_application', {})).toEqual({ ok: true, valeur: { nom: identite.nom, version: identite.version } });
    expect(await p.detruireFenetre()).toEqual({ ok: true, valeur: undefined });
    p.surDemandeFermeture(() => {})();
    p.surDepot(() => {})();
    expect(f).not.toHaveBeenCalled();
  });

  it('opens links in a new tab that cannot reach the page', async () => {
    const open = vi.fn();
    vi.stubGlobal('open', open);
    expect(await port().appeler('ouvrir_lien', { url: 'https://exemple.fr' })).toEqual({ ok: true, valeur: null });
    expect(open).toHaveBeenCalledWith('https://exemple.fr', '_blank', 'noopener,noreferrer');
  });

  it.each([
    [[], true, 0],
    [['OK', 'Annuler'], true, 0],
    [['OK', 'Annuler'], false, 1],
    [['Oui', 'Non', 'Annuler'], false, 2],
  ])('message box with buttons %j falls back to alert/confirm (confirm → %s gives %i)', async (boutons, reponse, attendu) => {
    const alert = vi.fn();
    const confirm = vi.fn(() => reponse);
    vi.stubGlobal('alert', alert);
    vi.stubGlobal('confirm', confirm);
    expect(await port().boiteMessage('Texte', { titre: 'T', boutons })).toEqual({ ok: true, valeur: attendu });
    if (boutons.length < 2) expect(alert).toHaveBeenCalledWith('Texte');
    else expect(confirm).toHaveBeenCalledWith('T\n\nTexte');
  });

  it.each([[[]], [['Oui', 'Non']]])('says no box could be shown (null) when the web view has neither alert nor confirm (%j)', async (boutons) => {
    vi.stubGlobal('alert', undefined);
    vi.stubGlobal('confirm', undefined);
    expect(await port().boiteMessage('Texte', { boutons })).toEqual({ ok: true, valeur: null });
  });
});

describe('the desktop host (simulated descriptor and transport)', () => {
  afterEach(() => vi.unstubAllGlobals());

  function installer() {
    const appels: { commande: string; args: unknown }[] = [];
    vi.stubGlobal('window', new EventTarget());
    const envoyer: Fetch = async (_u, init) => {
      appels.push({ commande: decodeURIComponent(init.headers['X-Kermela-Commande']), args: JSON.parse(new TextDecoder().decode(init.body)) });
      return { headers: { get: () => 'application/json' }, arrayBuffer: async () => buf('null') };
    };
    const p = pont.portDe(pont.creerHoteBureau({ jeton: 'J', pont: 'kermela://app/.kermela/pont', nom: 'Kermela', version: '0.11.0' }, envoyer));
    return { appels, p };
  }

  it('offers every capability of the desktop and none of a browser', () => {
    const { p } = installer();
    for (const c of Object.keys(pont.CAPACITES) as pont.Capacite[]) expect(p.peut(c), c).toBe(c !== 'telechargement');
    expect(p.telecharger('a.zip', 'application/zip', 'x')).toBe(false);
  });

  it('turns close interception on with the first handler and off after the last, calling every handler on a request', async () => {
    const { appels, p } = installer();
    const vus: string[] = [];
    const retirerA = p.surDemandeFermeture(() => vus.push('a'));
    const retirerB = p.surDemandeFermeture(() => vus.push('b'));
    window.dispatchEvent(new Event(pont.EVENEMENT_FERMETURE));
    expect(vus).toEqual(['a', 'b']);
    retirerA();
    retirerA();
    window.dispatchEvent(new Event(pont.EVENEMENT_FERMETURE));
    expect(vus).toEqual(['a', 'b', 'b']);
    retirerB();
    window.dispatchEvent(new Event(pont.EVENEMENT_FERMETURE));
    expect(vus).toEqual(['a', 'b', 'b']);
    await new Promise((r) => setTimeout(r, 0));
    expect(appels).toEqual([
      { commande: 'shell:intercepter_fermeture', args: { actif: true } },
      { commande: 'shell:intercepter_fermeture', args: { actif: false } },
    ]);
  });

  it('passes drag-and-drop notifications with their paths until unregistered', () => {
    const { p } = installer();
    const vus: pont.EvenementDepot[] = [];
    const retirer = p.surDepot((e) => vus.push(e));
    window.dispatchEvent(new CustomEvent(pont.EVENEMENT_DEPOT, { detail: { type: 'enter' } }));
    window.dispatchEvent(new CustomEvent(pont.EVENEMENT_DEPOT, { detail: { type: 'drop', chemins: ['/h/bulletin.pdf'] } }));
    retirer();
    window.dispatchEvent(new CustomEvent(pont.EVENEMENT_DEPOT, { detail: { type: 'leave' } }));
    expect(vus).toEqual([{ type: 'enter' }, { type: 'drop', chemins: ['/h/bulletin.pdf'] }]);
  });
});
