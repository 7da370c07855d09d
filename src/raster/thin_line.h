// The one-pixel line.
//
// Each segment is stepped from its lower end (from the later vertex when
// both ends share a row), so a segment draws the same pixels in either
// direction. Rows are clipped first: the start moves up to row 0 and the
// end down to row H (one above the top row), each by a correction taken
// from the unclipped segment and truncated toward zero. The stepper then
// truncates toward the start: point k is
//   (xs + sx * floor(k * ax / m), ys + floor(k * ay / m)),  k = 0 .. m,
// and only points on the canvas are written. Columns are never clipped,
// but the stepper jumps straight to the part of the line that lies on the
// canvas, so a line from far away costs only what it draws.
#pragma once

#include <cstdint>

#include "canvas/canvas.h"

namespace peldrin {

// A segment after culling and row clipping, in 64 bits so that coordinate
// differences beyond 32 bits stay exact.
struct ClippedSegment {
    bool visible;
    int64_t xs, ys;  // the start: the lower end, clipped to row 0
    int64_t xe, ye;  // the end, clipped to row H
};

// A line end in 64 bits: corners built from device coordinates plus pen
// offsets can pass the 32-bit range, and wrapping them would draw a line
// from the wrong side of the plane.
struct LinePoint {
    int64_t x;
    int64_t y;
};
inline LinePoint ToLinePoint(Vertex v) { return {v.x, v.y}; }

// The ends must lie within +-2^61 so that their differences stay exact.
ClippedSegment ClipThinSegment64(int64_t width, int64_t height, LinePoint p, LinePoint q);
inline ClippedSegment ClipThinSegment(int64_t width, int64_t height, Vertex p, Vertex q) {
    return ClipThinSegment64(width, height, ToLinePoint(p), ToLinePoint(q));
}
// A segment whose ends both lie on the canvas (rows up to H) goes straight
// to the 32-bit stepper; any other is culled and clipped in 64 bits first.
void DrawThinSegment(const Canvas &canvas, Vertex p, Vertex q);
void DrawThinSegment64(const Canvas &canvas, LinePoint p, LinePoint q);

// The steppers of a clipped segment, for tests that compare them. The plain
// one takes any segment and steps point by point. The fast one needs both
// ends' columns on the canvas: it steps steep segments a row at a time and
// stores shallow ones as one run a row. The third stores any shallow
// segment as one run a row from its first point on the canvas's columns.
void StepThinSegment(const Canvas &canvas, const ClippedSegment &seg);
void StepThinSegmentOnCanvas(const Canvas &canvas, const ClippedSegment &seg);
void StepShallowAcrossColumns(const Canvas &canvas, const ClippedSegment &seg);
// Steep segments of at most this many rows may step the column as a 32.32
// fixed-point sum; taller ones keep the accumulator.
constexpr int32_t kMaxFixedPointSteps = 0xFFFF;

// Draws the count - 1 segments of the chain, each by itself.
void DrawThinPolyline(const Canvas &canvas, const Vertex *vertices, int32_t count);
void DrawThinPolyline64(const Canvas &canvas, const LinePoint *points, int32_t count);
// The closed chain: writes a copy of vertex 0 into slot count (the array
// needs room for count + 1 vertices) and draws the count segments. Nothing
// for a count of 0 or less.
void DrawThinOutline(const Canvas &canvas, Vertex *vertices, int32_t count);

}  // namespace peldrin
