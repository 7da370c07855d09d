#!/usr/bin/env bash
# Builds the WebAssembly module of the library and the script engine with
# Debian's emscripten into build/web; the module and the generated Canvas
# calls land in web/dist, where the JavaScript package takes them from.
# Then esbuild bundles the playground's editor (CodeMirror) into
# web/dist/editor.js, from web/node_modules, which install-deps.sh fills
# from web/package-lock.json; without them the page keeps a text area.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
# Debian's emscripten runs its JavaScript optimiser with Debian's acorn.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
if ! command -v emcmake >/dev/null; then
  echo "build-web.sh: emscripten is needed (.ci/install-deps.sh installs it)" >&2
  exit 1
fi
emcmake cmake -S . -B build/web -DCMAKE_BUILD_TYPE=Release -DPELDRIN_WERROR=ON \
  -DPELDRIN_BUILD_TESTS=OFF -DPELDRIN_BUILD_BENCH=OFF >/dev/null
cmake --build build/web -j"$jobs"

# The page's gallery: the scripts of docs/gallery.md and the city, copied
# so that the built folder works offline from any static server.
rm -rf web/dist/gallery
mkdir -p web/dist/gallery
cp docs/gallery/*.pd examples/city.pd web/dist/gallery/
(cd web/dist/gallery && ls *.pd | node -e \
  'process.stdout.write(JSON.stringify(require("fs").readFileSync(0, "utf8").split("\n").filter(Boolean)))' >index.json)

esbuild=web/node_modules/.bin/esbuild
if [ -x "$esbuild" ]; then
  "$esbuild" web/editor/editor.js --bundle --format=esm --minify --log-level=warning \
    --outfile=web/dist/editor.js
else
  echo "build-web.sh: no $esbuild (.ci/install-deps.sh runs npm ci in web/): the page gets a plain text area" >&2
fi
