# The PDF printout benchmark runs the real shell, which needs a display: run it under a virtual one.
cd "$(dirname "$0")/.."
exec xvfb-run -a -s "-screen 0 1600x1000x24" npx tsx bench/impression-bureau.ts
