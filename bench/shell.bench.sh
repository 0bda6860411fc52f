# Desktop shell figures (start-up against the bare web-view floor, memory, bridge round trips);
# they need a display: run under a virtual one.
cd "$(dirname "$0")/.."
exec xvfb-run -a -s "-screen 0 1600x1000x24" npx tsx bench/shell.mesures.ts
