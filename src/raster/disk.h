// The filled disk in device pixels.
//
// It walks the same midpoint circle as the outline and fills horizontal
// runs instead of plotting points: at every step the rows cy +- i over
// columns cx - j .. cx + j, and at a step that is about to shrink j also
// the rows cy +- j over columns cx - i .. cx + i. Each row thus reaches
// exactly from the leftmost to the rightmost pixel of the outline with the
// same centre and radius. The clipped path limits every run to the canvas,
// so a disk across an edge shows exactly the part of the whole disk that
// falls on the canvas.
#pragma once

#include <cstdint>

#include "canvas/canvas.h"

namespace peldrin {

void FillDeviceDisk(const Canvas &canvas, int32_t cx, int32_t cy, int32_t r);

// The paths, for tests that compare them. The fast path requires the
// bounding box on the canvas, and so does its plain twin, the 64-bit walk
// with a row lookup a run; the clipped one takes any disk.
void FillDeviceDiskInside(const Canvas &canvas, int32_t cx, int32_t cy, int32_t r);
void FillDeviceDiskInsidePlain(const Canvas &canvas, int32_t cx, int32_t cy, int32_t r);
void FillDeviceDiskClipped(const Canvas &canvas, int32_t cx, int32_t cy, int32_t r);

}  // namespace peldrin
