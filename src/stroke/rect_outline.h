// The outlined rectangular-pen polyline: the one-pixel outlines of what the
// filled one paints, drawn over each other (see rect_pen.h for the pen).
//
// Every vertex gets the outline of the pen's rectangle first, all of them
// before any segment. Each segment not culled then gets its parallelogram
// as the closed thin polyline Pa, Pb, Qb, Qa, Pa: the cross-section at P,
// the track of Pb, the cross-section at Q, the track of Pa. Nothing is
// merged, so the cross-sections inside the stroke stay visible.
//
// Pens under 2 pixels in either direction draw the one-pixel polyline (the
// filled pen falls back below 3).
#pragma once

#include <cstdint>

#include "canvas/canvas.h"
#include "raster/thin_line.h"
#include "stroke/rect_pen.h"

namespace peldrin {

// w x h is the pen in pixels.
void FrameRectPenPolyline(const Canvas &canvas, const Vertex *vertices, int32_t count, int32_t w,
                          int32_t h);

// The closed figure of one segment, in the order it is drawn. Corners may
// lie beyond the 32-bit range; they are drawn where they are, so the sides
// keep their true slopes on the canvas.
struct PenFigure {
    LinePoint points[5];
};
PenFigure SegmentFigure(Vertex p, Vertex q, RectPen pen);

}  // namespace peldrin
