#!/usr/bin/env bash
# One entry point for the jobs a fresh machine needs:
#   ./build.sh demo   install what the demo needs, build peldrin-draw, draw the example
#                     map into city.bmp and city.png
#   ./build.sh test   install what is missing, build, run every test suite:
#                     native, the Python and JavaScript packages, ASan+UBSan,
#                     32-bit x86 Linux (gcc -m32), then both Windows DLLs under Wine;
#                     with CI=true also bounded fuzzing and ThreadSanitizer
#   ./build.sh package  build the release artefacts into dist/ (the Debian
#                     packages) and list them with their SHA-256 sums
#   ./build.sh web    install emscripten, build the WebAssembly module and serve
#                     the page of web/ on http://127.0.0.1:8000/
set -euo pipefail
cd "$(dirname "$0")"
root=$PWD
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}  # JOBS=8 shares a busy machine

install_deps() { bash .ci/install-deps.sh "$@"; }

build_native() {
  cmake -S . -B build/native -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELDRIN_WERROR=ON \
    -DPELDRIN_BUILD_TESTS=ON -DPELDRIN_REQUIRE_GTEST=ON -DPELDRIN_BUILD_BENCH=ON \
    -DPELDRIN_RECORD=ON >/dev/null
  cmake --build build/native -j"$jobs"
}

# The demo needs only the library and peldrin-draw.
build_demo() {
  cmake -S . -B build/native -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELDRIN_WERROR=ON \
    -DPELDRIN_BUILD_TESTS=OFF -DPELDRIN_BUILD_BENCH=OFF >/dev/null
  cmake --build build/native -j"$jobs" --target peldrin-draw
}

# The 32-bit x86 build of Linux, gcc -m32 with SSE2 doubles: the unit tests
# on the i386 code paths, which the Windows builds check only end to end.
# Debian's libgtest is 64-bit only, so GoogleTest is built from its sources.
build_i686() {
  cmake -S . -B build/i686 -DCMAKE_TOOLCHAIN_FILE=cmake/i686-linux-gnu.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELDRIN_WERROR=ON -DPELDRIN_BUILD_TESTS=ON \
    -DPELDRIN_GTEST_SOURCE=/usr/src/googletest >/dev/null
  cmake --build build/i686 -j"$jobs"
}

build_sanitized() {
  # The differential test runs about eight times slower under the
  # sanitizers, so it runs fewer sequences there.
  cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DPELDRIN_WERROR=ON -DPELDRIN_SANITIZE=ON \
    -DPELDRIN_RECORD=ON -DPELDRIN_DIFF_SEQUENCES=600 >/dev/null
  cmake --build build/asan -j"$jobs"
}

# The Windows builds, cross-compiled with MinGW: build/win32 (i686) and
# build/win64 (x86_64). Their tests run under Wine and compare what they
# draw with the native build.
windows_triple() { case $1 in win32) echo i686-w64-mingw32 ;; win64) echo x86_64-w64-mingw32 ;; esac; }

build_windows() {
  local name=$1
  cmake -S . -B "build/$name" -DCMAKE_TOOLCHAIN_FILE="cmake/$(windows_triple "$name").cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELDRIN_WERROR=ON \
    -DPELDRIN_NATIVE_SCENE="$root/build/native/tests/scene/out/scene" \
    -DPELDRIN_NATIVE_REPLAY="$root/build/native/tests/tool/replay" \
    -DPELDRIN_NATIVE_DIFF="$root/build/native/tests/diff" \
    -DPELDRIN_RECORD=ON -DPELDRIN_NATIVE_DRAW="$root/build/native/tools/peldrin-draw/peldrin-draw" \
    -DPELDRIN_NATIVE_RECORDING="$root/build/native/tests/record/work/host/recording.pd" >/dev/null
  cmake --build "build/$name" -j"$jobs"
}

missing_windows_tools() {
  local triple tool wine
  triple=$(windows_triple "$1")
  wine=wine
  [ "$1" = win64 ] && wine=/usr/lib/wine/wine64
  for tool in "$triple-gcc-win32" "$triple-g++-win32" "$triple-objdump" "$wine"; do
    command -v "$tool" >/dev/null || printf ' %s' "$tool"
  done
}

run_tests() {
  local dir=$1
  ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$jobs"
}

test_windows() {
  local name=$1 missing
  missing=$(missing_windows_tools "$name")
  if [ -n "$missing" ]; then
    # CI must run the Windows tests; elsewhere they are optional.
    if [ "${CI:-}" = true ]; then
      echo "build.sh: the $name tests cannot run, missing:$missing" >&2
      exit 1
    fi
    echo "build.sh: SKIPPING the $name build and its tests, missing:$missing" >&2
    echo "build.sh: (.ci/install-deps.sh installs MinGW and Wine)" >&2
    return 0
  fi
  build_windows "$name"
  run_tests "build/$name"
}

case "${1:-}" in
  demo)
    install_deps demo
    build_demo
    # The script saves city.bmp and city.png into the folder it runs in.
    ./build/native/tools/peldrin-draw/peldrin-draw examples/city.pd
    echo "build.sh: wrote $root/city.bmp and $root/city.png"
    echo "build.sh: peldrin-draw is $root/build/native/tools/peldrin-draw/peldrin-draw"
    ;;
  test)
    install_deps
    build_native
    run_tests build/native
    bash .ci/test-python.sh
    # The JavaScript package against the native build just made.
    bash .ci/test-web.sh
    build_sanitized
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 run_tests build/asan
    build_i686
    run_tests build/i686
    test_windows win32
    test_windows win64
    # CI also fuzzes each harness for a bounded time and runs the threads
    # test under ThreadSanitizer (a few minutes); by hand: .ci/fuzz.sh, .ci/tsan.sh.
    if [ "${CI:-}" = true ]; then
      bash .ci/fuzz.sh
      bash .ci/tsan.sh
      bash .ci/test-packages.sh
    fi
    ;;
  package)
    # DIST=... puts the artefacts elsewhere (the CI's package test does).
    dist=${DIST:-$root/dist}
    bash .ci/package.sh "$dist"
    ;;
  web)
    install_deps web
    bash .ci/build-web.sh
    port=${PELDRIN_WEB_PORT:-8000}
    echo "build.sh: serving the page on http://127.0.0.1:$port/ (Ctrl-C stops it)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory web
    ;;
  *)
    echo "usage: $0 demo|test|package|web" >&2
    exit 2
    ;;
esac
