// The application as a Linux desktop receives it: `make package` gives a .deb holding the binary,
// the icon theme files, the desktop entry and the metainfo, with its library and font
// dependencies; what it ships passes the desktop validators, and the binary extracted from it
// (no system install) starts to its window, which carries the application's icon.
import { spawn, spawnSync, type SpawnSyncOptions } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { LANGUES } from '../../ui/i18n/langues';
import { arbreProcessus, racineProjet, Utilisateur } from './support/shell';

const build = path.resolve(racineProjet, process.env.BUILD_DIR ?? 'build');
const captures = process.env.KERMELA_CAPTURES;

// The freedesktop icon theme sizes, and the two high-density ones.
const TAILLES = [16, 22, 24, 32, 48, 64, 96, 128, 256, 512];
const TAILLES_2X = [32, 128];

function lancer(cmd: string, args: string[], o: SpawnSyncOptions = {}) {
  const r = spawnSync(cmd, args, { encoding: 'utf8', timeout: 120_000, ...o });
  return { status: r.status, sortie: `${r.stdout ?? ''}${r.stderr ?? ''}`, stdout: String(r.stdout ?? '') };
}

function reussir(cmd: string, args: string[], o: SpawnSyncOptions = {}): string {
  const r = lancer(cmd, args, o);
  if (r.status !== 0) throw new Error(`${cmd} ${args.join(' ')} failed (${r.status}):\n${r.sortie}`);
  return r.stdout;
}

function versionDuProjet(): string {
  const cache = readFileSync(path.join(build, 'CMakeCache.txt'), 'utf8');
  const v = cache.match(/^CMAKE_PROJECT_VERSION:\w+=(.+)$/m)?.[1];
  if (!v) throw new Error('no project version in the CMake cache');
  return v;
}

/** Width and height from a PNG's header. */
function taillePng(fichier: string): [number, number] {
  const b = readFileSync(fichier);
  expect(b.subarray(1, 4).toString('latin1'), fichier).toBe('PNG');
  return [b.readUInt32BE(16), b.readUInt32BE(20)];
}

/** The keys of a desktop entry's main group. */
function lireEntree(fichier: string): Map<string, string> {
  const cles = new Map<string, string>();
  for (const ligne of readFileSync(fichier, 'utf8').split('\n')) {
    const m = ligne.match(/^([A-Za-z0-9-]+(?:\[[^\]]+\])?)=(.*)$/);
    if (m) cles.set(m[1], m[2]);
  }
  return cles;
}

/** Font lines of the packaging table: writing system, dependency, language codes. */
function tablePolices() {
  return readFileSync(path.join(racineProjet, 'packaging/fonts.txt'), 'utf8')
    .split('\n')
    .filter((l) => l.trim() && !l.startsWith('#'))
    .map((l) => {
      const [ecriture, dependance, langues] = l.split(':').map((x) => x.trim());
      return { ecriture, dependance, langues: langues.split(/\s+/) };
    });
}

const pause = (ms: number) => new Promise((r) => setTimeout(r, ms));

