// The span operations for a segment whose rows and columns all lie well
// inside the canvas: the same values as span_table.h, span_edge.h and
// span_fill.h record and paint, without the row tests and the clamps,
// which cannot change anything there.
//
// The caller guarantees that every row passed or walked lies in
// 0 .. height - 1 and every column in 0 .. width - 1. Every value then fits
// 32 bits, so these work in 32-bit arithmetic, which the 32-bit build
// keeps in single registers; only the walk's fixed-point sum is 64-bit,
// one add with carry a row.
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
// as in the clipping walk; the two stores of a row are independent. The
// plain twin of the fixed-point walk below, which it also takes where the
// sum would not be exact.
inline void WalkSpanEdgeInsidePlain(Canvas &canvas, int32_t xa, int32_t ya, int32_t xb,
                                      int32_t yb, int32_t tx, int32_t ty) {
    SpanRow *const span = canvas.spanRows;
    if (ya == yb) {
        span[ya].start = (xa < xb ? xa : xb) + 1;
        span[ya].end = (xa < xb ? xb : xa) + 1;
        return;
    }
    const int32_t sx = xb > xa ? 1 : (xb < xa ? -1 : 0);
    const auto m = static_cast<uint32_t>(xb > xa ? xb - xa : xa - xb);
    const auto n = static_cast<uint32_t>(yb > ya ? yb - ya : ya - yb);
    SpanColumnStepper<int32_t> column{xa + 1, sx, sx * static_cast<int32_t>(m / n), 0, m % n, n};
    const int32_t sy = yb > ya ? 1 : -1;
    for (int32_t y = ya, k = 0; k <= static_cast<int32_t>(n); ++k, y += sy) {
        span[y + ty].end = column.x + tx;
        span[y].start = column.x;
        Advance(column);
    }
}

// The longest walk the fixed-point sum is exact for.
constexpr uint32_t kFixedPointRows = 65536;

// The same columns from one 64-bit fixed-point sum a row, without the
// stepper's carry test, which a slanted edge mispredicts row after row.
//
// With M = ceil(2^32 m / n), write 2^32 m = M n - d, 0 <= d < n, and
// k m = Q n + R, 0 <= R < n. Then k M / 2^32 = Q + (R + k d / 2^32) / n,
// and k d < n^2 <= 2^32 for k <= n <= 2^16, so R + k d / 2^32 < n and
// floor(k M / 2^32) = Q = floor(k m / n) on every row. Going left, the sum
// starts 2^32 - 1 above the column and subtracts k M = q 2^32 + f,
// 0 <= f < 2^32, which leaves the column minus q in the high word. The sum
// wraps through unsigned 64 bits; its high word is the column, which fits
// 32 bits. M's low word is divided out in 16-bit digits, so that the
// 32-bit build divides only in 32 bits.
//
// One sum serves both stores of a row, the partner's column being the
// column plus tx, so the 32-bit build keeps the sum, the two row pointers
// and the count in general registers.
inline void WalkSpanEdgeInside(Canvas &canvas, int32_t xa, int32_t ya, int32_t xb, int32_t yb,
                               int32_t tx, int32_t ty) {
    const auto n = static_cast<uint32_t>(yb > ya ? yb - ya : ya - yb);
    if (n == 0 || n > kFixedPointRows) {
        WalkSpanEdgeInsidePlain(canvas, xa, ya, xb, yb, tx, ty);
        return;
    }
    const auto m = static_cast<uint32_t>(xb > xa ? xb - xa : xa - xb);
    const uint32_t r = m % n;  // below n <= 2^16, so r * 2^16 fits
    // ceil(2^32 r / n) = high * 2^16 + ceil(2^16 carried / n), below 2^32;
    // the square pen's cross-sections, at 45 degrees, need no division.
    uint32_t low = 0;
    if (r != 0) {
        const uint32_t high = (r << 16) / n, carried = (r << 16) % n;
        low = high * 65536u + ((carried << 16) + (n - 1)) / n;
    }
    const uint64_t step = (uint64_t{m / n} << 32) + low;
    uint64_t sum = uint64_t{static_cast<uint32_t>(xa + 1)} << 32;
    uint64_t advance = step;
    if (xb < xa) {
        sum += 0xFFFFFFFFu;
        advance = 0 - step;
    }
    // The rows are stored upwards whichever way the walk goes, so that no
    // row pointer is stepped out of the table: a walk going down starts
    // from its last row's sum, sum + n * advance, and takes back one
    // advance a row, which gives each row the sum it had (the sums wrap
    // exactly through unsigned 64 bits).
    SpanRow *row = canvas.spanRows + ya;
    if (yb < ya) {
        sum += uint64_t{n} * advance;
        advance = 0 - advance;
        row = canvas.spanRows + yb;
    }
    const SpanRow *const last = row + n;
    for (;; ++row, sum += advance) {
        const auto x = static_cast<int32_t>(static_cast<uint32_t>(sum >> 32));
        row[ty].end = x + tx;
        row->start = x;
        if (row == last) break;
    }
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
