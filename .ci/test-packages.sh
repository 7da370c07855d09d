#!/usr/bin/env bash
# The Debian packages end to end: `./build.sh package` into a scratch dist,
# lintian (no errors; its warnings are printed), dpkg -i, the consumer of
# tests/packaging built from the system paths with pkg-config and with
# find_package, /usr/bin/peldrin-draw on the example map, then dpkg --purge
# of all three (not -r: libpeldrin1 has a postrm, which -r would leave
# behind), so that the machine is left as it was. It installs into /usr:
# CI runs it as root on a machine of its own.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
packages=(peldrin-tools libpeldrin-dev libpeldrin1)

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
for p in "${packages[@]}"; do
  if dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    echo "test-packages: $p is installed already; not touching this machine" >&2
    exit 1
  fi
done

work=$(mktemp -d)
cleanup() {
  $SUDO dpkg --purge "${packages[@]}" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
start=$SECONDS

DIST="$work/dist" ./build.sh package
debs=("$work"/dist/*.deb)
[ ${#debs[@]} -eq 3 ] || { echo "test-packages: expected 3 packages, got ${#debs[@]}" >&2; exit 1; }
(cd "$work/dist" && sha256sum -c --quiet SHA256SUMS)

echo "test-packages: lintian"
lint=0
lintian --tag-display-limit 0 --fail-on error "${debs[@]}" >"$work/lintian.txt" 2>&1 || lint=$?
grep -v "running with root privileges" "$work/lintian.txt" || true
[ "$lint" -eq 0 ] || { echo "test-packages: lintian found errors" >&2; exit 1; }

$SUDO dpkg -i "${debs[@]}" >/dev/null

for mode in pkg-config find_package; do
  # No prefix of our own: the consumer finds peldrin where the packages put it.
  cmake -S tests/packaging/consumer -B "$work/consumer-$mode" -DCONSUME_WITH=$mode >/dev/null
  cmake --build "$work/consumer-$mode" >/dev/null
  out=$("$work/consumer-$mode/bin/consumer")
  [[ $out == "consumer: PELDRIN.dll V1.2 draws" ]] ||
    { echo "test-packages: the $mode consumer said: $out" >&2; exit 1; }
done
# pkg-config by hand too, as a Makefile would use it.
# shellcheck disable=SC2046
cc -o "$work/consumer-pc" tests/packaging/consumer/consumer.c $(pkg-config --cflags --libs peldrin)
"$work/consumer-pc" | grep -qx "consumer: PELDRIN.dll V1.2 draws"

[ "$(command -v peldrin-draw)" = /usr/bin/peldrin-draw ]
(cd "$work" && /usr/bin/peldrin-draw "$root/examples/city.pd" --digest >digest.txt)
[ -s "$work/digest.txt" ] || { echo "test-packages: peldrin-draw printed no digest" >&2; exit 1; }
# The installed tool draws what the build tree's does.
if [ -x build/native/tools/peldrin-draw/peldrin-draw ]; then
  (cd "$work" && "$root/build/native/tools/peldrin-draw/peldrin-draw" "$root/examples/city.pd" --digest >digest-native.txt)
  cmp "$work/digest.txt" "$work/digest-native.txt"
fi
man -w peldrin-draw >/dev/null 2>&1 || [ -f /usr/share/man/man1/peldrin-draw.1.gz ]

$SUDO dpkg --purge "${packages[@]}" >/dev/null
for p in "${packages[@]}"; do
  if dpkg-query -W "$p" >/dev/null 2>&1; then
    echo "test-packages: dpkg still knows $p" >&2; exit 1
  fi
done
[ ! -e /usr/lib/x86_64-linux-gnu/libpeldrin.so.1 ] && [ ! -e /usr/bin/peldrin-draw ]
echo "test-packages: the packages pass ($((SECONDS - start)) s)"
