// Shapes that reach far beyond the canvas must cost what they touch on it.
#include <benchmark/benchmark.h>

#include "bench_canvas.h"

namespace {

using namespace peldrin::bench;

// A circle of radius 2^k pixels whose arc passes through the canvas.
void HugeCircleThroughTheCanvas(benchmark::State &state) {
    PeldrinHandle canvas = BenchCanvas();
    const int32_t r = int32_t{1} << state.range(0);  // world diameter 6r stays in 32 bits
    for (auto _ : state) {
        AR(canvas, 400 * kScale, 300 * kScale - r * kScale, 2 * r * kScale);
        benchmark::ClobberMemory();
    }
    BA(canvas);
}
BENCHMARK(HugeCircleThroughTheCanvas)->Arg(10)->Arg(20)->Arg(28);

// A triangle whose far vertex lies a long way right of the canvas.
void PolygonWithAFarVertex(benchmark::State &state) {
    PeldrinHandle canvas = BenchCanvas();
    const int32_t reach = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        Vertex v[4] = {{reach, 300 * kScale}, {100 * kScale, 10 * kScale}, {100 * kScale, 590 * kScale}};
        AO(canvas, v, 3);
        benchmark::ClobberMemory();
    }
    BA(canvas);
}
BENCHMARK(PolygonWithAFarVertex)->Arg(3000)->Arg(3000000)->Arg(2000000000);

}  // namespace