describe.skipIf(!existsSync(path.join(build, 'CMakeCache.txt')))('the Debian package', () => {
  const version = versionDuProjet();
  const arch = reussir('dpkg', ['--print-architecture']).trim();
  const extrait = mkdtempSync(path.join(os.tmpdir(), 'kermela-paquet-'));
  let deb = '';
  let champs: Map<string, string>;
  let entree: Map<string, string>;
  let nomEntree = '';
  let metainfo = '';
  let fichierMetainfo = '';

  beforeAll(() => {
    // The build is already there: packaging only installs it into CPack's staging folder.
    reussir('cmake', ['--build', build, '--target', 'package'], { timeout: 600_000 });
    const debs = readdirSync(build).filter((f) => f.endsWith(`_${version}_${arch}.deb`));
    expect(debs).toHaveLength(1);
    deb = path.join(build, debs[0]);
    champs = new Map(
      reussir('dpkg-deb', ['--field', deb])
        .replace(/\n /g, ' ')
        .split('\n')
        .filter(Boolean)
        .map((l) => [l.slice(0, l.indexOf(':')), l.slice(l.indexOf(':') + 1).trim()] as [string, string]),
    );
    reussir('dpkg-deb', ['-x', deb, extrait]);
    const applications = path.join(extrait, 'usr/share/applications');
    [nomEntree] = readdirSync(applications);
    entree = lireEntree(path.join(applications, nomEntree));
    const metainfos = path.join(extrait, 'usr/share/metainfo');
    fichierMetainfo = path.join(metainfos, readdirSync(metainfos)[0]);
    metainfo = readFileSync(fichierMetainfo, 'utf8');
  });
  afterAll(() => rmSync(extrait, { recursive: true, force: true }));

  it('carries the project version, the computed library dependencies and the fonts of every interface language', () => {
    expect(champs.get('Version')).toBe(version);
    expect(champs.get('Architecture')).toBe(arch);
    const depends = (champs.get('Depends') ?? '').split(',').map((d) => d.trim());
    // Computed from the binary by dpkg-shlibdeps, with their minimum versions.
    for (const bibliotheque of [/^libc6 \(>= /, /^libwebkit2gtk-4\.0-37\b/, /^libwxgtk3\.2-1\b/, /^libbrotli1\b/, /^libsqlite3-0 \(>= 3\.37/])
      expect(depends.some((d) => bibliotheque.test(d)), `${bibliotheque} in ${depends.join(', ')}`).toBe(true);
    for (const { dependance } of tablePolices()) expect(depends).toContain(dependance);
  });

  it('names a font dependency for the writing system of each interface language, and only for them', () => {
    const codes = LANGUES.map((l) => l.code as string);
    const couverts = tablePolices().flatMap((p) => p.langues).filter((c) => c !== '*');
    expect([...couverts].sort()).toEqual([...codes].sort());
  });

  it('installs exactly the binary and its web-process extension, the icons, the desktop entry and the metainfo, under /usr', () => {
    const id = nomEntree.replace(/\.desktop$/, '');
    const icone = entree.get('Icon');
    const binaire = entree.get('Exec')!.split(' ')[0];
    const attendus = [
      `./usr/bin/${binaire}`,
      `./usr/lib/kermela/web-extensions/kermela-octets.so`,
      `./usr/share/applications/${id}.desktop`,
      `./usr/share/metainfo/${id}.metainfo.xml`,
      `./usr/share/icons/hicolor/scalable/apps/${icone}.svg`,
      ...TAILLES.map((n) => `./usr/share/icons/hicolor/${n}x${n}/apps/${icone}.png`),
      ...TAILLES_2X.map((n) => `./usr/share/icons/hicolor/${n}x${n}@2/apps/${icone}.png`),
    ].sort();
    const lignes = reussir('dpkg-deb', ['--contents', deb]).trim().split('\n');
    const fichiers = lignes.filter((l) => l.startsWith('-'));
    expect(fichiers.map((l) => l.split(/\s+/).pop()).sort()).toEqual(attendus);
    // The only link: the toolkit's own extension, in the folder the web process loads.
    const liens = lignes.filter((l) => l.startsWith('l')).map((l) => l.split(/\s+/).slice(5).join(' '));
    expect(liens).toEqual([expect.stringMatching(new RegExp(`^\\./usr/lib/kermela/web-extensions/(webkit2_ext\\w*-3\\.2\\.so) -> /.*/web-extensions/\\1$`))]);
    expect(existsSync(path.join(extrait, liens[0].split(' ')[0])), 'the link leads to the installed toolkit').toBe(true);
    for (const l of fichiers) {
      const [droits, proprietaire, , , , chemin] = l.split(/\s+/);
      expect(proprietaire, chemin).toBe('root/root');
      expect(droits, chemin).toBe(chemin.startsWith('./usr/bin/') ? '-rwxr-xr-x' : '-rw-r--r--');
    }
  });

  it('ships icons drawn at the size of their folder, from the brand logo', () => {
    const icone = entree.get('Icon')!;
    const dossier = path.join(extrait, 'usr/share/icons/hicolor');
    const cas: [string, number][] = [
      ...TAILLES.map((n): [string, number] => [`${n}x${n}`, n]),
      ...TAILLES_2X.map((n): [string, number] => [`${n}x${n}@2`, 2 * n]),
    ];
    for (const [sous, pixels] of cas) expect(taillePng(path.join(dossier, sous, 'apps', `${icone}.png`)), sous).toEqual([pixels, pixels]);
    expect(readFileSync(path.join(dossier, 'scalable/apps', `${icone}.svg`))).toEqual(readFileSync(path.join(racineProjet, 'assets/icon.svg')));
    if (captures) {
      // A sheet of every size, side by side, to look at.
      const images = cas.map(([sous]) => path.join(dossier, sous, 'apps', `${icone}.png`));
      reussir('convert', ['-background', '#d0d4da', ...images, '-gravity', 'south', '+append', path.join(captures, 'paquet-icones.png')]);
    }
  });

  it('ships a desktop entry and metainfo that pass their validators (without the network)', () => {
    const r1 = lancer('desktop-file-validate', [path.join(extrait, 'usr/share/applications', nomEntree)]);
    expect(r1.sortie).toBe('');
    expect(r1.status).toBe(0);
    const r2 = lancer('appstreamcli', ['validate', '--no-net', '--pedantic', fichierMetainfo]);
    expect(r2.status, r2.sortie).toBe(0);
  });

  it('ties the desktop entry, the metainfo, the icon and the window class to one identifier', () => {
    const id = nomEntree.replace(/\.desktop$/, '');
    expect(metainfo).toContain(`<id>${id}</id>`);
    expect(metainfo).toContain(`<launchable type="desktop-id">${nomEntree}</launchable>`);
    expect(metainfo).toContain(`<binary>${entree.get('Exec')!.split(' ')[0]}</binary>`);
    expect(metainfo).toContain(`<release version="${version}" date="`);
    expect(entree.get('Icon')).toBe(id);
    expect(entree.get('StartupWMClass')).toBe(id);
    // French beside English for what the software centre and the menu show.
    for (const cle of ['Comment', 'Comment[fr]', 'GenericName', 'GenericName[fr]']) expect(entree.get(cle), cle).toBeTruthy();
    expect(metainfo).toMatch(/<summary xml:lang="fr">[^<]+<\/summary>/);
    expect(metainfo).toMatch(/<p xml:lang="fr">/);
  });

  it('lists screenshots whose addresses end with pictures kept in the repository', () => {
    const adresses = [...metainfo.matchAll(/<image>([^<]+)<\/image>/g)].map((m) => m[1]);
    expect(adresses.length).toBeGreaterThan(0);
    for (const adresse of adresses) {
      const chemin = adresse.match(/^https:\/\/[^/]+\/(.+\.png)$/)?.[1];
      expect(chemin, adresse).toBeTruthy();
      const fichier = path.join(racineProjet, chemin!);
      expect(existsSync(fichier), fichier).toBe(true);
      // Software centres ask for at least 620 pixels of width; these are the window's full size.
      expect(taillePng(fichier)[0], fichier).toBeGreaterThanOrEqual(1024);
    }
  });

  it('starts from the extracted folder to its window with the icon and the page; a second start with a file hands over and ends', async () => {
    const u = new Utilisateur();
    const fichier = path.join(u.home, 'relevé.json');
    writeFileSync(fichier, '{}');
    // The command line exactly as the desktop entry gives it, with a file for its field code.
    const [commande, ...args] = entree.get('Exec')!.split(' ');
    const binaire = path.join(extrait, 'usr/bin', commande);
    expect(statSync(binaire).mode & 0o111).not.toBe(0);
    const argv = args.map((a) => (a === '%F' || a === '%f' ? fichier : a));
    const p = spawn(binaire, argv, { env: u.env, cwd: u.home, stdio: ['ignore', 'pipe', 'pipe'] });
    let sortie = '';
    p.stdout.on('data', (d) => (sortie += d));
    p.stderr.on('data', (d) => (sortie += d));
    const aides = new Set<number>();
    try {
      let fenetre = '';
      for (const limite = Date.now() + 30_000; !fenetre; await pause(200)) {
        if (p.exitCode !== null) throw new Error(`the extracted binary ended (${p.exitCode}): ${sortie}`);
        if (Date.now() > limite) throw new Error(`no window from the extracted binary: ${sortie}`);
        fenetre = lancer('xdotool', ['search', '--onlyvisible', '--pid', String(p.pid)]).stdout.trim().split('\n')[0];
      }
      for (const a of arbreProcessus(p.pid!)) aides.add(a);

      // The desktop matches the window to its entry by the window's class.
      const classe = reussir('xprop', ['-id', fenetre, 'WM_CLASS']);
      expect(classe).toMatch(new RegExp(`= "${entree.get('StartupWMClass')!.replace(/\./g, '\\.')}", `));

      // The window carries the icon in several sizes; its 32-pixel one is the rendered picture.
      const icones = reussir('xprop', ['-id', fenetre, '-notype', '32c', '_NET_WM_ICON']);
      expect(icones, 'the window has no icon').toMatch(/^_NET_WM_ICON = \d/);
      const valeurs = icones.split('=')[1].split(',').map(Number);
      const tailles: number[] = [];
      let pixels32: number[] = [];
      for (let i = 0; i + 1 < valeurs.length; i += 2 + valeurs[i] * valeurs[i + 1]) {
        tailles.push(valeurs[i]);
        if (valeurs[i] === 32) pixels32 = valeurs.slice(i + 2, i + 2 + 32 * 32);
      }
      expect(tailles).toEqual(expect.arrayContaining([16, 32, 48, 128]));
      const brut = Buffer.alloc(32 * 32 * 4);
      pixels32.forEach((argb, k) => brut.writeUInt32LE(argb >>> 0, k * 4)); // B G R A in memory
      const depuisFenetre = path.join(u.racine, 'icone-fenetre.png');
      writeFileSync(path.join(u.racine, 'icone.bgra'), brut);
      reussir('convert', ['-size', '32x32', '-depth', '8', `bgra:${path.join(u.racine, 'icone.bgra')}`, depuisFenetre]);
      const rendue = path.join(extrait, 'usr/share/icons/hicolor/32x32/apps', `${entree.get('Icon')}.png`);
      const difference = lancer('compare', ['-metric', 'AE', '-fuzz', '2%', depuisFenetre, rendue, 'null:']);
      expect(Number(difference.sortie.trim()), difference.sortie).toBe(0);

      // The page embedded in the binary gets drawn: many colours below the menu bar, not a blank surface.
      const vue = path.join(u.racine, 'fenetre.png');
      let couleurs = 0;
      for (const limite = Date.now() + 60_000; couleurs <= 16 && Date.now() < limite; await pause(500)) {
        reussir('import', ['-window', fenetre, vue]);
        couleurs = Number(reussir('convert', [vue, '-gravity', 'south', '-crop', '100%x90%+0+0', '-format', '%k', 'info:']));
      }
      expect(couleurs, sortie).toBeGreaterThan(16);
      // The web process found the extension where the package put it, beside the toolkit's own.
      const modules = new Set<string>();
      for (const a of arbreProcessus(p.pid!)) {
        aides.add(a);
        const maps = existsSync(`/proc/${a}/maps`) ? readFileSync(`/proc/${a}/maps`, 'utf8') : ''; // a helper may end meanwhile
        for (const l of maps.split('\n')) modules.add(l.split(' ').pop()!);
      }
      expect([...modules]).toEqual(expect.arrayContaining([path.join(extrait, 'usr/lib/kermela/web-extensions/kermela-octets.so'),
        expect.stringMatching(/\/webkit2_ext\w*-3\.2\.so$/)]));
      if (captures) {
        reussir('convert', [depuisFenetre, '-filter', 'point', '-resize', '800%', path.join(captures, 'paquet-icone-fenetre.png')]);
        reussir('cp', [vue, path.join(captures, 'paquet-fenetre.png')]);
      }

      // What a file manager or a second menu click does: the running copy is told and the new one ends.
      const deuxieme = lancer(binaire, argv, { env: u.env, cwd: u.home, timeout: 30_000 });
      expect(deuxieme.status, deuxieme.sortie).toBe(0);
      expect(p.exitCode).toBeNull();
      expect(lancer('xdotool', ['search', '--onlyvisible', '--pid', String(p.pid)]).stdout.trim().split('\n')).toEqual([fenetre]);
    } finally {
      const fin = new Promise((r) => p.on('exit', r));
      if (p.exitCode === null) p.kill('SIGTERM');
      await Promise.race([fin, pause(10_000)]);
      // The web view's helper processes end with it; wait for them before removing their folders.
      for (const limite = Date.now() + 10_000; [...aides].some((a) => existsSync(`/proc/${a}`)) && Date.now() < limite; ) await pause(100);
      u.nettoyer();
    }
  });
});
