#!/usr/bin/env bash
# Installs what the build and the tests need on a fresh Debian 12 machine:
# the native toolchain pieces, libgd, cairo and AGG for the benchmarks beside
# peers, the i686 MinGW cross compiler and Wine (32-bit).
# Safe to run again; it skips work that is already done.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

need=()
have() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
for p in cmake pkgconf g++ clang libgtest-dev libbenchmark-dev libgd-dev libcairo2-dev libagg-dev \
         g++-mingw-w64-i686 wine wine32:i386; do
  have "$p" || need+=("$p")
done
# The Python package and its tests, from Debian: no package index is needed.
for p in python3-venv python3-setuptools python3-wheel python3-numpy python3-pil python3-pytest; do
  have "$p" || need+=("$p")
done
if [ ${#need[@]} -eq 0 ]; then
  echo "install-deps: everything present"
  exit 0
fi
echo "install-deps: installing ${need[*]}"
if ! dpkg --print-foreign-architectures | grep -qx i386; then
  $SUDO dpkg --add-architecture i386
fi
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${need[@]}"
