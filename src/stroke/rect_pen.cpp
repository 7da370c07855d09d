/*
 * Picks two opposite pen points from a segment's direction and carries them to both ends in 64
 * bits, while vertex rectangles are computed apart from that and saturated.
 */
#include "stroke/rect_pen.h"

#include "canvas/arith.h"
#include "stroke/half_width.h"

namespace peldrin {

RectPen MakeRectPen(int32_t w, int32_t h) { return {PenHalfWidth(w), PenHalfWidth(h)}; }

PenCorners CornerOffsets(Vertex p, Vertex q, RectPen pen) {
    // Widened before subtracting, since two 32-bit coordinates can differ by almost 2^32.
    const int64_t dx = int64_t{q.x} - p.x, dy = int64_t{q.y} - p.y;
    if (dx == 0) return {PenTrack::kVertical, -pen.hx, 0, pen.hx, 0};
    if (dy == 0) return {PenTrack::kHorizontal, 0, pen.hy, 0, -pen.hy};
    // Neither difference is zero here, so equal signs mean rising: (0, 0) to (5, 3) with hx = hy =
    // 2 gives (-2, 2) and (2, -2).
    if ((dx > 0) == (dy > 0)) return {PenTrack::kRising, -pen.hx, pen.hy, pen.hx, -pen.hy};
    return {PenTrack::kFalling, -pen.hx, -pen.hy, pen.hx, pen.hy};
}

PenParallelogram SweptParallelogram(Vertex p, Vertex q, RectPen pen) {
    const PenCorners c = CornerOffsets(p, q, pen);
    PenParallelogram out{};
    out.track = c.track;
    out.pa = {p.x + int64_t{c.ax}, p.y + int64_t{c.ay}};
    out.pb = {p.x + int64_t{c.bx}, p.y + int64_t{c.by}};
    out.qb = {q.x + int64_t{c.bx}, q.y + int64_t{c.by}};
    out.qa = {q.x + int64_t{c.ax}, q.y + int64_t{c.ay}};
    return out;
}

PenBox PenRectangle(Vertex v, RectPen pen) {
    return {SaturateToInt32(int64_t{v.x} - pen.hx), SaturateToInt32(int64_t{v.y} - pen.hy),
            SaturateToInt32(int64_t{v.x} + pen.hx), SaturateToInt32(int64_t{v.y} + pen.hy)};
}

}  // namespace peldrin
