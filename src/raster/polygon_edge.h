// One edge of the polygon fill: its crossings, paired row by row.
//
// `ScanEdge` (canvas, a, b, mode) walks the rows the edge crosses, half
// open: the lower end's row is excluded and the upper end's included, so a
// horizontal edge has none. On every row the first crossing to arrive
// waits and the second is paired with it; the run between the two, both
// columns included, is painted (normal mode) or toggled between 0 and 1
// (complex mode, where `rowTable` is the scratch layer's). Pairs follow the
// order in which the edges are scanned, not the order of the columns.
//
// Kinds of edge:
//   - left (both ends x < 0): crossing at column 0 on every row;
//   - right (both ends x > width): crossing at column width - 1;
//   - general: crossing trunc(k * dx / dy + xL) on row yL + k, with the
//     quotient and the sum in double precision, then limited to the canvas
//     (polygon_edge.cpp says which steps are exact, and where integer
//     stepping gives the same columns). A general edge never crosses row 0.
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

enum class RunMode { kPaint, kToggle };

inline int32_t &PendingCrossing(Canvas &canvas, int64_t row) { return canvas.spanRows[row].end; }

void ScanEdge(Canvas &canvas, Vertex a, Vertex b, RunMode mode);
// The same scan with every general crossing in doubles, for the tests to
// compare the integer stepping with.
void ScanEdgeInDoubles(Canvas &canvas, Vertex a, Vertex b, RunMode mode);

}  // namespace peldrin
