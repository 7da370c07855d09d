#include "stroke/rect_stroke.h"

#include "raster/rect.h"
#include "stroke/rect_pen_polyline.h"
#include "stroke/span_edge.h"
#include "stroke/span_fill.h"

namespace peldrin {

namespace {

SpanPoint Minus(SpanPoint a, SpanPoint b) { return {a.x - b.x, a.y - b.y}; }

}  // namespace

void FillRectPenSegment(Canvas &canvas, Vertex p, Vertex q, RectPen pen) {
    const PenParallelogram g = SweptParallelogram(p, q, pen);
    // Every row of the parallelogram lies within max(hx, hy) rows of a
    // vertex row; the range keeps one row more each way.
    const int64_t reach = int64_t{pen.hx > pen.hy ? pen.hx : pen.hy} + 1;
    const int64_t low = (p.y < q.y ? p.y : q.y) - reach;
    const int64_t high = (p.y > q.y ? p.y : q.y) + reach;
    const RowRange rows = ClearSpanRows(canvas, low, high);

    if (q.x >= p.x) {
        WalkSpanEdge(canvas, g.pa, g.pb, Minus(g.qa, g.pa));
    } else {
        WalkSpanEdge(canvas, g.qa, g.qb, Minus(g.pa, g.qa));
    }
    if (g.track == PenTrack::kHorizontal) {
        WalkSpanEdge(canvas, g.pb, g.qb, Minus(g.pa, g.pb));
    } else {
        WalkSpanEdge(canvas, g.pa, g.qa, Minus(g.pb, g.pa));
    }
    FillSpanRows(canvas, rows);
}

void FillRectPenPolyline(Canvas &canvas, const Vertex *vertices, int32_t count, int32_t w,
                         int32_t h) {
    DrawRectPenPolyline(
        canvas, vertices, count, w, h, 3,
        [&](const PenBox &b) { FillDeviceRect(canvas, b.x1, b.y1, b.x2, b.y2); },
        [&](Vertex p, Vertex q, RectPen pen) { FillRectPenSegment(canvas, p, q, pen); });
}

}  // namespace peldrin
