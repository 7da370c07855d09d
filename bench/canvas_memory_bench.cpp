// What a canvas costs to create and to hold, beside the peers' one-byte
// images. The bytes are what the C heap holds while the canvas lives
// (glibc's mallinfo2: small blocks plus mapped ones), so every library is
// measured the same way. peldrin keeps three layers (image, mask, scratch),
// their row tables and the span rows; libgd a palette image with its row
// pointers; cairo an A8 surface.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <gd.h>
#include <malloc.h>

#include "peldrin.h"

namespace {

size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

template <typename Create, typename Destroy>
void Measure(benchmark::State &state, Create create, Destroy destroy) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    double held = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        auto canvas = create(w, h);
        held = static_cast<double>(HeapInUse() - before);
        benchmark::DoNotOptimize(canvas);
        destroy(canvas);
    }
    state.counters["bytes"] = held;
    state.counters["bytes_per_pixel"] = held / (static_cast<double>(w) * h);
}

void Canvas_peldrin(benchmark::State &state) {
    Measure(state, [](int w, int h) { return AB(w, h); }, [](PeldrinHandle c) { BA(c); });
}
void Canvas_libgd(benchmark::State &state) {
    Measure(state, [](int w, int h) { return gdImageCreate(w, h); },
            [](gdImagePtr image) { gdImageDestroy(image); });
}
void Canvas_cairo(benchmark::State &state) {
    Measure(state,
            [](int w, int h) { return cairo_image_surface_create(CAIRO_FORMAT_A8, w, h); },
            [](cairo_surface_t *surface) { cairo_surface_destroy(surface); });
}

#define SIZES ->Args({800, 600})->Args({4000, 3000})
BENCHMARK(Canvas_peldrin) SIZES;
BENCHMARK(Canvas_libgd) SIZES;
BENCHMARK(Canvas_cairo) SIZES;
#undef SIZES

}  // namespace
