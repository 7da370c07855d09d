#!/usr/bin/env bash
# Installs what the build and the tests need on a fresh Debian 12 machine:
# the native toolchain pieces, zlib, libgd, cairo and AGG for the benchmarks
# beside peers, the i686 and x86_64 MinGW cross compilers with their zlib
# and Wine (32- and 64-bit), gcc -m32 with GoogleTest's sources and the
# 32-bit zlib for the 32-bit x86 build of Linux, pngcheck and Pillow,
# which check the PNG files, and emscripten with the acorn parser its
# optimiser needs, for the web build (npm packs the JavaScript package),
# and chromium with a font, in which the playground page is tested, and
# dpkg-dev, file and lintian, which build and check the Debian packages.
# Safe to run again; it skips work that is already done.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

# `install-deps.sh demo` installs only what the demo needs: the compiler,
# CMake with make (apt leaves it out as a mere recommendation), zlib
# (peldrin-draw's PNG files) and fast_float (the numbers in its scripts).
demo=(cmake make g++ zlib1g-dev libfast-float-dev)
# `install-deps.sh web` installs what the web build needs.
web=(cmake make libfast-float-dev emscripten node-acorn python3)
rest=(pkgconf clang libclang-rt-dev libgtest-dev libbenchmark-dev libgd-dev libcairo2-dev libagg-dev
      g++-mingw-w64-i686 g++-mingw-w64-x86-64-win32 libz-mingw-w64-dev wine wine32:i386 wine64
      gcc-multilib g++-multilib googletest zlib1g-dev:i386
      pngcheck python3-pil chromium fonts-liberation dpkg-dev file lintian "${web[@]}")
case "${1:-}" in
  demo) wanted=("${demo[@]}") ;;
  web) wanted=("${web[@]}") ;;
  *) wanted=("${demo[@]}" "${rest[@]}") ;;
esac

# The playground's editor and its bundler, and puppeteer-core (which drives
# the installed chromium and never downloads one), from web/package-lock.json
# (the npm registry, at install time only; the package itself needs none).
npm_packages() {
  local web
  web="$(cd "$(dirname "$0")/.." && pwd)/web"
  [ "${1:-}" = demo ] && return 0
  if [ -d "$web/node_modules/@codemirror/view" ] && [ -x "$web/node_modules/.bin/esbuild" ] &&
     [ -d "$web/node_modules/puppeteer-core" ]; then return 0; fi
  echo "install-deps: npm ci in $web"
  (cd "$web" && npm ci --no-audit --no-fund) ||
    echo "install-deps: npm ci failed: the playground page keeps a plain text area" >&2
}

need=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
for p in "${wanted[@]}"; do
  have "$p" || need+=("$p")
done
# The Python package and its tests, from Debian: no package index is needed.
if [ "${1:-}" != demo ] && [ "${1:-}" != web ]; then
  for p in python3-venv python3-setuptools python3-wheel python3-numpy python3-pil python3-pytest; do
    have "$p" || need+=("$p")
  done
fi
# npm comes with the nodejs of other sources; Debian's is a package of its own.
if [ "${1:-}" != demo ] && ! command -v npm >/dev/null; then need+=(npm); fi
if [ ${#need[@]} -eq 0 ]; then
  echo "install-deps: everything present"
  npm_packages "${1:-}"
  exit 0
fi
echo "install-deps: installing ${need[*]}"
if [[ " ${need[*]} " == *":i386 "* ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${need[@]}"
npm_packages "${1:-}"
