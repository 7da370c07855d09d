// The filled rectangular-pen polyline: the area an axis-aligned pen sweeps
// along the vertices, in device pixels (see rect_pen.h for the pen).
//
// Every vertex gets the pen's full rectangle first, all of them before any
// segment. Each segment not culled then gets its parallelogram Pa, Pb, Qb,
// Qa through the span table: the cross-sections Pa-Pb and Qa-Qb are walked
// as one edge and its partner, then the swept sides Pa-Qa and Pb-Qb. Which
// end each walk starts from decides the columns between its ends, so a
// slanted segment drawn backwards can differ by a pixel in some rows:
//   - cross-sections: from Pa to Pb when Q.x >= P.x, else from Qa to Qb, so
//     the walked side is the left one and lands in `start`;
//   - swept sides: from Pa to Qa with partner Pb - Pa; for a horizontal
//     segment, whose cross-sections already record every row, from Pb to
//     Qb along the one row they share.
// Where two walks meet at a corner row they store the same column, as a
// walk yields its end points exactly.
//
// Pens under 3 pixels in either direction draw the one-pixel polyline.
#pragma once

#include <cstdint>

#include "canvas/canvas.h"
#include "stroke/rect_pen.h"
#include "stroke/segment_path.h"

namespace peldrin {

// w x h is the pen in pixels.
void FillRectPenPolyline(Canvas &canvas, const Vertex *vertices, int32_t count, int32_t w,
                         int32_t h);

// One segment's parallelogram, without its vertex rectangles or culling. A
// parallelogram whose columns keep off the border columns and whose rows
// lie on the canvas is walked in 32 bits and filled without the border
// tests, which cannot change anything there. The plain twin, the clipping
// steps alone, is there for the tests to compare.
SegmentPath FillRectPenSegment(Canvas &canvas, Vertex p, Vertex q, RectPen pen);
SegmentPath FillRectPenSegmentPlain(Canvas &canvas, Vertex p, Vertex q, RectPen pen);

}  // namespace peldrin
