#!/usr/bin/env bash
# One entry point for the two jobs a fresh machine needs:
#   ./build.sh demo   install what is missing, build, draw the example map into city.bmp
#   ./build.sh test   install what is missing, build, run every test suite:
#                     native, ASan+UBSan, then the Windows DLL under Wine
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}  # JOBS=8 shares a busy machine

install_deps() { bash .ci/install-deps.sh; }

build_native() {
  cmake -S . -B build/native -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELDRIN_WERROR=ON -DPELDRIN_BUILD_BENCH=ON >/dev/null
  cmake --build build/native -j"$jobs"
}

build_sanitized() {
  cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DPELDRIN_WERROR=ON -DPELDRIN_SANITIZE=ON >/dev/null
  cmake --build build/asan -j"$jobs"
}

# The 32-bit Windows build, cross-compiled with MinGW. Its tests run under
# Wine and compare the scene it draws with the native build's.
build_win32() {
  cmake -S . -B build/win32 -DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELDRIN_WERROR=ON \
    -DPELDRIN_NATIVE_SCENE="$root/build/native/tests/scene/out/scene" \
    -DPELDRIN_NATIVE_REPLAY="$root/build/native/tests/tool/replay" >/dev/null
  cmake --build build/win32 -j"$jobs"
}

missing_win32_tools() {
  local tool
  for tool in i686-w64-mingw32-gcc-win32 i686-w64-mingw32-g++-win32 i686-w64-mingw32-objdump wine; do
    command -v "$tool" >/dev/null || printf ' %s' "$tool"
  done
}

run_tests() {
  local dir=$1
  ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$jobs"
}

test_win32() {
  local missing
  missing=$(missing_win32_tools)
  if [ -n "$missing" ]; then
    # CI must run the Windows tests; elsewhere they are optional.
    if [ "${CI:-}" = true ]; then
      echo "build.sh: the Windows tests cannot run, missing:$missing" >&2
      exit 1
    fi
    echo "build.sh: SKIPPING the Windows build and its tests, missing:$missing" >&2
    echo "build.sh: (.ci/install-deps.sh installs MinGW and Wine)" >&2
    return 0
  fi
  build_win32
  run_tests build/win32
}

case "${1:-}" in
  demo)
    install_deps
    build_native
    # The script saves city.bmp into the folder it runs in.
    ./build/native/tools/peldrin-draw/peldrin-draw examples/city.pd
    echo "build.sh: wrote $root/city.bmp"
    ;;
  test)
    install_deps
    build_native
    run_tests build/native
    bash .ci/test-python.sh
    build_sanitized
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests build/asan
    test_win32
    ;;
  *)
    echo "usage: $0 demo|test" >&2
    exit 2
    ;;
esac
