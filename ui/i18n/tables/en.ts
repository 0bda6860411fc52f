import type { TableTraduite } from '../types';

// Only the language's own name so far: every other key falls back to French until translated.
const table: TableTraduite = {
  langue: { nom: 'English', code: 'en' },
};
export default table;
