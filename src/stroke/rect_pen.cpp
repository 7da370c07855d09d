#include "stroke/rect_pen.h"

#include "stroke/half_width.h"

namespace peldrin {

RectPen MakeRectPen(int32_t w, int32_t h) { return {PenHalfWidth(w), PenHalfWidth(h)}; }

// The direction's signs come from comparing the coordinates, which needs
// no difference (and so no 64-bit one).
PenCorners CornerOffsets(Vertex p, Vertex q, RectPen pen) {
    if (q.x == p.x) return {PenTrack::kVertical, -pen.hx, 0, pen.hx, 0};
    if (q.y == p.y) return {PenTrack::kHorizontal, 0, pen.hy, 0, -pen.hy};
    if ((q.x > p.x) == (q.y > p.y)) return {PenTrack::kRising, -pen.hx, pen.hy, pen.hx, -pen.hy};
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

namespace {

// v - h and v + h saturated to 32 bits, for 0 <= h <= 2^30: a sum or
// difference wraps exactly when v lies within h of the limit it passes,
// which the comparison tests without forming it.
int32_t SaturatedLess(int32_t v, int32_t h) { return v < INT32_MIN + h ? INT32_MIN : v - h; }
int32_t SaturatedMore(int32_t v, int32_t h) { return v > INT32_MAX - h ? INT32_MAX : v + h; }

}  // namespace

PenBox PenRectangle(Vertex v, RectPen pen) {
    return {SaturatedLess(v.x, pen.hx), SaturatedLess(v.y, pen.hy), SaturatedMore(v.x, pen.hx),
            SaturatedMore(v.y, pen.hy)};
}

}  // namespace peldrin
