#include "stroke/rect_stroke.h"

#include "canvas/fast_paths.h"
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
// the canvas. Every value of the segment then fits 32 bits. The tests are
// made in 32 bits without wrapping: the half-sizes are at most 2^30, so
// hx + 1 and `reach` fit, and the canvas's sizes less them stay above
// -2^31.
bool FitsInside(const Canvas &canvas, Vertex p, Vertex q, RectPen pen, int32_t reach) {
    const int32_t left = p.x < q.x ? p.x : q.x, right = p.x < q.x ? q.x : p.x;
    const int32_t low = p.y < q.y ? p.y : q.y, high = p.y < q.y ? q.y : p.y;
    return left >= pen.hx + 1 && right < canvas.lastColumn - pen.hx && low >= reach &&
           high < canvas.height - reach;
}

// The steps below in 32 bits, for a segment that fits. The clear is left
// out: the rows of the cleared range beyond the parallelogram's corners
// stay empty and are skipped, and every row between its lowest and its
// highest corner receives both fields from the walks. For `start`, the
// walked cross-section covers the 2hy + 1 rows about its vertex (one row,
// the vertex's, for a vertical segment) and the swept side Pa - Qa runs
// from the corner row where it meets it to the other vertex's; `end` gets
// the same rows from the partners, which the table of corners places
// across from them. So only those rows are filled.
void FillSegmentInside(Canvas &canvas, Vertex p, Vertex q, RectPen pen) {
    const PenCorners c = CornerOffsets(p, q, pen);
    const int32_t low = (p.y < q.y ? p.y : q.y) + (c.ay < c.by ? c.ay : c.by);
    const int32_t high = (p.y < q.y ? q.y : p.y) + (c.ay < c.by ? c.by : c.ay);
    const int32_t pax = p.x + c.ax, pay = p.y + c.ay, pbx = p.x + c.bx, pby = p.y + c.by;
    const int32_t qax = q.x + c.ax, qay = q.y + c.ay;
    if (q.x >= p.x) {
        WalkSpanEdgeInside(canvas, pax, pay, pbx, pby, q.x - p.x, q.y - p.y);
    } else {
        WalkSpanEdgeInside(canvas, qax, qay, q.x + c.bx, q.y + c.by, p.x - q.x, p.y - q.y);
    }
    if (c.track == PenTrack::kHorizontal) {
        WalkSpanEdgeInside(canvas, pbx, pby, q.x + c.bx, q.y + c.by, pax - pbx, pay - pby);
    } else {
        WalkSpanEdgeInside(canvas, pax, pay, qax, qay, pbx - pax, pby - pay);
    }
    FillSpanRowsInside(canvas, {low, high});
}

// The vertices and the pen come as separate words: passed as records, the
// 32-bit build pushes them a word at a time and reloads each as one 8-byte
// word, which the processor cannot forward from the two stores and waits
// for.
SegmentPath FillSegment(Canvas &canvas, int32_t px, int32_t py, int32_t qx, int32_t qy, int32_t hx,
                        int32_t hy, bool mayGoFast) {
    const Vertex p{px, py}, q{qx, qy};
    const RectPen pen{hx, hy};
    // Every row of the parallelogram lies within max(hx, hy) rows of a
    // vertex row; the range keeps one row more each way.
    const int32_t reach = (pen.hx > pen.hy ? pen.hx : pen.hy) + 1;
    if (mayGoFast && FitsInside(canvas, p, q, pen, reach)) {
        FillSegmentInside(canvas, p, q, pen);
        return SegmentPath::kFast;
    }
    const PenParallelogram g = SweptParallelogram(p, q, pen);
    const int64_t low = int64_t{p.y < q.y ? p.y : q.y} - reach;
    const int64_t high = int64_t{p.y > q.y ? p.y : q.y} + reach;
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
    return SegmentPath::kClipped;
}

}  // namespace

SegmentPath FillRectPenSegment(Canvas &canvas, Vertex p, Vertex q, RectPen pen) {
    return FillSegment(canvas, p.x, p.y, q.x, q.y, pen.hx, pen.hy, kFastPaths);
}

SegmentPath FillRectPenSegmentPlain(Canvas &canvas, Vertex p, Vertex q, RectPen pen) {
    return FillSegment(canvas, p.x, p.y, q.x, q.y, pen.hx, pen.hy, false);
}

void FillRectPenPolyline(Canvas &canvas, const Vertex *vertices, int32_t count, int32_t w,
                         int32_t h) {
    DrawRectPenPolyline(
        canvas, vertices, count, w, h, 3,
        [&](const PenBox &b) { FillDeviceRect(canvas, b.x1, b.y1, b.x2, b.y2); },
        [&](Vertex p, Vertex q, RectPen pen) { FillRectPenSegment(canvas, p, q, pen); });
}

}  // namespace peldrin
