// The complex fill of a small polygon, its crossings kept four to a row.
//
// With at most five vertices, all on row 0 or above, every row an edge
// visits lies between 1 and height - 1, and is visited by every edge whose
// half-open range of rows (lower end excluded, upper end included) holds it:
// going round a closed polygon the vertices pass any such row upward as
// often as downward, so a row gets an even number of crossings, at most
// four. Pairing them in edge order gives at most two runs a row, and no
// crossing is left waiting.
//
// So the edge pass only records each crossing's column: the row's word of
// the span storage, shifted up by 16 bits, takes column + 1 (never 0) in
// its low bits. Then each row is written once: the scratch row of the box
// cleared, the runs' parity set to 1 in it and painted into the image, and
// the row's word cleared, which also leaves no crossing waiting.
//
// Only the columns limited to the canvas matter when every crossing is
// paired, and there the edges wholly left or right of the canvas need no
// kind of their own: the crossing of an edge lies between its ends'
// columns, so it is below 0 or beyond the last column with them.
#pragma once

#include <cstdint>

#include "canvas/canvas.h"

namespace peldrin {

constexpr int32_t kMaxSlottedVertices = 5;

// Whether the polygon may go this way: at most five vertices, every one at
// row 0 or above and within the stepped range of polygon_stepper.h.
bool SlotsHoldCrossings(const Vertex *v, int32_t n);

// The complex-mode edge pass and the painting of the rows from minY to
// maxY, columns minX to maxX (the visible box): the scratch box ends as 1
// where the pixels were painted and 0 elsewhere, as toggling the runs would
// leave it, and the rows' words of the span storage as 0. Needs
// SlotsHoldCrossings and the row table not exchanged.
void FillFromSlots(Canvas &canvas, const Vertex *v, int32_t n, int32_t minX, int32_t maxX, int32_t minY,
                   int32_t maxY);

// The fixed-point step of an edge dx across and dy > 0 high, dy at most
// 2^16 and |dx| at most 2^25: ceil(dx * 2^32 / dy). 32-bit x86 gets it from
// 32-bit divisions; the plain twin divides in 64 bits.
int64_t FixedStep(int32_t dx, int32_t dy);
int64_t FixedStepPlain(int32_t dx, int32_t dy);

// The crossings of an edge that lies over the canvas's columns: on each of
// the `count` rows from `rows` on, the row's word shifted up by 16 bits
// takes the whole part of `at` (below 2^16), and `at` grows by `step`
// (wrapping, as its true value stays within 0 .. 2^48). Two rows a store
// with SSE2; the plain twin goes row by row.
void RecordSteps(SpanRow *rows, int32_t count, uint64_t at, uint64_t step);
void RecordStepsPlain(SpanRow *rows, int32_t count, uint64_t at, uint64_t step);
// Sets the words of `count` rows from `rows` on to 0, in the pairs
// RecordSteps loads.
void ClearSlotRows(SpanRow *rows, int32_t count);

}  // namespace peldrin
