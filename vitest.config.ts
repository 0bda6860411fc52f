import { defineConfig } from 'vitest/config';

// Unit tests: pure TypeScript beside the modules, and the checks of the project's own tools.
export default defineConfig({
  test: {
    include: ['ui/**/*.test.ts', 'ui/**/*.test.tsx', 'tests/outils/**/*.test.ts'],
    environment: 'node',
    globals: true,
  },
});
