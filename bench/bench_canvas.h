// The canvas the benchmarks draw on: 800 x 600 pixels, cleared, its world
// window 2400 x 1800 units from the origin, so 3 world units a pixel.
#pragma once

#include "peldrin.h"

namespace peldrin::bench {

constexpr int kW = 800, kH = 600;
constexpr int kScale = 3;  // world units a pixel

inline PeldrinHandle BenchCanvas() {
    PeldrinHandle canvas = AB(kW, kH);
    AH(canvas);
    AW(canvas, 0, 0, kW * kScale, kH * kScale);
    return canvas;
}

}  // namespace peldrin::bench
