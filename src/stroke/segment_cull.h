// The culling tests of the wide strokes. A segment from p to q whose pen
// reaches rx columns and ry rows from its centre lies wholly beyond one side
// of the canvas when both ends lie more than that beyond the same side. The
// comparisons are with width and height themselves, not the last column and
// row, so a segment that passes can still paint nothing. width and height
// are a canvas's sizes; rx and ry are not negative.
#pragma once

#include <cstdint>

#include "peldrin.h"

namespace peldrin {

inline bool PenBeyondCanvas(int64_t width, int64_t height, Vertex p, Vertex q, int64_t rx,
                            int64_t ry) {
    // An end on the canvas is within reach of every side whatever the pen,
    // so most segments are kept by 32-bit comparisons without the sums.
    const auto w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);
    if ((static_cast<uint32_t>(p.x) < w && static_cast<uint32_t>(p.y) < h) ||
        (static_cast<uint32_t>(q.x) < w && static_cast<uint32_t>(q.y) < h))
        return false;
    const int64_t px = p.x, py = p.y, qx = q.x, qy = q.y;
    return (qx - rx > width && px - rx > width) || (qx + rx < 0 && px + rx < 0) ||
           (qy - ry > height && py - ry > height) || (qy + ry < 0 && py + ry < 0);
}

// The round pens, of half-width r, also skip a segment with no length.
inline bool SegmentCulled(int64_t width, int64_t height, Vertex p, Vertex q, int64_t r) {
    if (p.x == q.x && p.y == q.y) return true;
    return PenBeyondCanvas(width, height, p, q, r, r);
}

}  // namespace peldrin
