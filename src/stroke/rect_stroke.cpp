#include "stroke/rect_stroke.h"

#include "raster/rect.h"
#include "stroke/rect_pen_polyline.h"
#include "stroke/span_edge.h"
#include "stroke/span_fill.h"
#include "stroke/span_inside.h"

namespace peldrin {

namespace {

SpanPoint Minus(SpanPoint a, SpanPoint b) { return {a.x - b.x, a.y - b.y}; }

// The margin within which the clamps, the row tests and the fill's border
// tests cannot change anything: every corner's column in 1 .. width - 2
// (the walks' columns lie between their corners'), and the cleared rows on
// the canvas.
bool FitsInside(const Canvas &canvas, Vertex p, Vertex q, RectPen pen, int64_t reach) {
    const int64_t left = (p.x < q.x ? p.x : q.x) - int64_t{pen.hx};
    const int64_t right = (p.x < q.x ? q.x : p.x) + int64_t{pen.hx};
    const int64_t low = (p.y < q.y ? p.y : q.y) - reach;
    const int64_t high = (p.y < q.y ? q.y : p.y) + reach;
    return left >= 1 && right < canvas.lastColumn && low >= 0 && high < canvas.height;
}

SegmentPath FillSegment(Canvas &canvas, Vertex p, Vertex q, RectPen pen, bool mayGoFast) {
    const PenParallelogram g = SweptParallelogram(p, q, pen);
    // Every row of the parallelogram lies within max(hx, hy) rows of a
    // vertex row; the range keeps one row more each way.
    const int64_t reach = int64_t{pen.hx > pen.hy ? pen.hx : pen.hy} + 1;
    const int64_t low = (p.y < q.y ? p.y : q.y) - reach;
    const int64_t high = (p.y > q.y ? p.y : q.y) + reach;
    const RowRange rows = ClearSpanRows(canvas, low, high);
    const bool fast = mayGoFast && FitsInside(canvas, p, q, pen, reach);
    const auto walk = fast ? WalkSpanEdgeInside : WalkSpanEdge;

    if (q.x >= p.x) {
        walk(canvas, g.pa, g.pb, Minus(g.qa, g.pa));
    } else {
        walk(canvas, g.qa, g.qb, Minus(g.pa, g.qa));
    }
    if (g.track == PenTrack::kHorizontal) {
        walk(canvas, g.pb, g.qb, Minus(g.pa, g.pb));
    } else {
        walk(canvas, g.pa, g.qa, Minus(g.pb, g.pa));
    }
    if (fast) {
        FillSpanRowsInside(canvas, rows);
        return SegmentPath::kFast;
    }
    FillSpanRows(canvas, rows);
    return SegmentPath::kClipped;
}

}  // namespace

SegmentPath FillRectPenSegment(Canvas &canvas, Vertex p, Vertex q, RectPen pen) {
    return FillSegment(canvas, p, q, pen, true);
}

SegmentPath FillRectPenSegmentClipped(Canvas &canvas, Vertex p, Vertex q, RectPen pen) {
    return FillSegment(canvas, p, q, pen, false);
}

void FillRectPenPolyline(Canvas &canvas, const Vertex *vertices, int32_t count, int32_t w,
                         int32_t h) {
    DrawRectPenPolyline(
        canvas, vertices, count, w, h, 3,
        [&](const PenBox &b) { FillDeviceRect(canvas, b.x1, b.y1, b.x2, b.y2); },
        [&](Vertex p, Vertex q, RectPen pen) { FillRectPenSegment(canvas, p, q, pen); });
}

}  // namespace peldrin
