// The span table: one horizontal span per canvas row, for wide strokes.
//
// A wide stroke is scan-converted one segment at a time, in this order:
//   1. `ClearSpanRows` over every row the segment can reach; keep the range
//      it yields;
//   2. the straight sides: `WalkSpanEdge` (span_edge.h) or the edge stores
//      `SetSpanStart` / `SetSpanEnd`, which overwrite;
//   3. the round caps: `WidenSpan`, which only ever enlarges a span;
//   4. `FillSpanRows` (span_fill.h) with the range from step 1.
// A segment's spans are painted before the next segment clears anything.
//
// Each row holds two independent 1-based columns, `start` and `end`:
// device column c is stored as c + 1, so 0 means "nothing recorded since
// the clear". Every stored value is clamped into [1, width] first, so a
// column left of the canvas is stored as 1 and one right of it as width.
// Rows outside 0 .. height - 1 are ignored. The storage is the canvas's own
// (`Canvas::spanRows`); the polygon fill reuses it, so nothing may be
// assumed about a row that has not been cleared within the current segment.
//
// Coordinates are 64-bit so that callers can pass device coordinates plus
// pen offsets without wrapping; they must lie within +-2^61, which sums of
// a few 32-bit values always do.
#pragma once

#include <cstdint>

#include "canvas/canvas.h"
#include "raster/thin_line.h"

namespace peldrin {

// A point or vector in device pixels, wide enough for sums of device
// coordinates and offsets: the thin line's 64-bit point, so the outlines
// draw the corners the fills walk without converting them.
using SpanPoint = LinePoint;

// Rows low through high inclusive; empty when low > high.
struct RowRange {
    int64_t low;
    int64_t high;
};

// The stored form of column x: x + 1 clamped into [1, width].
inline int32_t SpanColumn(const Canvas &canvas, int64_t x) {
    if (x < 0) return 1;
    if (x >= canvas.width) return canvas.width;
    return static_cast<int32_t>(x + 1);
}

inline bool IsSpanRow(const Canvas &canvas, int64_t row) {
    return row >= 0 && row < canvas.height;
}

// The rows max(low, 0) through min(high, height - 1).
inline RowRange ClampSpanRows(const Canvas &canvas, int64_t low, int64_t high) {
    return {low < 0 ? 0 : low, high > canvas.height - 1 ? canvas.height - 1 : high};
}

// Clears both fields of the rows max(low, 0) through min(high, height - 1)
// and yields that range.
RowRange ClearSpanRows(Canvas &canvas, int64_t low, int64_t high);

// Edge stores: overwrite the row's field with column x (stored form); rows
// off the canvas are ignored.
inline void SetSpanStart(Canvas &canvas, int64_t row, int64_t x) {
    if (IsSpanRow(canvas, row)) canvas.spanRows[row].start = SpanColumn(canvas, x);
}
inline void SetSpanEnd(Canvas &canvas, int64_t row, int64_t x) {
    if (IsSpanRow(canvas, row)) canvas.spanRows[row].end = SpanColumn(canvas, x);
}

// Widens the row's span to include columns left through right: `start`
// becomes the least and `end` the greatest value recorded since the clear,
// whatever the order of the widenings. Rows off the canvas are ignored.
void WidenSpan(Canvas &canvas, int64_t row, int64_t left, int64_t right);

// The widening itself, on the stored forms s and e of left and right.
inline void WidenStoredSpan(SpanRow &span, int32_t s, int32_t e) {
    if (span.start == 0 || s < span.start) span.start = s;
    if (span.end == 0 || e > span.end) span.end = e;
}

}  // namespace peldrin
