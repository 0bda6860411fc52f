# The documents folder scan through the real shell needs a display: run it under a virtual one.
cd "$(dirname "$0")/.."
exec xvfb-run -a -s "-screen 0 1600x1000x24" npx tsx bench/documents-bureau.ts
