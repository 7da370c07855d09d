#include "stroke/round_stroke.h"

#include "raster/thin_line.h"
#include "stroke/half_width.h"
#include "stroke/pen_offset.h"
#include "stroke/round_cap.h"
#include "stroke/segment_cull.h"
#include "stroke/span_edge.h"
#include "stroke/span_fill.h"
#include "stroke/span_inside.h"
#include "stroke/span_table.h"

namespace peldrin {

namespace {

// The long sides as one walk: from the side of p1 to the side of p0 into
// `start`, the opposite side (moved by `partner`) into `end`.
struct BandWalk {
    bool walked;  // false for a horizontal segment
    SpanPoint from, to, partner;
};

BandWalk LongSides(Vertex p0, Vertex p1, int64_t r) {
    const int64_t dx = int64_t{p0.x} - p1.x, dy = int64_t{p0.y} - p1.y;
    if (dy == 0) return {false, {}, {}, {}};
    const PenVector o = PenOffset(dx, dy, static_cast<int32_t>(r));
    const int64_t sx = o.oy, sy = -int64_t{o.ox};  // the side vector
    // A segment going down (p0 above p1) walks its p - s side, one going up
    // its p + s side: the left side either way.
    const int64_t k = dy > 0 ? -1 : 1;
    return {true,
            {p1.x + k * sx, p1.y + k * sy},
            {p0.x + k * sx, p0.y + k * sy},
            {-2 * k * sx, -2 * k * sy}};
}

// The margin within which no test of the clipping steps can change a
// value: r columns at the sides, and rows low - r and high + r on the
// canvas.
bool FitsFastVariant(const Canvas &canvas, Vertex p0, Vertex p1, int64_t r, RowRange rows) {
    const int64_t w = canvas.width;
    return p1.x - r >= 0 && p0.x - r >= 0 && p1.x + r < w && p0.x + r < w &&
           rows.low - r >= 0 && rows.high + r < canvas.height;
}

SegmentPath DrawSegment(Canvas &canvas, Vertex p0, Vertex p1, int64_t r, bool mayGoFast) {
    if (SegmentCulled(canvas.width, canvas.height, p0, p1, r)) return SegmentPath::kSkipped;
    const BandWalk band = LongSides(p0, p1, r);
    const int64_t low = p0.y < p1.y ? p0.y : p1.y, high = p0.y < p1.y ? p1.y : p0.y;
    const RowRange rows = ClearSpanRows(canvas, low - r, high + r);
    if (mayGoFast && FitsFastVariant(canvas, p0, p1, r, rows)) {
        if (band.walked) WalkSpanEdgeInside(canvas, band.from, band.to, band.partner);
        WidenRoundCapInside(canvas, p1.x, p1.y, r);
        WidenRoundCapInside(canvas, p0.x, p0.y, r);
        FillSpanRowsInside(canvas, rows);
        return SegmentPath::kFast;
    }
    if (band.walked) WalkSpanEdge(canvas, band.from, band.to, band.partner);
    WidenRoundCap(canvas, p1.x, p1.y, r);
    WidenRoundCap(canvas, p0.x, p0.y, r);
    FillSpanRows(canvas, rows);
    return SegmentPath::kClipped;
}

}  // namespace

SegmentPath DrawRoundSegment(Canvas &canvas, Vertex p0, Vertex p1, int64_t r) {
    return DrawSegment(canvas, p0, p1, r, true);
}

SegmentPath DrawRoundSegmentClipped(Canvas &canvas, Vertex p0, Vertex p1, int64_t r) {
    return DrawSegment(canvas, p0, p1, r, false);
}

void DrawRoundPolyline(Canvas &canvas, const Vertex *vertices, int32_t count, int32_t pw) {
    if (pw < 3) {
        DrawThinPolyline(canvas, vertices, count);
        return;
    }
    const int64_t r = PenHalfWidth(pw);
    for (int32_t i = 1; i < count; ++i) DrawRoundSegment(canvas, vertices[i - 1], vertices[i], r);
}

}  // namespace peldrin
