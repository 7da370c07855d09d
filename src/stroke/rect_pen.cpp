#include "stroke/rect_pen.h"

#include "canvas/arith.h"
#include "stroke/half_width.h"

namespace peldrin {

RectPen MakeRectPen(int32_t w, int32_t h) { return {PenHalfWidth(w), PenHalfWidth(h)}; }

PenParallelogram SweptParallelogram(Vertex p, Vertex q, RectPen pen) {
    const int64_t dx = int64_t{q.x} - p.x, dy = int64_t{q.y} - p.y;
    PenParallelogram out{};
    SpanPoint a{}, b{};
    if (dx == 0) {
        out.track = PenTrack::kVertical;
        a = {-pen.hx, 0};
        b = {pen.hx, 0};
    } else if (dy == 0) {
        out.track = PenTrack::kHorizontal;
        a = {0, pen.hy};
        b = {0, -pen.hy};
    } else if ((dx > 0) == (dy > 0)) {
        out.track = PenTrack::kRising;
        a = {-pen.hx, pen.hy};
        b = {pen.hx, -pen.hy};
    } else {
        out.track = PenTrack::kFalling;
        a = {-pen.hx, -pen.hy};
        b = {pen.hx, pen.hy};
    }
    out.pa = {p.x + a.x, p.y + a.y};
    out.pb = {p.x + b.x, p.y + b.y};
    out.qb = {q.x + b.x, q.y + b.y};
    out.qa = {q.x + a.x, q.y + a.y};
    return out;
}

PenBox PenRectangle(Vertex v, RectPen pen) {
    return {SaturateToInt32(int64_t{v.x} - pen.hx), SaturateToInt32(int64_t{v.y} - pen.hy),
            SaturateToInt32(int64_t{v.x} + pen.hx), SaturateToInt32(int64_t{v.y} + pen.hy)};
}

}  // namespace peldrin
