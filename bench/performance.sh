#!/usr/bin/env bash
# Builds the 2048 x 2048 benchmark natively and for 32-bit Windows, runs the
# native one with the Windows one under Wine as its partner, the two taking
# turns pass by pass on one CPU, and writes docs/performance.md with the
# tables of that run and docs/performance-chart.png, which peldrin-draw draws
# from the script the benchmark writes (docs/performance-chart.pd).
#
#   bench/performance.sh [--reps N]     (default 5)
#
# The sentences of the "what makes the difference" column live in
# bench/performance_notes.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
reps=5
case "${1:-}" in
  --reps) reps=${2:?--reps needs a count}; shift 2 ;;
  "") ;;
  *) echo "usage: bench/performance.sh [--reps N]" >&2; exit 2 ;;
esac
[ $# -eq 0 ] || { echo "usage: bench/performance.sh [--reps N]" >&2; exit 2; }

out=build/perf
jobs=8
mkdir -p "$out"

# The build type is the one that ships (the project's default).
cmake -S . -B "$out/native" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELDRIN_BUILD_BENCH=ON \
  -DPELDRIN_BUILD_TESTS=OFF >/dev/null
cmake --build "$out/native" -j"$jobs" --target peldrin_bench_2048 peldrin-draw >/dev/null

partner=()
if command -v i686-w64-mingw32-g++-win32 >/dev/null && command -v wine >/dev/null; then
  # The toolchain is named only on the first configure (CMake warns later).
  toolchain=()
  [ -f "$out/win32/CMakeCache.txt" ] || toolchain=(-DCMAKE_TOOLCHAIN_FILE=cmake/i686-w64-mingw32.cmake)
  cmake -S . -B "$out/win32" "${toolchain[@]}" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELDRIN_BUILD_BENCH=ON -DPELDRIN_BUILD_TESTS=OFF >/dev/null
  cmake --build "$out/win32" -j"$jobs" --target peldrin_bench_2048 >/dev/null
  # The same memory-backed folder as the native run's BMP writes (Z: is /),
  # another file.
  wine_bmp=()
  [ -d /dev/shm ] && wine_bmp=(--bmp 'Z:\dev\shm\peldrin_bench_2048_win32.bmp')
  export WINEPREFIX="$root/$out/wineprefix" WINEDEBUG=-all
  partner=(--partner wine "$root/$out/win32/peldrin_bench_2048.exe" --serve "${wine_bmp[@]}")
  echo "performance.sh: x86-64 beside the peers, and the 32-bit DLL under Wine in lock step" >&2
else
  echo "performance.sh: no MinGW or Wine; the page gets no 32-bit table" >&2
  echo "performance.sh: x86-64, beside the peers" >&2
fi

# --partner comes last: the rest is the partner's command.
"$out/native/bench/peldrin_bench_2048" --reps "$reps" \
  --notes bench/performance_notes.txt --markdown "$out/tables.md" --chart "$out/performance-chart.pd" \
  "${partner[@]}"

"$out/native/tools/peldrin-draw/peldrin-draw" "$out/performance-chart.pd" -o "$out/chart.png"

cpu=$(lscpu | sed -n 's/^Model name: *//p' | head -1)
{
  cat <<HEAD
# Performance

Measured in one run of \`bench/performance.sh --reps $reps\` on $(date -u '+%Y-%m-%d at %H:%M UTC'),
on $cpu with $(nproc) cores (shared with other builds, so expect a few per cent of noise).

\`peldrin_bench_2048\` draws nine workloads on a 2048 x 2048 canvas of one byte
a pixel, without antialiasing, from a fixed seed: peldrin at 3 world units a
pixel; libgd on a palette image; cairo on an A8 surface with
\`CAIRO_ANTIALIAS_NONE\`; AGG on \`pixfmt_gray8\` (\`renderer_primitives\` for
lines, circles and disks, \`copy_bar\` for rectangles, \`scanline_bin\` at a
coverage threshold of 0.5 for polygons and strokes); and the limit, which
stores exactly the pixels peldrin writes and does nothing else: one
\`memset\` a run (the rectangles' runs merge into one \`memset\` of the
canvas), or one store a pixel for segments and circles. A BMP write is open,
one \`writev\`, close for the limit; every system writes into \`/dev/shm\`, so
that the disk stays out of it.

Every figure is the median over $reps passes of the time per primitive; the
systems take turns pass by pass. Vertices are copied in before each pass's
clock starts. Segments end within 128 pixels of their start, polylines step
up to 96 pixels a vertex, so some shapes are clipped at the edges. libgd
draws the round pen as 9-pixel thick lines and the rectangular pen with a
9 x 9 brush; cairo and AGG fill the rectangular pen's swept hexagons,
prepared before the clock. Both builds are the project's default
(RelWithDebInfo).

The 32-bit figures come from \`PELDRIN.dll\` under Wine in the same run: the
32-bit build of the benchmark runs as the native one's partner, and in each
rep, right after the native systems' passes, it runs its own pass of the
same workload, so the two builds' passes are milliseconds apart and share
the machine's fast and slow phases (figures of two separate runs differed by
up to 2 x for the same code). Both processes are kept to one CPU, since this
machine's CPUs run at different speeds at the same moment.

One workload alone, and a profile of peldrin on it (this machine's counters
are virtual, hence \`cpu-clock\`; callgrind gives repeatable instruction
counts):

    build/perf/native/bench/peldrin_bench_2048 --systems peldrin,cairo,limit octagons
    perf record -e cpu-clock build/perf/native/bench/peldrin_bench_2048 --systems peldrin --reps 20 octagons
    valgrind --tool=callgrind build/perf/native/bench/peldrin_bench_2048 --systems peldrin --reps 1 octagons

## Time per primitive

HEAD
  cat "$out/tables.md"
  if [ ${#partner[@]} -gt 0 ]; then
    cat <<'WIN32'

The last column, "their limits'", is the 32-bit build's limit over the
x86-64 one's, both taken in the same run as the rest: where it is near 1,
storing the pixels costs the 32-bit build no more, and the 32-bit ratio is
the code's own. The 32-bit limit stores the same pixels the same way, except
that its runs go to a store of the benchmark's own, built as glibc's
`memset` of the x86-64 limit is (the widest vector stores the processor
has, masked below 32 bytes with AVX-512, `rep stosb` from 2 KB on, a call a
run), rather than to Wine's `msvcrt` `memset`, which fills long runs at a
quarter of the machine's speed. Its BMP writes are `CreateFile`, one
`WriteFile` each of the file header, the bitmap header with the palette,
and the pixels, and `CloseHandle`, through Wine's file layer, so that row
shows how much of the 32-bit BMP ratio is Wine's.
WIN32
  fi
  cat <<'TAIL'

## The ratios

![peldrin's ratios per workload](performance-chart.png)

Per workload, left to right in the order of the tables: peldrin / fastest peer
(blue), peldrin / limit (orange), 32-bit DLL / x86-64 (green), on a log2 scale
about the black line of 1; the grey lines are 1/8, 1/4, 1/2, 2, 4 and 8. Below
the line peldrin (or the 32-bit build) is faster. The dark ticks mark the
targets; under each group is its workload, drawn with the call it measures.
`peldrin-draw` draws it all from `performance-chart.pd`, which the benchmark
writes.
TAIL
} > "$out/performance.md"
# Only a run that got this far replaces the page, its chart and the script.
cp "$out/performance-chart.pd" docs/performance-chart.pd
cp "$out/chart.png" docs/performance-chart.png
mv "$out/performance.md" docs/performance.md
echo "performance.sh: wrote docs/performance.md and docs/performance-chart.png" >&2
