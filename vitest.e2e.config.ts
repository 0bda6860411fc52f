import { defineConfig } from 'vitest/config';

// End-to-end tests drive the real page in Chromium and the real shell under Xvfb.
// They share one display and one machine, so they run one file at a time.
export default defineConfig({
  test: {
    include: ['tests/e2e/**/*.e2e.ts'],
    environment: 'node',
    globals: true,
    testTimeout: 120_000,
    hookTimeout: 180_000,
    fileParallelism: false,
    // Firefox is driven over WebDriver BiDi with Node's own WebSocket, behind a flag before Node 22.
    execArgv: typeof WebSocket === 'undefined' ? ['--experimental-websocket'] : [],
  },
});
