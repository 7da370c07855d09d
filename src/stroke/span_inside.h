// The span operations for a segment whose rows and columns all lie well
// inside the canvas: the same values as span_table.h, span_edge.h and
// span_fill.h record and paint, without the row tests and the clamps,
// which cannot change anything there.
//
// The caller guarantees that every row passed or walked lies in
// 0 .. height - 1 and every column in 0 .. width - 1. Every value then fits
// 32 bits, so these step in 32-bit arithmetic, which the 32-bit build
// keeps in single registers.
#pragma once

#include <cstddef>
#include <cstdint>

#include "canvas/arith.h"
#include "raster/run_fill.h"
#include "stroke/span_edge.h"
#include "stroke/span_table.h"

namespace peldrin {

inline SpanRow &SpanAt(const Canvas &canvas, int32_t row) {
    return canvas.spanRows[static_cast<ptrdiff_t>(row)];
}

// WalkSpanEdge for an edge and partner on the canvas: n and m are at most
// the canvas's height and width, so the walk steps every row, in 32 bits.
// Each row gets its `start` and, in the row moved by the partner, its `end`,
// as in the clipping walk; the two stores of a row are independent.
inline void WalkSpanEdgeInside(Canvas &canvas, int32_t xa, int32_t ya, int32_t xb, int32_t yb,
                               int32_t tx, int32_t ty) {
    SpanRow *const span = canvas.spanRows;
    if (ya == yb) {
        span[ya].start = (xa < xb ? xa : xb) + 1;
        span[ya].end = (xa < xb ? xb : xa) + 1;
        return;
    }
    const int32_t sx = xb > xa ? 1 : (xb < xa ? -1 : 0);
    const auto m = static_cast<uint32_t>(xb > xa ? xb - xa : xa - xb);
    const auto n = static_cast<uint32_t>(yb > ya ? yb - ya : ya - yb);
    EdgeStepper<int32_t> column{xa + 1, sx, sx * static_cast<int32_t>(m / n), 0, m % n, n};
    const int32_t sy = yb > ya ? 1 : -1;
    for (int32_t y = ya, k = 0; k <= static_cast<int32_t>(n); ++k, y += sy) {
        span[y + ty].end = column.x + tx;
        span[y].start = column.x;
        Advance(column);
    }
}

inline void WalkSpanEdgeInside(Canvas &canvas, SpanPoint from, SpanPoint to, SpanPoint partner) {
    WalkSpanEdgeInside(canvas, static_cast<int32_t>(from.x), static_cast<int32_t>(from.y),
                       static_cast<int32_t>(to.x), static_cast<int32_t>(to.y),
                       static_cast<int32_t>(partner.x), static_cast<int32_t>(partner.y));
}

// FillSpanRows for rows that all hold both fields, with columns in
// 1 .. width - 2: no row there touches a border column from outside, so the
// fill's only skip left is that of a row out of order.
inline void FillSpanRowsInside(const Canvas &canvas, RowRange rows) {
    // Held in locals: the pixel stores may alias the canvas record.
    const SpanRow *span = canvas.spanRows + rows.low;
    uint8_t *const *image = canvas.rowTable + rows.low;
    const uint32_t pen = canvas.penWord;
    for (auto y = static_cast<int32_t>(rows.low); y <= static_cast<int32_t>(rows.high);
         ++y, ++span, ++image) {
        const int32_t s = span->start, e = span->end;
        if (s <= e) FillRun(*image, s - 1, e - 1, pen);
    }
}

}  // namespace peldrin
