#!/usr/bin/env bash
# A save whose new file cannot be synced must not rename it into place:
# the old file stays byte for byte, nothing is left beside it, and the run
# fails with exit status 1. Through BF in a script, and -o with BF (BMP)
# and with peldrin-draw's own writer (PNG). The same runs without the shim
# must succeed, so that the shim is what makes them fail.
#   save_when_sync_fails.sh SHIM.so DRAW WORK
set -uo pipefail
shim=$1
draw=$2
work=$3
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The names in a folder, one line, sorted: a stray temporary shows here.
names() { (cd "$1" && ls -A | sort | tr '\n' ' '); }

old() { printf 'the old file\n' | cmp -s - "$1"; }

# A sanitizer runtime must otherwise come first among the loaded libraries.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

rm -rf "$work"
mkdir -p "$work"
scene="create 40 30
background #102030
clear
fit 0 0 400 300
colour #FF8000
line 10,10 390,290 10,290"

# Each case: a name, the file it replaces, the script's save line or
# nothing, the options.
run_case() {
  local name=$1 file=$2 save=$3 options=$4 d="$work/$1"
  mkdir -p "$d"
  printf '%s\n%s\n' "$scene" "$save" >"$d/scene.pd"
  printf 'the old file\n' >"$d/$file"
  (cd "$d" && LD_PRELOAD="$shim" "$draw" scene.pd $options >out 2>err)
  local status=$?
  [ "$status" = 1 ] || fail "$name: exit status $status under the failing fsync, not 1 ($(cat "$d/err"))"
  old "$d/$file" || fail "$name: the old file was replaced"
  [ "$(names "$d")" = "$(printf '%s\n' "$file" err out scene.pd | sort | tr '\n' ' ')" ] ||
    fail "$name: left $(names "$d")"
  [ -s "$d/err" ] || fail "$name: no message"
  (cd "$d" && "$draw" scene.pd $options >out 2>err) || fail "$name: the run fails without the shim too"
  ! old "$d/$file" || fail "$name: the run without the shim did not save"
}

run_case script-bf old.bmp 'BF old.bmp' ''
run_case draw-bmp old.bmp '' '-o old.bmp'
run_case draw-png old.png '' '-o old.png'

if [ "$failures" -ne 0 ]; then
  echo "save_when_sync_fails: $failures failures" >&2
  exit 1
fi
echo "save_when_sync_fails: all cases passed"
