#!/usr/bin/env bash
# One entry point for the two jobs a fresh machine needs:
#   ./build.sh demo   install what is missing, build, draw the example scene into a BMP
#   ./build.sh test   install what is missing, build, run every test suite
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
jobs=$(nproc 2>/dev/null || echo 2)

install_deps() { bash .ci/install-deps.sh; }

build_native() {
  cmake -S . -B build/native -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELDRIN_WERROR=ON -DPELDRIN_BUILD_BENCH=ON >/dev/null
  cmake --build build/native -j"$jobs"
}

build_sanitized() {
  cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DPELDRIN_WERROR=ON -DPELDRIN_SANITIZE=ON >/dev/null
  cmake --build build/asan -j"$jobs"
}

run_tests() {
  local dir=$1
  ctest --test-dir "$dir" --output-on-failure -j"$jobs"
}

case "${1:-}" in
  demo)
    install_deps
    build_native
    ./build/native/example-scene "$root/scene.bmp"
    ;;
  test)
    install_deps
    build_native
    run_tests build/native
    build_sanitized
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests build/asan
    ;;
  *)
    echo "usage: $0 demo|test" >&2
    exit 2
    ;;
esac
