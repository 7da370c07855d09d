// The one-pixel circle outline in device pixels.
//
// The midpoint walk of the first octant is mirrored eight ways:
// (cx +- i, cy +- j) and (cx +- j, cy +- i). A circle whose bounding box
// lies wholly on the canvas is drawn without tests; one that crosses an
// edge tests every point, and writes exactly the fast path's pixels that
// fall on the canvas. A huge circle around the canvas jumps over the steps
// whose points cannot reach it, so it costs what the canvas size costs.
#pragma once

#include <cstdint>

#include "canvas/canvas.h"

namespace peldrin {

void DeviceCircle(const Canvas &canvas, int32_t cx, int32_t cy, int32_t r);

// The paths, for tests that compare them. The fast path requires the
// bounding box on the canvas, and so does its plain twin, which writes the
// eight points of each step in the walk's order; the clipped one takes any
// circle.
void DeviceCircleInside(const Canvas &canvas, int32_t cx, int32_t cy, int32_t r);
void DeviceCircleInsidePlain(const Canvas &canvas, int32_t cx, int32_t cy, int32_t r);
void DeviceCircleClipped(const Canvas &canvas, int32_t cx, int32_t cy, int32_t r);

}  // namespace peldrin
