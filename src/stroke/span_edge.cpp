#include "stroke/span_edge.h"

#include "canvas/arith.h"

namespace peldrin {

namespace {

// One side of a walk: rows y0 + sy * k, columns x0 + sx * floor(k * m / n),
// k = 0 .. n, into `field`. Only the k whose rows lie on the canvas are
// visited; the walk resumes at the first of them with the quotient and
// remainder it would have accumulated.
void WalkSide(Canvas &canvas, int32_t SpanRow::*field, int64_t x0, int64_t y0, int64_t sx,
              int64_t sy, uint64_t m, uint64_t n) {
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

    const MulDivResult at = MulDiv(static_cast<uint64_t>(kLo), m, n);
    // The column is always between x0 and x0 + sx * m, so it fits 64 bits.
    EdgeColumn column{x0 + sx * static_cast<int64_t>(at.quotient), sx,
                      sx * static_cast<int64_t>(m / n), at.remainder, m % n, n};
    int64_t row = y0 + sy * kLo;
    for (int64_t k = kLo; k <= kHi; ++k) {
        canvas.spanRows[row].*field = SpanColumn(canvas, column.x);
        row += sy;
        Advance(column);
    }
}

}  // namespace

void WalkSpanEdge(Canvas &canvas, SpanPoint from, SpanPoint to, SpanPoint partner) {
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
    WalkSide(canvas, &SpanRow::start, from.x, from.y, sx, sy, m, n);
    WalkSide(canvas, &SpanRow::end, from.x + partner.x, from.y + partner.y, sx, sy, m, n);
}

}  // namespace peldrin
