// Mask mode: entering clears the rectangle and leaving composites it, so a
// round trip costs the rectangle's area and nothing for the rest of the
// canvas.
#include <benchmark/benchmark.h>

#include "bench_canvas.h"

namespace {

using namespace peldrin::bench;

void MaskRoundTrip(benchmark::State &state) {
    PeldrinHandle canvas = BenchCanvas();
    AI(canvas, 0x000000FF);
    const int32_t side = static_cast<int32_t>(state.range(0)) * kScale;
    for (auto _ : state) {
        BB(canvas, 0, side - 1, side - 1, 0);
        Vertex v[2] = {{0, 0}, {side, side}};
        AU(canvas, v, 2);
        BC(canvas);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(0));
    BA(canvas);
}
BENCHMARK(MaskRoundTrip)->Arg(16)->Arg(100)->Arg(600);

}  // namespace
