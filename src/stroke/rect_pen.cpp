/*
 * Applies one set of corner offsets to both ends of a segment, so the cross-sections at P and Q
 * match.
 */
#include "stroke/rect_pen.h"

#include "stroke/half_width.h"

namespace peldrin {

RectPen MakeRectPen(int32_t w, int32_t h) { return {PenHalfWidth(w), PenHalfWidth(h)}; }

PenParallelogram SweptParallelogram(Vertex p, Vertex q, RectPen pen) {
    const PenCorners c = CornerOffsets(p, q, pen);
    PenParallelogram out{};
    out.track = c.track;
    // Widening the offset makes each sum 64-bit: p.x = -2^31 with ax = -5 gives -2147483653
    // instead of overflowing.
    out.pa = {p.x + int64_t{c.ax}, p.y + int64_t{c.ay}};
    out.pb = {p.x + int64_t{c.bx}, p.y + int64_t{c.by}};
    out.qb = {q.x + int64_t{c.bx}, q.y + int64_t{c.by}};
    out.qa = {q.x + int64_t{c.ax}, q.y + int64_t{c.ay}};
    return out;
}

}  // namespace peldrin
