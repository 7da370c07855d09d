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
// The rows are stepped in pairs by two steppers, one for the even k and
// one for the odd, each advancing two rows at a time: k * m grows by 2m
// between the rows of one stepper, so each holds the exact floor of its
// rows as a single stepper would (span_edge.h). Two steppers halve the
// chain of dependent carries that bounds the walk's speed. 2m fits 32 bits
// as m is at most the canvas's width.
inline void WalkSpanEdgeInside(Canvas &canvas, SpanPoint from, SpanPoint to,
                               SpanPoint partner) {
    const auto xa = static_cast<int32_t>(from.x), ya = static_cast<int32_t>(from.y);
    const auto xb = static_cast<int32_t>(to.x), yb = static_cast<int32_t>(to.y);
    const auto tx = static_cast<int32_t>(partner.x), ty = static_cast<int32_t>(partner.y);
    if (ya == yb) {
        SpanAt(canvas, ya).start = (xa < xb ? xa : xb) + 1;
        SpanAt(canvas, ya).end = (xa < xb ? xb : xa) + 1;
        return;
    }
    const int32_t sx = xb > xa ? 1 : (xb < xa ? -1 : 0);
    const auto m = static_cast<uint32_t>(xb > xa ? xb - xa : xa - xb);
    const auto n = static_cast<uint32_t>(yb > ya ? yb - ya : ya - yb);
    const int32_t pairStep = sx * static_cast<int32_t>(2 * m / n);
    EdgeStepper<int32_t> even{xa, sx, pairStep, 0, 2 * m % n, n};
    EdgeStepper<int32_t> odd{xa + sx * static_cast<int32_t>(m / n), sx, pairStep, m % n,
                             2 * m % n, n};
    const ptrdiff_t step = yb > ya ? 1 : -1, lag = ty;
    SpanRow *row = &SpanAt(canvas, ya);
    uint32_t k = 0;
    for (; k < n; k += 2, row += 2 * step) {
        row[lag].end = even.x + tx + 1;
        row->start = even.x + 1;
        row[step + lag].end = odd.x + tx + 1;
        row[step].start = odd.x + 1;
        Advance(even);
        Advance(odd);
    }
    if (k == n) {
        row[lag].end = even.x + tx + 1;
        row->start = even.x + 1;
    }
}

// FillSpanRows for rows whose recorded columns all lie in 1 .. width - 2:
// there a row's end is 1 only when it is empty, and no row is [width,
// width], so the fill's skip tests reduce to "empty, or not in order".
inline void FillSpanRowsInside(const Canvas &canvas, RowRange rows) {
    const auto high = static_cast<int32_t>(rows.high);
    for (auto y = static_cast<int32_t>(rows.low); y <= high; ++y) {
        const SpanRow span = SpanAt(canvas, y);
        if (span.start >= 1 && span.start <= span.end)
            FillRun(canvas.rowTable[y], span.start - 1, span.end - 1, canvas.penWord);
    }
}

}  // namespace peldrin
