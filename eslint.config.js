// Lint of the page's code: TypeScript, the rules of React hooks, and the layers of the house.
//   screens → session → store → model, with ui/bridge at the side (the only door to the shell).
// Each folder's import boundaries are written here, so they hold without anyone policing them.
import js from '@eslint/js';
import tseslint from 'typescript-eslint';
import reactHooks from 'eslint-plugin-react-hooks';

/** An import restriction for one folder (type-only imports pass where `typesSeulement` says so). */
const limites = (fichiers, motifs, typesSeulement = false) => ({
  files: fichiers,
  // Tests may reach their support (tests/support) and build what they check.
  ignores: ['**/*.test.{ts,tsx}'],
  rules: {
    '@typescript-eslint/no-restricted-imports': ['error', { patterns: motifs.map((m) => ({ ...m, allowTypeImports: typesSeulement || m.allowTypeImports })) }],
  },
});

const REACT = { group: ['react', 'react-dom', 'react-dom/*', 'react/*'], message: 'This layer knows no React: the screens adapt to it.' };
const ECRANS = { regex: '(^|/)screens(/|$)', message: 'Lower layers never import screens.' };
const TESTS = { group: ['vitest', '**/tests/**'], message: 'Production code never imports the test runner or test support.' };

export default tseslint.config(
  { ignores: ['build/**', 'node_modules/**', 'ui/i18n/tables/[a-eg-z]*.ts'] },
  js.configs.recommended,
  ...tseslint.configs.recommended,
  {
    files: ['ui/**/*.{ts,tsx}', 'tests/**/*.ts', 'bench/**/*.ts', 'scripts/**/*.ts'],
    plugins: { 'react-hooks': reactHooks },
    rules: {
      ...reactHooks.configs.recommended.rules,
      // Reports only where the React Compiler would skip a component; the page is not built with
      // the compiler, so there is nothing to preserve.
      'react-hooks/preserve-manual-memoization': 'off',
      '@typescript-eslint/no-unused-vars': ['error', { argsIgnorePattern: '^_', varsIgnorePattern: '^_', caughtErrors: 'none' }],
    },
  },
  // Production code of the page: no test runner, no test support.
  { files: ['ui/**/*.{ts,tsx}'], ignores: ['ui/**/*.test.{ts,tsx}'], rules: { 'no-restricted-imports': ['error', { patterns: [TESTS] }] } },
  // The model imports nothing of ours.
  limites(['ui/model/**/*.ts'], [{ regex: '^\\.\\./', message: 'ui/model imports nothing of ours.' }, REACT]),
  // The store: no React, no screens, no session; the bridge only as types (the shell is a port).
  limites(
    ['ui/store/**/*.ts'],
    [REACT, ECRANS, { regex: '(^|/)session(/|$)', message: 'The store never imports the session.' },
      { regex: '(^|/)bridge(/|$)', message: 'The store takes the shell as an argument: import its types only.', allowTypeImports: true }],
  ),
  // The session: no React, no screens; it may wire the real bridge (reelle.ts).
  limites(['ui/session/**/*.ts'], [REACT, ECRANS]),
  // The bridge imports only types of ours (and the identity file); the browser host's folder
  // reaches the rest of the bridge, nothing above it.
  limites(['ui/bridge/*.ts'], [{ regex: '^\\.\\./(?!\\.\\./identity\\.json$)', message: 'ui/bridge imports only types from the rest of the page.', allowTypeImports: true }]),
  limites(['ui/bridge/navigateur/**/*.ts'], [{ regex: '^\\.\\./\\.\\./(?!\\.\\./identity\\.json$)', message: 'ui/bridge imports only types from the rest of the page.', allowTypeImports: true }]),
  // The web edition's worker and its page side: no React, no screens.
  limites(['ui/web/**/*.ts'], [REACT, ECRANS]),
  // Charts and printing draw what they are given: no screens.
  limites(['ui/charts/**/*.{ts,tsx}', 'ui/printing/**/*.{ts,tsx}', 'ui/i18n/**/*.{ts,tsx}', 'ui/brand/**/*.{ts,tsx}'], [ECRANS]),
  // A screen's folder reaches another screen's folder only through screens/common (the frame,
  // which composes the screens, is the one exception).
  limites(
    ['ui/screens/**/*.{ts,tsx}'],
    [{ regex: '^\\.\\./(?!common(/|$)|\\.\\.(/|$))[^/]+', message: 'Share it through ui/screens/common instead of importing another screen.' }],
  ),
  {
    files: ['ui/screens/frame/**/*.{ts,tsx}'],
    rules: { '@typescript-eslint/no-restricted-imports': 'off' },
  },
);
