// The polygon fill: a scan-line fill that never sorts.
//
// The edges are scanned one after another (polygon_edge.h), and on every
// row the crossings are paired in the order the edges deliver them. That
// fills rows crossed twice from one crossing to the other. A counting pass
// first checks whether some row is crossed three times or more; if so the
// fill runs in complex mode: the runs toggle bytes in the scratch layer,
// inside the polygon's visible box, and the bytes left set are painted at
// the end, which comes close to an even-odd fill. Horizontal edges cross
// no row; they are drawn afterwards as thin lines, which gives a polygon
// its flat bottom rows.
//
// Fallbacks: fewer than three vertices draw the open thin polyline; a box
// wholly off the canvas draws nothing; a visible box at most two pixels
// wide or high draws the closed thin outline.
//
// The per-row counters and waiting crossings live in the canvas's span
// storage, and the mode is decided per call, so fills on different
// canvases share nothing.
#pragma once

#include <cstdint>

#include "canvas/canvas.h"

namespace peldrin {

// Which way a fill went.
enum class PolygonPath { kOpenPolyline, kOffCanvas, kThinOutline, kNormal, kComplex };

// Fills the polygon of n vertices given in device pixels. In the thin
// outline and the fill paths it writes a copy of vertex 0 into slot n, so
// the array must have room for n + 1 vertices; otherwise slot n is not
// touched.
PolygonPath FillPolygon(Canvas &canvas, Vertex *vertices, int32_t n);

// The same fill without its shortcuts, for the tests to compare with byte
// for byte (the span storage's counters aside).
PolygonPath FillPolygonPlain(Canvas &canvas, Vertex *vertices, int32_t n);

}  // namespace peldrin
