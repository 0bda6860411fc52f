// What the home screen shows of the demonstration case files before any is opened: one icon per
// template, in the templates' order (./demo, loaded on demand, holds the case files themselves).
export const ICONES_DEMO: readonly string[] = [
  '🎨',
  '💼',
  '🛡️',
  '🧩',
  '⚠️',
  '♿',
  '🪙',
  '🏠',
  '🔁',
  '🌱',
  '🔄',
  '🤝',
  '⏸️',
  '📈',
  '⏮️',
];
