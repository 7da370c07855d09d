// The rectangular pen: the geometry that the filled and the outlined
// rectangular-pen polylines share.
//
// A pen of w x h pixels has the half-sizes hx = (w + 1) div 2 and
// hy = (h + 1) div 2. Around a vertex (x, y) it covers the columns
// x - hx .. x + hx and the rows y - hy .. y + hy: 2hx + 1 by 2hy + 1 pixels,
// so pens of 3 and 4 pixels both cover 5.
//
// A segment from the earlier vertex P to the later vertex Q sweeps the
// parallelogram Pa, Pb, Qb, Qa, where Pa and Pb are two points of the pen
// at P and Qa, Qb the same points at Q. They are chosen by the direction,
// tested in this order:
//   vertical (P.x = Q.x, also P = Q)   Pa = P + (-hx, 0)    Pb = P + (hx, 0)
//   horizontal (P.y = Q.y)             Pa = P + (0, hy)     Pb = P + (0, -hy)
//   rising right, or falling left      Pa = P + (-hx, hy)   Pb = P + (hx, -hy)
//   falling right, or rising left      Pa = P + (-hx, -hy)  Pb = P + (hx, hy)
// For a slanted segment Pa and Pb are the pen corners farthest apart across
// the direction of travel, and Pb-Qb and Pa-Qa are their tracks. For an
// axis-parallel one they are the ends of the pen's centre line across it;
// the vertex rectangles supply the rest of the swept area.
//
// The points are 64-bit, so vertices anywhere in the 32-bit range give the
// exact figure.
#pragma once

#include <cstdint>

#include "canvas/canvas.h"
#include "stroke/span_table.h"

namespace peldrin {

struct RectPen {
    int32_t hx;
    int32_t hy;
};

// The half-sizes of a pen of w x h pixels (w, h >= 0).
RectPen MakeRectPen(int32_t w, int32_t h);

enum class PenTrack { kVertical, kHorizontal, kRising, kFalling };

struct PenParallelogram {
    PenTrack track;
    SpanPoint pa, pb, qb, qa;
};

PenParallelogram SweptParallelogram(Vertex p, Vertex q, RectPen pen);

// The table above: the direction's track and Pa - P, Pb - P.
struct PenCorners {
    PenTrack track;
    int32_t ax, ay, bx, by;
};
// The direction's signs come from comparing the coordinates, which needs
// no difference (and so no 64-bit one).
inline PenCorners CornerOffsets(Vertex p, Vertex q, RectPen pen) {
    if (q.x == p.x) return {PenTrack::kVertical, -pen.hx, 0, pen.hx, 0};
    if (q.y == p.y) return {PenTrack::kHorizontal, 0, pen.hy, 0, -pen.hy};
    if ((q.x > p.x) == (q.y > p.y)) return {PenTrack::kRising, -pen.hx, pen.hy, pen.hx, -pen.hy};
    return {PenTrack::kFalling, -pen.hx, -pen.hy, pen.hx, pen.hy};
}

// The corners of the pen's rectangle around v: left, bottom, right, top.
// Saturated to 32 bits; the rectangle routines clip them against the
// canvas, where a saturated corner draws what the true one would. The
// half-sizes must lie in 0 .. 2^30, as MakeRectPen's do.
struct PenBox {
    int32_t x1, y1, x2, y2;
};
// v - h and v + h saturated to 32 bits, for 0 <= h <= 2^30: a sum or
// difference wraps exactly when v lies within h of the limit it passes,
// which the comparison tests without forming it.
inline int32_t SaturatedLess(int32_t v, int32_t h) { return v < INT32_MIN + h ? INT32_MIN : v - h; }
inline int32_t SaturatedMore(int32_t v, int32_t h) { return v > INT32_MAX - h ? INT32_MAX : v + h; }
inline PenBox PenRectangle(Vertex v, RectPen pen) {
    return {SaturatedLess(v.x, pen.hx), SaturatedLess(v.y, pen.hy), SaturatedMore(v.x, pen.hx),
            SaturatedMore(v.y, pen.hy)};
}

}  // namespace peldrin
