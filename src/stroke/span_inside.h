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
// the canvas's height and width, so the walk steps every row.
//
// The walked side's rows are stepped in pairs by two steppers, one for the
// even k and one for the odd, each advancing two rows at a time: k * m
// grows by 2m between the rows of one stepper, so each holds the exact
// floor of its rows as a single stepper would (span_edge.h). Two steppers
// halve the chain of dependent carries that bounds the walk's speed. 2m
// fits 32 bits as m is at most the canvas's width. The partner side is the
// walked one moved by (tx, ty), so its `end` values are copied from the
// `start` just walked: each row's `start` is read before any later store
// could reach it, since the copy stores only `end`.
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
    const int32_t pairStep = sx * static_cast<int32_t>(2 * m / n);
    EdgeStepper<int32_t> even{xa + 1, sx, pairStep, 0, 2 * m % n, n};
    EdgeStepper<int32_t> odd{xa + 1 + sx * static_cast<int32_t>(m / n), sx, pairStep, m % n,
                             2 * m % n, n};
    // Rows ya + sy * k, indexed so that no pointer steps past the walk.
    const int32_t sy = yb > ya ? 1 : -1;
    uint32_t k = 0;
    for (int32_t y = ya; k < n; k += 2, y += 2 * sy) {
        span[y].start = even.x;
        span[y + sy].start = odd.x;
        Advance(even);
        Advance(odd);
    }
    if (k == n) span[yb].start = even.x;
    SpanRow *const first = span + (ya < yb ? ya : yb);
    SpanRow *const moved = first + ty;
    for (uint32_t i = 0; i <= n; ++i) moved[i].end = first[i].start + tx;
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
