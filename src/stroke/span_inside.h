// The span operations for a segment whose rows and columns all lie well
// inside the canvas: the same values as span_table.h, span_edge.h and
// span_fill.h record and paint, without the row tests, the clamps and the
// fill's skip tests, which cannot change anything there.
//
// The caller guarantees that every row passed or walked lies in
// 0 .. height - 1, every column in 0 .. width - 1, and that every row of a
// fill range holds 1 <= start <= end.
#pragma once

#include <cstddef>

#include "canvas/arith.h"
#include "raster/run_fill.h"
#include "stroke/span_edge.h"
#include "stroke/span_table.h"

namespace peldrin {

inline SpanRow &SpanAt(const Canvas &canvas, int64_t row) {
    return canvas.spanRows[static_cast<ptrdiff_t>(row)];
}

// WalkSpanEdge for an edge and partner on the canvas; n and m are at most
// the canvas's height and width, so the walk steps every row.
inline void WalkSpanEdgeInside(Canvas &canvas, SpanPoint from, SpanPoint to,
                               SpanPoint partner) {
    if (from.y == to.y) {
        const int64_t left = from.x < to.x ? from.x : to.x, right = from.x < to.x ? to.x : from.x;
        SpanAt(canvas, from.y).start = static_cast<int32_t>(left + 1);
        SpanAt(canvas, from.y).end = static_cast<int32_t>(right + 1);
        return;
    }
    const int64_t dx = to.x - from.x, dy = to.y - from.y;
    const int64_t sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0), sy = dy > 0 ? 1 : -1;
    const uint64_t m = Magnitude(dx), n = Magnitude(dy);
    EdgeColumn column{from.x, sx, sx * static_cast<int64_t>(m / n), 0, m % n, n};
    const auto rows = static_cast<int64_t>(n);
    for (int64_t k = 0, row = from.y; k <= rows; ++k, row += sy) {
        SpanAt(canvas, row + partner.y).end = static_cast<int32_t>(column.x + partner.x + 1);
        SpanAt(canvas, row).start = static_cast<int32_t>(column.x + 1);
        Advance(column);
    }
}

inline void WidenSpanInside(Canvas &canvas, int64_t row, int64_t left, int64_t right) {
    WidenStoredSpan(SpanAt(canvas, row), static_cast<int32_t>(left + 1),
                    static_cast<int32_t>(right + 1));
}

inline void FillSpanRowsInside(const Canvas &canvas, RowRange rows) {
    for (int64_t y = rows.low; y <= rows.high; ++y) {
        const SpanRow span = SpanAt(canvas, y);
        FillRun(canvas.rowTable[y], span.start - 1, span.end - 1, canvas.penWord);
    }
}

}  // namespace peldrin
