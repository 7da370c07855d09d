// The span edge walker: records one straight edge into the span table.
//
// `WalkSpanEdge` (canvas, from, to, partner) walks the edge from `from` to
// `to` one row at a time and stores its column into `start`; the same edge
// moved by `partner` goes into `end`. So one call records both long sides
// of a band: the walked side on the left, its parallel partner on the right.
//
// Row k of the walk (k = 0 .. n, n = |to.y - from.y|) is from.y + sy * k at
// column from.x + sx * floor(k * m / n), m = |to.x - from.x|: the offset is
// truncated toward `from`, so the first and last rows hold exactly from.x
// and to.x, and walking the edge from its other end can give other columns
// in between. Callers name the end they start from.
//
// A horizontal edge (from.y = to.y) records only its row, without the
// partner: `start` gets the smaller and `end` the larger of the two x.
//
// Rows off the canvas receive nothing but still count in k; they are
// skipped arithmetically, so an edge costs only the rows it has on the
// canvas. k * m is exact however far the edge reaches.
#pragma once

#include <type_traits>

#include "stroke/span_table.h"

namespace peldrin {

void WalkSpanEdge(Canvas &canvas, SpanPoint from, SpanPoint to, SpanPoint partner);

// The plain twin: the same walk stepped in 64 bits throughout, as the plain
// build walks; WalkSpanEdge steps in 32 where the columns allow. For the
// tests that compare the two.
void WalkSpanEdgePlain(Canvas &canvas, SpanPoint from, SpanPoint to, SpanPoint partner);

// The column of a walk, x0 + sx * floor(k * m / n), advanced one row (one
// k) at a time by its quotient and remainder: k * m grows by m a row, which
// adds m / n to the quotient and m mod n to the remainder, carrying one
// column when the remainder reaches n. Every row thus holds the exact
// floor. The clipping walk steps in 64 bits; the walks of segments wholly
// on the canvas step in 32, where m and n are at most the canvas's size.
template <typename Int>
struct SpanColumnStepper {
    using UInt = std::make_unsigned_t<Int>;
    Int x;
    Int sx;
    Int stepX;            // sx * (m / n)
    UInt remainder;       // k * m mod n
    UInt stepRemainder;   // m mod n
    UInt n;
};
using EdgeColumn = SpanColumnStepper<int64_t>;

template <typename Int>
inline void Advance(SpanColumnStepper<Int> &c) {
    c.x += c.stepX;
    c.remainder += c.stepRemainder;
    if (c.remainder >= c.n) {
        c.remainder -= c.n;
        c.x += c.sx;
    }
}

}  // namespace peldrin
