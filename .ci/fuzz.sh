#!/usr/bin/env bash
# Runs each libFuzzer harness for a bounded time (PELDRIN_FUZZ_SECONDS, 60
# by default) from a copy of its committed corpus, under ASan+UBSan with the
# exports harness's canaries, and the differential harness (the fast build
# against the plain one). A finding fails the run and is printed as hex,
# ready to be added to the harness's corpus folder; the differential
# harness also prints the shortest script that shows it.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${PELDRIN_FUZZ_SECONDS:-60}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
clang=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$clang" ]; then
  echo "fuzz.sh: clang++ is needed for libFuzzer" >&2
  exit 1
fi

CC=${clang%++} CXX=$clang cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPELDRIN_FUZZ=ON -DPELDRIN_BUILD_BENCH=OFF >/dev/null
cmake --build build/fuzz -j"$jobs" --target exports_fuzz script_fuzz diff_fuzz

work=$(mktemp -d "${TMPDIR:-/tmp}/peldrin-fuzz-XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0
for harness in exports script diff; do
  mkdir -p "$work/$harness/corpus" "$work/$harness/found"
  program="$root/build/fuzz/tests/fuzz/${harness}_fuzz"
  corpus="$root/tests/fuzz/corpus/$harness"
  if [ "$harness" = diff ]; then
    program="$root/build/fuzz/tests/diff/diff_fuzz"
    corpus="$root/tests/diff/corpus"
  fi
  cp "$corpus"/* "$work/$harness/corpus/"
  extra=()
  if [ "$harness" = script ]; then extra+=(-dict="$root/tests/fuzz/script.dict"); fi
  echo "fuzz.sh: $harness for ${seconds}s"
  set +e
  (cd "$work/$harness" &&
    ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      "$program" -max_total_time="$seconds" -timeout=2 \
      -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/$harness/found/" \
      "${extra[@]}" corpus >"$work/$harness/log" 2>&1)
  result=$?
  set -e
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|peak_rss_mb)|^#[0-9]+ +DONE' \
    "$work/$harness/log" | sed "s/^/fuzz.sh: $harness: /" || true
  found=("$work/$harness/found"/*)
  if [ "$result" -ne 0 ] || [ -e "${found[0]}" ]; then
    status=1
    echo "fuzz.sh: $harness FOUND A FAULT (exit $result); the end of its log:" >&2
    tail -n 60 "$work/$harness/log" >&2
    for file in "${found[@]}"; do
      [ -e "$file" ] || continue
      echo "fuzz.sh: reproducer $(basename "$file") ($(stat -c %s "$file") bytes), as hex:" >&2
      od -An -v -tx1 "$file" | tr -d ' \n' >&2
      echo >&2
    done
  fi
done
exit "$status"
