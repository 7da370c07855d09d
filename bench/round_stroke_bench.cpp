// Wide round strokes: a short one, a long one across the canvas, and ones
// whose ends lie far outside it, which must cost what they paint on the
// canvas rather than their length. Also the outline, for comparison.
#include <benchmark/benchmark.h>

#include "bench_canvas.h"

namespace {

using peldrin::bench::BenchCanvas;

using Stroke = void (*)(PeldrinHandle, Vertex *, int32_t, int32_t);

void RunStroke(benchmark::State &state, Stroke stroke, Vertex a, Vertex b) {
    PeldrinHandle canvas = BenchCanvas();
    const auto width = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        Vertex v[2] = {a, b};  // mapped in place, so given afresh each time
        stroke(canvas, v, 2, width);
        benchmark::ClobberMemory();
    }
    BA(canvas);
}

constexpr int32_t kFar = 1000000000;

void ShortFilled(benchmark::State &state) { RunStroke(state, AK, {1200, 900}, {1260, 945}); }
void AcrossFilled(benchmark::State &state) { RunStroke(state, AK, {30, 60}, {2370, 1740}); }
void FarHorizontalFilled(benchmark::State &state) {
    RunStroke(state, AK, {-kFar, 900}, {kFar, 900});
}
void FarSteepFilled(benchmark::State &state) {
    RunStroke(state, AK, {-kFar / 3, -kFar}, {kFar / 3, kFar});
}
void FarOffCanvasFilled(benchmark::State &state) {
    RunStroke(state, AK, {-kFar, -kFar}, {-kFar, kFar});
}
void ShortOutline(benchmark::State &state) { RunStroke(state, AP, {1200, 900}, {1260, 945}); }
void AcrossOutline(benchmark::State &state) { RunStroke(state, AP, {30, 60}, {2370, 1740}); }
void FarSteepOutline(benchmark::State &state) {
    RunStroke(state, AP, {-kFar / 3, -kFar}, {kFar / 3, kFar});
}

// At scale 3 a pen of 36 world units is 12 pixels.
BENCHMARK(ShortFilled)->Arg(36)->Arg(120);
BENCHMARK(AcrossFilled)->Arg(36)->Arg(120);
BENCHMARK(FarHorizontalFilled)->Arg(36)->Arg(120);
BENCHMARK(FarSteepFilled)->Arg(36)->Arg(120);
BENCHMARK(FarOffCanvasFilled)->Arg(36);
BENCHMARK(ShortOutline)->Arg(36)->Arg(120);
BENCHMARK(AcrossOutline)->Arg(36)->Arg(120);
BENCHMARK(FarSteepOutline)->Arg(36)->Arg(120);

}  // namespace
