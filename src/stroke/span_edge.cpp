#include "stroke/span_edge.h"

#include "canvas/arith.h"
#include "canvas/fast_paths.h"

namespace peldrin {

namespace {

// Stores `count` rows of a side from `row` on, a row apart in the
// direction sy, each the stored form of the stepper's column. The rows lie
// on the canvas, so their count fits 32 bits.
template <typename Int>
void StoreSide(Canvas &canvas, int32_t SpanRow::*field, int32_t row, int32_t sy, int32_t count,
               SpanColumnStepper<Int> column) {
    const Int width = canvas.width;
    SpanRow *const span = canvas.spanRows;
    for (; count != 0; --count, row += sy) {
        const Int x = column.x;
        span[row].*field = static_cast<int32_t>(x < 0 ? 1 : (x >= width ? width : x + 1));
        Advance(column);
    }
}

// A walk whose columns all lie within +-2^29 steps in 32 bits: m is then
// below 2^30, so the column, its step and the column one step past the
// last row fit, and n below 2^31 keeps the remainder and its step, each
// less than n, summing within 32 unsigned bits. The stepper holds the same
// quotient and remainder either way, so it stores the same columns.
constexpr int64_t kNarrowColumn = int64_t{1} << 29;

// One side of a walk: rows y0 + sy * k, columns x0 + sx * floor(k * m / n),
// k = 0 .. n, into `field`. Only the k whose rows lie on the canvas are
// visited; the walk resumes at the first of them with the quotient and
// remainder it would have accumulated.
void WalkSide(Canvas &canvas, int32_t SpanRow::*field, int64_t x0, int64_t y0, int64_t sx,
              int64_t sy, uint64_t m, uint64_t n, bool mayNarrow) {
    const int64_t lastRow = canvas.height - 1;
    // Rows on the canvas: 0 <= y0 + sy * k <= lastRow.
    int64_t kLo, kHi;
    if (sy > 0) {
        kLo = y0 < 0 ? -y0 : 0;
        kHi = lastRow - y0;
    } else {
        kLo = y0 > lastRow ? y0 - lastRow : 0;
        kHi = y0;
    }
    if (kHi > static_cast<int64_t>(n)) kHi = static_cast<int64_t>(n);
    if (kLo > kHi) return;

    // A walk that starts on the canvas, as most do, has nothing to skip.
    const MulDivResult at =
        kLo == 0 ? MulDivResult{0, 0} : MulDiv(static_cast<uint64_t>(kLo), m, n);
    // The column is always between x0 and x0 + sx * m, so it fits 64 bits.
    const int64_t x = x0 + sx * static_cast<int64_t>(at.quotient);
    const auto row = static_cast<int32_t>(y0 + sy * kLo);
    const int64_t xEnd = x0 + sx * static_cast<int64_t>(m);
    if (mayNarrow && x0 > -kNarrowColumn && x0 < kNarrowColumn && xEnd > -kNarrowColumn &&
        xEnd < kNarrowColumn && n < (uint64_t{1} << 31)) {
        const auto sx32 = static_cast<int32_t>(sx);
        const auto m32 = static_cast<uint32_t>(m), n32 = static_cast<uint32_t>(n);
        StoreSide(canvas, field, row, static_cast<int32_t>(sy), static_cast<int32_t>(kHi - kLo + 1),
                  SpanColumnStepper<int32_t>{static_cast<int32_t>(x), sx32,
                                       sx32 * static_cast<int32_t>(m32 / n32),
                                       static_cast<uint32_t>(at.remainder), m32 % n32, n32});
        return;
    }
    StoreSide(canvas, field, row, static_cast<int32_t>(sy), static_cast<int32_t>(kHi - kLo + 1),
              EdgeColumn{x, sx, sx * static_cast<int64_t>(m / n), at.remainder, m % n, n});
}

void Walk(Canvas &canvas, SpanPoint from, SpanPoint to, SpanPoint partner, bool mayNarrow) {
    if (from.y == to.y) {
        if (from.x < to.x) {
            SetSpanStart(canvas, from.y, from.x);
            SetSpanEnd(canvas, from.y, to.x);
        } else {
            SetSpanEnd(canvas, from.y, from.x);
            SetSpanStart(canvas, from.y, to.x);
        }
        return;
    }
    // Each row of a walk gets one value per field, so the two sides can be
    // walked one after the other instead of interleaved.
    const int64_t dx = to.x - from.x, dy = to.y - from.y;
    const int64_t sx = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const int64_t sy = dy > 0 ? 1 : -1;
    const uint64_t m = Magnitude(dx), n = Magnitude(dy);
    WalkSide(canvas, &SpanRow::start, from.x, from.y, sx, sy, m, n, mayNarrow);
    WalkSide(canvas, &SpanRow::end, from.x + partner.x, from.y + partner.y, sx, sy, m, n,
             mayNarrow);
}

}  // namespace

void WalkSpanEdge(Canvas &canvas, SpanPoint from, SpanPoint to, SpanPoint partner) {
    Walk(canvas, from, to, partner, kFastPaths);
}

void WalkSpanEdgePlain(Canvas &canvas, SpanPoint from, SpanPoint to, SpanPoint partner) {
    Walk(canvas, from, to, partner, false);
}

}  // namespace peldrin
