// Wide rectangular-pen strokes: a segment costs the rows and columns it
// covers on the canvas, however far its ends lie outside.
#include <benchmark/benchmark.h>

#include "bench_canvas.h"

namespace {

using peldrin::bench::BenchCanvas;

constexpr int32_t kPenW = 27, kPenH = 21;  // 9 x 7 pixels at scale 3

// A slanted stroke from (x0, y0) to (x1, y1) in world units, filled (AL)
// or outlined (AQ).
template <bool kFilled>
void Stroke(benchmark::State &state, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    PeldrinHandle canvas = BenchCanvas();
    for (auto _ : state) {
        Vertex v[2] = {{x0, y0}, {x1, y1}};
        if (kFilled)
            AL(canvas, v, 2, kPenW, kPenH);
        else
            AQ(canvas, v, 2, kPenW, kPenH);
        benchmark::ClobberMemory();
    }
    BA(canvas);
}

template <bool kFilled>
void ShortStroke(benchmark::State &state) {
    Stroke<kFilled>(state, 1200, 900, 1260, 930);  // 20 x 10 pixels
}
template <bool kFilled>
void LongStroke(benchmark::State &state) {
    Stroke<kFilled>(state, 30, 60, 2370, 1740);  // corner to corner
}
template <bool kFilled>
void FarStroke(benchmark::State &state) {
    // Across the canvas from +-reach world units, at a slant.
    const auto reach = static_cast<int32_t>(state.range(0));
    Stroke<kFilled>(state, -reach, 900 - reach / 4, reach, 900 + reach / 4);
}
template <bool kFilled>
void FarOffCanvas(benchmark::State &state) {
    // Wholly below the canvas: culled.
    const auto reach = static_cast<int32_t>(state.range(0));
    Stroke<kFilled>(state, -reach, -1000, reach, -2000);
}

BENCHMARK_TEMPLATE(ShortStroke, true);
BENCHMARK_TEMPLATE(LongStroke, true);
BENCHMARK_TEMPLATE(FarStroke, true)->Arg(1000)->Arg(1000000)->Arg(1000000000);
BENCHMARK_TEMPLATE(FarOffCanvas, true)->Arg(1000000000);
BENCHMARK_TEMPLATE(ShortStroke, false);
BENCHMARK_TEMPLATE(LongStroke, false);
BENCHMARK_TEMPLATE(FarStroke, false)->Arg(1000)->Arg(1000000)->Arg(1000000000);
BENCHMARK_TEMPLATE(FarOffCanvas, false)->Arg(1000000000);

}  // namespace
