// The culling test of the wide strokes: a segment from p to q drawn with
// half-width r is skipped when it has no length, or when both ends lie
// more than r beyond the same side of the canvas. The comparisons are
// with width and height themselves, not the last column and row, so a
// segment that passes can still paint nothing.
#pragma once

#include <cstdint>

#include "peldrin.h"

namespace peldrin {

inline bool SegmentCulled(int64_t width, int64_t height, Vertex p, Vertex q, int64_t r) {
    if (p.x == q.x && p.y == q.y) return true;
    const int64_t px = p.x, py = p.y, qx = q.x, qy = q.y;
    return (qx - r > width && px - r > width) || (qx + r < 0 && px + r < 0) ||
           (qy - r > height && py - r > height) || (qy + r < 0 && py + r < 0);
}

}  // namespace peldrin
