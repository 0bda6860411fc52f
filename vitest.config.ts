import { defineConfig } from 'vitest/config';

// Unit tests: pure TypeScript beside the modules, plus the TS benchmarks' correctness checks.
export default defineConfig({
  test: {
    include: ['ui/**/*.test.ts', 'ui/**/*.test.tsx'],
    environment: 'node',
    globals: true,
  },
});
