#include "stroke/round_stroke.h"

#include <cstdint>
#include <initializer_list>

#include "canvas/arith.h"
#include "canvas/fast_paths.h"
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
// value, and the fill's skip tests cannot either: r + 1 columns at the
// sides (so every recorded column lies in 1 .. width - 2), and 2r rows at
// the bottom and top (the rows low - r .. high + r, each widened by a cap
// of r rows, stay on the canvas, so none of them is clamped). Vertices
// that meet it lie on the canvas, so the segment is not culled, and every
// value of its steps fits 32 bits; the comparisons cannot wrap, as r is at
// most kMaxProfiledRadius and the canvas's sizes at most 65532.
bool FitsFastVariant(const Canvas &canvas, Vertex p0, Vertex p1, int32_t r) {
    const int32_t left = r + 1, right = canvas.lastColumn - r;
    const int32_t bottom = 2 * r, top = canvas.height - 2 * r;
    return p0.x >= left && p1.x >= left && p0.x < right && p1.x < right && p0.y >= bottom &&
           p1.y >= bottom && p0.y < top && p1.y < top;
}

// LongSides for a segment that meets the margin, in 32 bits: the
// differences of its vertices are below the canvas's size, so PenOffset
// takes its 32-bit steps, and the offset is at most r + 1 per component.
struct BandWalk32 {
    bool walked;
    int32_t fromX, fromY, toX, toY, partnerX, partnerY;
    bool tame;  // the offset neither exceeds r nor points against the direction
};

BandWalk32 LongSidesInside(Vertex p0, Vertex p1, int32_t r) {
    const int32_t dx = p0.x - p1.x, dy = p0.y - p1.y;
    if (dy == 0) return {false, 0, 0, 0, 0, 0, 0, true};
    const PenVector o = PenOffsetNarrow(dx, dy, r);
    const int32_t k = dy > 0 ? -1 : 1;
    const int32_t sx = k * o.oy, sy = -k * o.ox;  // the walked side, as in LongSides
    const bool tame = o.ox <= r && -o.ox <= r && o.oy <= r && -o.oy <= r && o.ox * dx >= 0 &&
                      o.oy * dy >= 0;
    return {true, p1.x + sx, p1.y + sy, p0.x + sx, p0.y + sy, -2 * sx, -2 * sy, tame};
}

// The fast variant, in 32 bits (every value lies on the canvas), for a
// tame offset. It records the values of the clipping steps, which the
// clamps and row tests would pass unchanged, and keeps per field the least
// `start` and the greatest `end`, as the clipping steps' widening does.
//
// What it can leave out:
// - the clear: with |ox| <= r the walked sides reach every row of the range
//   that lies more than r rows from both vertices, so every row is walked
//   or in a cap. Only the caps' rows are preset, to [INT32_MAX, INT32_MIN],
//   which the walk overwrites and the caps' least and greatest replace as
//   they would a cleared row;
// - the caps' stepping: each widens its rows once, by its widest run
//   (round_cap.h);
// - the fill's tests: every column lies in 1 .. width - 2, so no row is
//   skipped for touching a border, and no row is out of order. A cap row
//   holds its own run. A row of the walked sides alone holds s(y) from the
//   left side and, from the right one, s(y - ty) + tx, the same walk moved
//   by the partner (tx, ty): (2oy, -2ox) for a segment going down (dy > 0,
//   so oy >= 0), (-2oy, 2ox) for one going up (oy <= 0), so tx >= 0. The
//   walk's columns change monotonically along the rows, the way dx points,
//   and ox does not point against dx, so the row y - ty lies the way that
//   does not decrease the column: e(y) - s(y) >= tx >= 0.
void DrawSegmentInside(Canvas &canvas, Vertex p0, Vertex p1, const CapProfile &cap,
                       const BandWalk32 &band) {
    SpanRow *const span = canvas.spanRows;
    const int32_t r = cap.r;
    for (const Vertex c : {p1, p0})
        for (SpanRow *row = span + (c.y - r), *end = row + 2 * r; row <= end; ++row)
            *row = {INT32_MAX, INT32_MIN};
    if (band.walked)
        WalkSpanEdgeInside(canvas, band.fromX, band.fromY, band.toX, band.toY, band.partnerX,
                           band.partnerY);
    WidenByCap(span + (p1.y - r), cap, p1.x);
    WidenByCap(span + (p0.y - r), cap, p0.x);
    uint8_t *const *const image = canvas.rowTable;
    const uint32_t pen = canvas.penWord;
    const int32_t high = (p0.y < p1.y ? p1.y : p0.y) + r;
    for (int32_t y = (p0.y < p1.y ? p0.y : p1.y) - r; y <= high; ++y)
        FillRun(image[y], span[y].start - 1, span[y].end - 1, pen);
}

// fast: the caps' profile, or null for the clipping steps only. The margin
// is tested first, in 32 bits; a segment that meets it takes no 64-bit step.
SegmentPath DrawSegment(Canvas &canvas, Vertex p0, Vertex p1, int64_t r, const CapProfile *fast) {
    if (fast != nullptr && fast->r == r && FitsFastVariant(canvas, p0, p1, fast->r)) {
        if (p0.x == p1.x && p0.y == p1.y) return SegmentPath::kSkipped;
        const BandWalk32 band = LongSidesInside(p0, p1, fast->r);
        // The fast variant needs no clear: it reads only rows it has walked
        // or preset.
        if (band.tame) {
            DrawSegmentInside(canvas, p0, p1, *fast, band);
            return SegmentPath::kFast;
        }
    }
    if (SegmentCulled(canvas.width, canvas.height, p0, p1, r)) return SegmentPath::kSkipped;
    const BandWalk band = LongSides(p0, p1, r);
    const int64_t low = p0.y < p1.y ? p0.y : p1.y, high = p0.y < p1.y ? p1.y : p0.y;
    const RowRange rows = ClearSpanRows(canvas, low - r, high + r);
    if (band.walked) WalkSpanEdge(canvas, band.from, band.to, band.partner);
    if (fast != nullptr && fast->r == r) {
        WidenRoundCapByProfile(canvas, p1.x, p1.y, *fast);
        WidenRoundCapByProfile(canvas, p0.x, p0.y, *fast);
    } else {
        WidenRoundCap(canvas, p1.x, p1.y, r);
        WidenRoundCap(canvas, p0.x, p0.y, r);
    }
    FillSpanRows(canvas, rows);
    return SegmentPath::kClipped;
}

}  // namespace

SegmentPath DrawRoundSegment(Canvas &canvas, Vertex p0, Vertex p1, int64_t r) {
    CapProfile cap;
    MakeCapProfile(r, cap);
    return DrawSegment(canvas, p0, p1, r, kFastPaths ? &cap : nullptr);
}

SegmentPath DrawRoundSegmentPlain(Canvas &canvas, Vertex p0, Vertex p1, int64_t r) {
    return DrawSegment(canvas, p0, p1, r, nullptr);
}

void DrawRoundPolyline(Canvas &canvas, const Vertex *vertices, int32_t count, int32_t pw) {
    if (pw < 3) {
        DrawThinPolyline(canvas, vertices, count);
        return;
    }
    const int64_t r = PenHalfWidth(pw);
    if (count < 2) return;
    CapProfile cap;
    MakeCapProfile(r, cap);
    const CapProfile *const fast = kFastPaths ? &cap : nullptr;
    for (int32_t i = 1; i < count; ++i) DrawSegment(canvas, vertices[i - 1], vertices[i], r, fast);
}

}  // namespace peldrin
