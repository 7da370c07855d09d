// Axis-aligned rectangles in device pixels, both corners inclusive.
//
// (x1, y1) is the left column and bottom row, (x2, y2) the right column and
// top row. Corners are never reordered: crossed corners draw what the
// clipping rules below leave of them, which for a fill is nothing.
#pragma once

#include <cstdint>

#include "canvas/canvas.h"

namespace peldrin {

// Each coordinate is clamped on its own side only (x1 and y1 up to 0, x2
// and y2 down to the last column and row); what is left, if its corners
// are still in order, is filled row by row.
void FillDeviceRect(const Canvas &canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The same fill, row by row with the byte loop: the reference for the tests.
void FillDeviceRectPlain(const Canvas &canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

// The one-pixel outline. The top and bottom edges run over the clamped
// columns and are left out when their row is off the canvas; the sides use
// the unclamped columns, so a side beyond the canvas is left out rather than
// moved onto its edge. With y1 > y2 only the two edges are drawn; with
// x1 > x2 nothing is.
void FrameDeviceRect(const Canvas &canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

}  // namespace peldrin
