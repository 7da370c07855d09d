// One edge of the polygon fill: its crossings, paired row by row.
//
// `ScanEdge` (canvas, a, b, mode) walks the rows the edge crosses, half
// open: the lower end's row is excluded and the upper end's included, so a
// horizontal edge has none. On every row the first crossing to arrive
// waits and the second is paired with it; the run between the two, both
// columns included, is painted (normal mode) or toggled between 0 and 1
// (complex mode, where `rowTable` is the scratch layer's), at once or
// through marks at its ends. Pairs follow the
// order in which the edges are scanned, not the order of the columns.
//
// Kinds of edge:
//   - left (both ends x < 0): crossing at column 0 on every row;
//   - right (both ends x > width): crossing at column width - 1;
//   - general: crossing trunc(k * dx / dy + xL) on row yL + k, then limited
//     to the canvas. In doubles k, dx and dy convert exactly and the product
//     k * dx is exact while it stays below 2^53 (always, with both ends
//     within +-2^24); the quotient and the sum are each rounded, so the
//     crossing is not the exact one, only truncated from a value close to
//     it. polygon_stepper.h shows why, with both ends within +-2^24, those
//     roundings never move the truncated column, so integer stepping gives
//     the same columns; beyond that the doubles are used. A general edge
//     never crosses row 0.
// Only rows on the canvas are visited, so an edge costs the rows it has on
// the canvas however far it reaches.
//
// The waiting crossings live in the `end` word of the canvas's span rows
// (`PendingCrossing`): 0 none, -1 left of the canvas, x + 1 for column x,
// width + 1 right of it. The caller clears them over the rows in use.
#pragma once

#include <cstdint>

#include "canvas/canvas.h"

namespace peldrin {

// Two ways to leave the toggling to a later pass along the row:
//   - kMarkEnds: a run from lo to hi flips bit 0 of byte lo and, if hi lies
//     left of the box's right column, of byte hi + 1; ResolveRunMarks turns
//     those into the bytes toggling would have left;
//   - kListEnds: a run appends lo and hi + 1, as 16-bit values, to the row's
//     list of run ends, which lies in the row from the box's left column on;
//     the row's `start` word of the span storage counts them. The caller
//     makes sure the list fits the box (two bytes a crossing, and a row has
//     at most one crossing an edge).
enum class RunMode { kPaint, kToggle, kMarkEnds, kListEnds };

// The columns of the polygon's visible box, for the modes that keep ends.
struct BoxColumns {
    int32_t left, right;
};

inline int32_t &PendingCrossing(Canvas &canvas, int64_t row) { return canvas.spanRows[row].end; }
inline int32_t &ListedEnds(Canvas &canvas, int64_t row) { return canvas.spanRows[row].start; }

void ScanEdge(Canvas &canvas, Vertex a, Vertex b, RunMode mode, BoxColumns box);
// The plain twin: the same scan with every general crossing in doubles, as
// the plain fill takes it, for the tests to compare the integer stepping with.
void ScanEdgePlain(Canvas &canvas, Vertex a, Vertex b, RunMode mode, BoxColumns box);

}  // namespace peldrin
