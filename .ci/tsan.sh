#!/usr/bin/env bash
# ThreadSanitizer over the threads test: eight canvases drawn and saved on
# eight threads at once. Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELDRIN_WERROR=ON -DPELDRIN_TSAN=ON >/dev/null
cmake --build build/tsan -j"$jobs" --target peldrin_unit_tests
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ./build/tsan/tests/peldrin_unit_tests --gtest_filter='Threads.*'
