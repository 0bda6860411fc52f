// The lint's layer rules catch what they are meant to catch: each case lints a one-line module
// as if it sat in the given folder.
import { ESLint } from 'eslint';
import { describe, expect, it } from 'vitest';

const eslint = new ESLint({ cwd: new URL('../..', import.meta.url).pathname });

async function refusee(fichier: string, source: string): Promise<boolean> {
  const [r] = await eslint.lintText(`${source}\nexport const x = 1;\n`, { filePath: fichier });
  return r.messages.some((m) => m.ruleId?.endsWith('no-restricted-imports'));
}

describe('import boundaries', () => {
  it.each<[string, string, string, boolean]>([
    ['the model imports nothing of ours', 'ui/model/x.ts', "import { t } from '../i18n';", true],
    ['the model among itself', 'ui/model/x.ts', "import { SOURCES } from './catalogue';", false],
    ['the store and React', 'ui/store/x.ts', "import { useState } from 'react';", true],
    ['the store and a screen', 'ui/store/x.ts', "import { Net } from '../screens/net/Net';", true],
    ['the store and the session', 'ui/store/x.ts', "import { Session } from '../session';", true],
    ['the store and the bridge, values', 'ui/store/x.ts', "import { shellReel } from '../bridge';", true],
    ['the store and the bridge, types', 'ui/store/x.ts', "import type { Shell } from '../bridge';", false],
    ['the session and React', 'ui/session/x.ts', "import { useEffect } from 'react';", true],
    ['the session and the real bridge', 'ui/session/x.ts', "import { shellReel } from '../bridge';", false],
    ['the bridge and the store', 'ui/bridge/x.ts', "import { Magasin } from '../store';", true],
    ['the bridge and a type', 'ui/bridge/x.ts', "import type { Dossier } from '../model';", false],
    ['the bridge and the identity file', 'ui/bridge/x.ts', "import identite from '../../identity.json';", false],
    ['a screen and another screen', 'ui/screens/net/x.tsx', "import { Saisie } from '../saisie/Saisie';", true],
    ['a screen and the shared home', 'ui/screens/net/x.tsx', "import { Pilule } from '../common/Pilule';", false],
    ['a screen and the session', 'ui/screens/net/x.tsx', "import type { OperationsDossier } from '../../session';", false],
    ['a chart and a screen', 'ui/charts/x.tsx', "import { Pilule } from '../screens/common/Pilule';", true],
    ['production code and the test runner', 'ui/store/x.ts', "import { vi } from 'vitest';", true],
    ['production code and test support', 'ui/session/x.ts', "import { creerBanc } from '../../tests/support/ports';", true],
  ])('%s', async (_c, fichier, source, attendu) => {
    expect(await refusee(fichier, source)).toBe(attendu);
  });
});
