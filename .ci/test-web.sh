#!/usr/bin/env bash
# The web build and the JavaScript package's tests: builds the WebAssembly
# module with emscripten (build/web, writing web/dist), runs the package's
# node --test suite against the native build's peldrin-draw (so the native
# build comes first), then packs the package with npm and installs the
# tarball into an empty folder, offline, for a smoke test there. Then the
# playground page in the installed chromium, under puppeteer-core from
# web/node_modules (web/browser/), and the size of what the page loads.
# Nothing is downloaded: the package has no dependencies, and puppeteer-core
# is never let fetch a browser.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash .ci/build-web.sh
PELDRIN_DRAW="$root/build/native/tools/peldrin-draw/peldrin-draw" \
  node --test web/test/

work=$(mktemp -d "${TMPDIR:-/tmp}/peldrin-pack-XXXXXX")
trap 'rm -rf "$work"' EXIT
(cd web && npm pack --silent --pack-destination "$work" >/dev/null)
tarball=$(ls "$work"/peldrin-*.tgz)
mkdir "$work/host"
cd "$work/host"
npm init -y >/dev/null
npm install --offline --no-audit --no-fund --silent "$tarball"
expected=$("$root/build/native/tools/peldrin-draw/peldrin-draw" "$root/examples/city.pd" --digest -o "$work/city.bmp" | tail -n 1)
cp "$root/examples/city.pd" .
cat >smoke.mjs <<'SMOKE'
import { readFileSync } from 'node:fs';
import { runScript, ready, Canvas } from 'peldrin';
const run = await runScript(readFileSync('city.pd', 'utf8'));
const city = run.canvases.at(-1);
await ready();
const c = new Canvas(8, 8);
c.destroy();
console.log(`${run.status} ${city.digest} ${city.toBMP().length} ${Canvas.banner()}`);
SMOKE
got=$(node smoke.mjs)
want="0 $expected $(stat -c %s "$work/city.bmp") PELDRIN.dll V1.2"
if [ "$got" != "$want" ]; then
  echo "test-web.sh: the installed package gave '$got', not '$want'" >&2
  exit 1
fi
echo "test-web.sh: the packed package installs and draws examples/city.pd ($got)"
cd "$root"

if [ -d web/node_modules/puppeteer-core ] && [ -f web/dist/editor.js ]; then
  PELDRIN_DRAW="$root/build/native/tools/peldrin-draw/peldrin-draw" \
    node --test web/browser/
elif [ "${CI:-}" = true ]; then
  echo "test-web.sh: the browser tests need web/node_modules (.ci/install-deps.sh runs npm ci in web/)" >&2
  exit 1
else
  echo "test-web.sh: no web/node_modules/puppeteer-core or web/dist/editor.js: the page is not tested in a browser"
fi

# What the page loads, gzipped as a server would send it.
total=0
for f in index.html page.css page.js worker.js src/index.js src/load.js src/png.js \
         dist/commands.js dist/peldrin.mjs dist/peldrin.wasm dist/editor.js; do
  [ -f "web/$f" ] || continue
  size=$(gzip -9 -c "web/$f" | wc -c)
  total=$((total + size))
  printf 'test-web.sh: %-20s %7d bytes gzipped\n' "$f" "$size"
done
echo "test-web.sh: the page loads $total bytes gzipped (the editor and the module included)"
