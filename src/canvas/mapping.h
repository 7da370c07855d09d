// World-to-device mapping and pan.
//
// World x becomes device column (x div scale) + originX, world y becomes
// device row (y div scale) + originY, with division truncating toward zero
// and the sums wrapping in 32 bits. Screen rows count from the top:
// screen y = height - device y.
#pragma once

#include <cstdint>

#include "canvas/canvas.h"

namespace peldrin {

constexpr int32_t kMinFitScale = 3;
constexpr int32_t kMaxScale = 130000;

void MapPoint(const Canvas &canvas, int32_t &x, int32_t &y);
void MapVertices(const Canvas &canvas, Vertex *vertices, int32_t count);
// trunc(length / scale + 0.5) in double precision.
int32_t LengthToPixels(const Canvas &canvas, int32_t length);
// trunc((diameter * 0.5) / scale + 0.5) in double precision.
int32_t DiameterToRadius(const Canvas &canvas, int32_t diameter);
// pixels * scale, wrapping.
int32_t PixelsToLength(const Canvas &canvas, int32_t pixels);
// Fits the world window with lower-left corner (x0, y0) and the given extent
// onto a raster of the given size and empties the zoom history. Returns
// false, changing nothing, when the raster size is not positive.
bool FitWindow(Canvas &canvas, int32_t rasterWidth, int32_t rasterHeight, int32_t x0, int32_t y0,
               int32_t worldWidth, int32_t worldHeight);
void WorldToScreen(const Canvas &canvas, Vertex *vertices, int32_t count);
void ScreenToWorld(const Canvas &canvas, Vertex *vertices, int32_t count);
void Pan(Canvas &canvas, int32_t axis, int32_t delta);
void SetScale(Canvas &canvas, int32_t scale);

}  // namespace peldrin
