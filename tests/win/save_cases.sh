#!/usr/bin/env bash
# The file writer of the Windows build: BF, driven under Wine through
# peldrin_save_host, and the PNG files peldrin-draw.exe writes with it:
#   save_cases.sh WINE HOST.exe DRAW.exe
# Each case gets a fresh folder; the Unix side lays out what Windows cannot
# (links, FIFOs, file-size limits) and checks what is left afterwards.
set -uo pipefail
wine=$1
host=$2
draw=$3
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The Windows name of a Unix path, on Wine's drive for the root.
win() { printf 'Z:%s' "${1//\//\\}"; }

# Runs the host: width, height, Unix path, what BF must return.
save() { "$wine" "$host" "$1" "$2" "$(win "$3")" "$4" >/dev/null; }

# The names in a folder, one line, sorted: a stray temporary shows here.
names() { (cd "$1" && ls -A | sort | tr '\n' ' '); }

# The cases write to devices of their own where the system lets them make
# one, never to the system's: a fault in BF's handling of devices would
# otherwise rename files over them, as root. NUL is Wine's; the system's
# nodes are checked before and after all the same, and a run that finds
# them replaced stops at once.
system_devices() {
  local node minor
  for node in null:3 full:7; do
    minor=${node#*:} node=/dev/${node%:*}
    [ "$node" = /dev/full ] && [ ! -e "$node" ] && [ ! -L "$node" ] && continue
    if [ -L "$node" ] || [ "$(stat -c %F:%t:%T "$node" 2>&1)" != "character special file:1:$minor" ]; then
      echo "FATAL: $node is no longer the system's device ($1); as root: rm -f $node; mknod -m 666 $node c 1 $minor" >&2
      exit 2
    fi
  done
}
system_devices "before the cases"

# Makes a full device in a case folder and prints its path, or the
# system's /dev/full where no device can be made there; nothing when there
# is none.
full_device() {
  if mknod "$1/full" c 1 7 2>/dev/null && : 2>/dev/null >"$1/full"; then
    echo "$1/full"
    return
  fi
  rm -f "$1/full"
  [ -e /dev/full ] && echo /dev/full
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/peldrin-win-save-XXXXXX")
# Wine's server quits a moment after its last client, and a client that
# connects just then fails; a host that waits throughout keeps it up.
"$wine" "$host" 1 1 NUL hold >/dev/null &
keeper=$!
trap '{ kill -KILL "$keeper"; wait "$keeper"; } 2>/dev/null; chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
case_dir() {
  local dir="$scratch/$1"
  mkdir -p "$dir"
  echo "$dir"
}

# The bytes of the two images, saved to names no case uses.
ref=$(case_dir reference)
# The first client can meet the server while it starts up for the keeper
# and fail to connect; this save only sets the cases up, so it is tried
# again, and any case after it meets a running server.
for try in 1 2 3 4 5; do
  save 5 5 "$ref/old.bmp" 1 && break
  sleep 0.5
done
[ -s "$ref/old.bmp" ] || fail "saving the old reference"
save 700 500 "$ref/new.bmp" 1 || fail "saving the new reference"
same() { cmp -s "$1" "$2"; }

# A file replaced whole, its attributes kept, nothing beside it.
d=$(case_dir replace)
cp "$ref/old.bmp" "$d/out.bmp"
"$wine" attrib +h "$(win "$d/out.bmp")" >/dev/null
save 700 500 "$d/out.bmp" 1 || fail "replace: BF did not return 1"
same "$d/out.bmp" "$ref/new.bmp" || fail "replace: the file is not the new image"
"$wine" attrib "$(win "$d/out.bmp")" | cut -c1-10 | grep -q H || fail "replace: the file is no longer hidden"
[ "$(names "$d")" = "out.bmp " ] || fail "replace: left $(names "$d")"

# A write cut short by a file-size limit, as a full disk would: the old
# file stays byte for byte, through a link too.
d=$(case_dir limited)
cp "$ref/old.bmp" "$d/out.bmp"
mkdir "$d/sub" && cp "$ref/old.bmp" "$d/sub/real.bmp" && ln -s sub/real.bmp "$d/link.bmp"
for target in out.bmp link.bmp; do
  (trap '' XFSZ; ulimit -f 64; save 700 500 "$d/$target" 0) || fail "limited $target: BF did not return 0"
done
same "$d/out.bmp" "$ref/old.bmp" || fail "limited: the old file changed"
same "$d/sub/real.bmp" "$ref/old.bmp" || fail "limited: the link's target changed"
[ -L "$d/link.bmp" ] || fail "limited: the link is gone"
[ "$(names "$d")" = "link.bmp out.bmp sub " ] || fail "limited: left $(names "$d")"
[ "$(names "$d/sub")" = "real.bmp " ] || fail "limited: left $(names "$d/sub") in sub"

# A link to an existing file: the target is replaced, the link stays.
d=$(case_dir link)
cp "$ref/old.bmp" "$d/real.bmp" && ln -s real.bmp "$d/link.bmp"
save 700 500 "$d/link.bmp" 1 || fail "link: BF did not return 1"
[ -L "$d/link.bmp" ] || fail "link: the link was replaced"
same "$d/real.bmp" "$ref/new.bmp" || fail "link: the target is not the new image"
[ "$(names "$d")" = "link.bmp real.bmp " ] || fail "link: left $(names "$d")"

# A read-only file is refused and stays.
d=$(case_dir read-only-file)
cp "$ref/old.bmp" "$d/out.bmp" && chmod 444 "$d/out.bmp"
save 700 500 "$d/out.bmp" 0 || fail "read-only file: BF did not return 0"
same "$d/out.bmp" "$ref/old.bmp" || fail "read-only file: the file changed"
[ "$(names "$d")" = "out.bmp " ] || fail "read-only file: left $(names "$d")"

# A read-only folder refuses the save even though the file in it could be
# written. Root may write anywhere, so under root the case runs as nobody,
# with a Wine prefix of that user's own beside the shared one (its first
# boot takes a few seconds) and its own copy of the host and the DLL.
d=$(case_dir read-only-folder)
as_user=()
run_host=$host
if [ "$(id -u)" = 0 ]; then
  prefix="${WINEPREFIX:?}-nobody"
  mkdir -p "$prefix" "$d/bin"
  chown 65534:65534 "$prefix"
  cp "$host" "$(dirname "$host")/PELDRIN.dll" "$d/bin/"
  chmod 755 "$scratch" "$d" "$d/bin"
  chmod 644 "$d/bin"/*
  run_host="$d/bin/$(basename "$host")"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$prefix" WINEPREFIX="$prefix/prefix")
fi
mkdir "$d/place"
cp "$ref/old.bmp" "$d/place/out.bmp"
[ "$(id -u)" = 0 ] && chown -R 65534:65534 "$d/place"
chmod 555 "$d/place"
"${as_user[@]}" "$wine" "$run_host" 700 500 "$(win "$d/place/out.bmp")" 0 >/dev/null ||
  fail "read-only folder: BF did not return 0"
same "$d/place/out.bmp" "$ref/old.bmp" || fail "read-only folder: the file changed"
[ "$(names "$d/place")" = "out.bmp " ] || fail "read-only folder: left $(names "$d/place")"
chmod 755 "$d/place"

# Devices and pipes are written in place.
"$wine" "$host" 40 30 NUL 1 >/dev/null || fail "NUL: BF did not return 1"
d=$(case_dir device)
full=$(full_device "$d")
if [ -n "$full" ]; then
  save 40 30 "$full" 0 || fail "$full: BF did not return 0"
  [ -c "$full" ] || fail "$full is no longer a device"
fi
d=$(case_dir fifo)
mkfifo "$d/pipe"
cat "$d/pipe" >"$d/received" &
reader=$!
save 700 500 "$d/pipe" 1 || fail "FIFO: BF did not return 1"
wait "$reader"
same "$d/received" "$ref/new.bmp" || fail "FIFO: the reader did not get the image"
[ -p "$d/pipe" ] || fail "FIFO: no longer a FIFO"

# A writer killed while it writes leaves the old file or the new one, and
# no temporary file. Each writer saves a 16 MB image once, which takes tens
# of milliseconds, and is killed a few milliseconds in. A kill in the
# instant of the rename may leave the temporary file, as the header says,
# but then it holds the whole new image; anything else beside the file is
# a fault.
d=$(case_dir killed)
save 4000 4000 "$ref/big.bmp" 1 || fail "saving the big reference"
for delay in 0.002 0.004 0.008 0.016 0.032; do
  cp "$ref/old.bmp" "$d/out.bmp"
  coproc writer { exec "$wine" "$host" 4000 4000 "$(win "$d/out.bmp")" hold; }
  read -r -t 60 line <&"${writer[0]}"
  [ "${line%$'\r'}" = ready ] || fail "killed: the writer did not start"
  sleep "$delay"
  kill -KILL "$writer_PID" 2>/dev/null
  wait "$writer_PID" 2>/dev/null
  # Wine's server drops the dead process's handles a moment later.
  sleep 0.2
  same "$d/out.bmp" "$ref/old.bmp" || same "$d/out.bmp" "$ref/big.bmp" ||
    fail "killed after ${delay}s: $(stat -c %s "$d/out.bmp") bytes, neither image"
  for left in "$d"/* "$d"/.*; do
    case ${left##*/} in out.bmp | . | ..) continue ;; esac
    [ -e "$left" ] || continue
    [[ ${left##*/} == "~out.bmp."*.tmp ]] && same "$left" "$ref/big.bmp" && rm "$left" && continue
    fail "killed after ${delay}s: left ${left##*/}"
    rm -rf "$left"
  done
done

# A name near the limit of 255 characters, new and over itself: the
# temporary file's name keeps only a part of it.
d=$(case_dir long-name)
long=$(printf 'n%.0s' $(seq 246))
save 5 5 "$d/$long.bmp" 1 || fail "long name: BF did not return 1 for a new file"
save 700 500 "$d/$long.bmp" 1 || fail "long name: BF did not return 1 over the file"
same "$d/$long.bmp" "$ref/new.bmp" || fail "long name: the file is not the new image"
[ "$(names "$d")" = "$long.bmp " ] || fail "long name: left $(names "$d")"

# peldrin-draw.exe's PNG files go through the same writer: a rewrite cut
# short leaves the good file, and a long name is written. Runs the tool:
# script, -o path, exit status it must give.
run_draw() { "$wine" "$draw" "$(win "$1")" -o "$(win "$2")" >/dev/null 2>&1; [ $? = "$3" ]; }
d=$(case_dir draw)
printf 'create 40 30\nbackground #102030\nclear\n' >"$d/small.pd"
# Some 17 KB of PNG, well past the limit below.
{
  printf 'create 1600 1200\nbackground #102030\nclear\nfit 0 0 4800 3600\ncolour #FF8000\n'
  for i in $(seq 0 40); do echo "line $((i * 120)),0 $((4800 - i * 120)),3600"; done
} >"$d/big.pd"
run_draw "$d/small.pd" "$ref/old.png" 0 || fail "draw: saving the old reference"
run_draw "$d/big.pd" "$ref/new.png" 0 || fail "draw: saving the new reference"
p=$(case_dir draw-png)
cp "$ref/old.png" "$p/out.png"
(trap '' XFSZ; ulimit -f 8; run_draw "$d/big.pd" "$p/out.png" 1) || fail "draw limited: not exit status 1"
same "$p/out.png" "$ref/old.png" || fail "draw limited: the old file changed"
[ "$(names "$p")" = "out.png " ] || fail "draw limited: left $(names "$p")"
p=$(case_dir draw-long-name)
run_draw "$d/small.pd" "$p/$long.png" 0 || fail "draw long name: not exit status 0 for a new file"
run_draw "$d/big.pd" "$p/$long.png" 0 || fail "draw long name: not exit status 0 over the file"
same "$p/$long.png" "$ref/new.png" || fail "draw long name: the file is not the new image"
[ "$(names "$p")" = "$long.png " ] || fail "draw long name: left $(names "$p")"
system_devices "after the cases"

if [ "$failures" -ne 0 ]; then
  echo "save_cases: $failures failures" >&2
  exit 1
fi
echo "save_cases: all cases passed"
