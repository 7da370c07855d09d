// Thin polylines: a segment that runs far outside the canvas must cost what
// it draws on the canvas, not its length.
#include <benchmark/benchmark.h>

#include "bench_canvas.h"

namespace {

using peldrin::bench::BenchCanvas;

// Times thin two-point polylines drawn by AU: level and steep segments reaching up to 1000000000
// world units out, and a fan of 64 lines from one point. AU overwrites the vertices with device
// coordinates, so the array is rebuilt before each call, inside the timed loop. Each run makes its
// canvas before the loop and destroys it with BA afterwards.
void FarHorizontalSegment(benchmark::State &state) {
    PeldrinHandle canvas = BenchCanvas();
    const int32_t reach = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        Vertex v[2] = {{-reach, 15}, {reach, 15}};
        AU(canvas, v, 2);
        benchmark::ClobberMemory();
    }
    BA(canvas);
}
BENCHMARK(FarHorizontalSegment)->Arg(1000)->Arg(1000000)->Arg(1000000000);

void FarSteepSegment(benchmark::State &state) {
    PeldrinHandle canvas = BenchCanvas();
    const int32_t reach = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        // Reach 1000 gives (-333, -1000) to (333, 1000), a slope of about 3.
        Vertex v[2] = {{-reach / 3, -reach}, {reach / 3, reach}};
        AU(canvas, v, 2);
        benchmark::ClobberMemory();
    }
    BA(canvas);
}
BENCHMARK(FarSteepSegment)->Arg(1000)->Arg(1000000)->Arg(1000000000);

void StarOfLines(benchmark::State &state) {
    PeldrinHandle canvas = BenchCanvas();
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) {
            // The far ends run along y = 0 from x = 0 to 63 * 37 = 2331.
            Vertex v[2] = {{1200, 900}, {i * 37, 0}};
            AU(canvas, v, 2);
        }
        benchmark::ClobberMemory();
    }
    BA(canvas);
}
BENCHMARK(StarOfLines);

}  // namespace
