#!/usr/bin/env bash
# peldrin_bench_2048 in lock step with a partner: with itself as the partner
# the partner's figures fill the 32-bit table; a partner that cannot start,
# dies, or answers anything else ends the run with a message and status 1,
# never a hang.
#   lockstep_test.sh BENCH
set -uo pipefail
bench=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

"$bench" --reps 1 --systems peldrin,limit --bmp "$work/native.bmp" rects \
  --partner "$bench" --serve --systems peldrin,limit --bmp "$work/partner.bmp" >"$work/out" 2>&1
status=$?
# The 32-bit table's row: both times and both ratios are figures.
if [ $status -ne 0 ] || ! grep -Eq '^rects +[0-9.]+ [um]?s +[0-9.]+ [um]?s +[0-9.]+ +[0-9.]+$' "$work/out"; then
  echo "FAIL: a good partner (status $status):"; cat "$work/out"; fail=1
fi

bad_partners=(
  "/nonexistent/partner"
  "false"
  "echo hello"
  "sh -c 'echo ready peldrin; read w; echo fast'"
  "sh -c 'echo ready peldrin limit; read w; echo 0.1'"
  "sh -c 'echo ready peldrin; read w; exit 0'"
  "sh -c 'echo ready peldrin; read w; echo 0.1; read w; echo 0.1; read w; exit 3'"
)
for partner in "${bad_partners[@]}"; do
  eval "timeout 60 \"\$bench\" --reps 1 --systems peldrin rects --partner $partner" >/dev/null 2>"$work/err"
  status=$?
  if [ $status -ne 1 ] || ! grep -q partner "$work/err"; then
    echo "FAIL: partner $partner: status $status, said:"; cat "$work/err"; fail=1
  fi
done
exit $fail
