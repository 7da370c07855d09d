#!/usr/bin/env bash
# The release artefacts, from a build folder of their own (build/package),
# offline: the Debian packages libpeldrin1, libpeldrin-dev and peldrin-tools.
# Lists them with sizes and SHA-256 sums, also written to SHA256SUMS.
# Usage: .ci/package.sh DIST
set -euo pipefail
cd "$(dirname "$0")/.."
dist=$1
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
build=${PELDRIN_PACKAGE_BUILD:-build/package}
# CPack's DEB generator finds the shared objects with file and their
# dependencies with dpkg-shlibdeps.
for tool in dpkg-deb dpkg-shlibdeps file readelf; do
  command -v "$tool" >/dev/null || { echo "package: $tool is missing (apt-get install dpkg-dev file binutils)" >&2; exit 1; }
done
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELDRIN_WERROR=ON \
  -DPELDRIN_BUILD_TESTS=OFF -DPELDRIN_BUILD_BENCH=OFF -DPELDRIN_RECORD=ON \
  -DPELDRIN_PACKAGE=ON -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build "$build" -j"$jobs" >/dev/null
rm -rf "$build/dist"
(cd "$build" && cpack -G DEB >/dev/null 2>&1) || { echo "package: cpack failed; see $build/dist/_CPack_Packages" >&2; exit 1; }
mkdir -p "$dist"
rm -f "$dist"/*.deb "$dist/SHA256SUMS"
cp "$build"/dist/*.deb "$dist/"
(cd "$dist" && sha256sum -- *.deb > SHA256SUMS)
echo "package: the artefacts in $dist:"
(cd "$dist" && while read -r sum name; do
  printf '  %-36s %9s bytes  %s\n' "$name" "$(stat -c %s "$name")" "$sum"
done < SHA256SUMS)
