# The store's database in the desktop shell against today's medium (save cycle, start-up);
# needs a display: run under a virtual one.
cd "$(dirname "$0")/.."
exec xvfb-run -a -s "-screen 0 1600x1000x24" npx tsx bench/base-locale.ts
