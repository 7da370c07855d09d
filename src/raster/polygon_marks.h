// The last pass of the complex fill: run marks become toggled bytes.
//
// The scratch row starts at 0 over the box, and every run [lo, hi] of the
// row flipped bit 0 of byte lo and, unless hi is the box's last column, of
// byte hi + 1 (polygon_edge.h). Toggling every run would leave byte x at
// the parity of the runs with lo <= x <= hi: the runs with lo <= x less
// those with hi + 1 <= x (their lo lies below x too). That is the XOR of
// the marks up to x, a running XOR along the row.
#pragma once

#include <cstddef>
#include <cstdint>

#include "canvas/canvas.h"
#include "raster/run_fill.h"

namespace peldrin {

// Over the n bytes from scratch and dst on: scratch[x] becomes that parity
// (0 or 1), and dst[x] becomes pen wherever it is 1; other dst bytes keep
// their value.
void ResolveRunMarks(uint8_t *scratch, uint8_t *dst, size_t n, uint8_t pen);

// The byte loop the above is compared with.
void ResolveRunMarksPlain(uint8_t *scratch, uint8_t *dst, size_t n, uint8_t pen);

// The same result from a list of the runs' ends instead of marks: the
// `count` 16-bit values at scratch + left, each run's lo and hi + 1. The
// parity at x is that of the values up to x, so with the values sorted,
// the bytes from each even-numbered value up to the next value, that one
// excluded, are the ones toggling leaves at 1 (equal values cancel). The
// scratch row from left to right becomes 0 and then 1 there, and the row
// of the image gets the pen there. At most kMaxListedEnds values.
constexpr int32_t kMaxListedEnds = 64;
void PaintListedRuns(uint8_t *scratch, uint8_t *image, int32_t left, int32_t right, int32_t count,
                     uint32_t penWord);

// Sets the bytes from `from` up to `to`, that one excluded, to 1 in the
// scratch row and to the pen in the image row.
inline void PaintBetweenEnds(uint8_t *scratch, uint8_t *image, uint16_t from, uint16_t to, uint32_t penWord) {
    if (from == to) return;
    FillRun(scratch, from, to - 1, kPenWordIndex1);
    FillRun(image, from, to - 1, penWord);
}

namespace marks_detail {
inline void Order(uint16_t &a, uint16_t &b) {
    const uint16_t lo = a < b ? a : b, hi = a < b ? b : a;
    a = lo;
    b = hi;
}
}  // namespace marks_detail

// The same for the ends of two runs, each run's from its first column to
// the one after its last (a <= b, c <= d), the runs in any order: the bytes
// where an odd number of the four ends lie at or left of the byte. Two
// ordered pairs need three exchanges of a sorting network to merge (the
// first two put the least and the greatest end in place), free of
// branches, in scalars (an array of them would be stored and reloaded).
inline void PaintFourEnds(uint8_t *scratch, uint8_t *image, uint16_t a, uint16_t b, uint16_t c, uint16_t d,
                          uint32_t penWord) {
    using marks_detail::Order;
    Order(a, c);
    Order(b, d);
    Order(b, c);
    PaintBetweenEnds(scratch, image, a, b, penWord);
    PaintBetweenEnds(scratch, image, c, d, penWord);
}

}  // namespace peldrin
