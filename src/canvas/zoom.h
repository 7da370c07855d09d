// Zoom with history.
//
// A zoom multiplies the scale (world units per pixel) by a factor and moves
// the world point under a screen pixel to the middle of the canvas. Zooms
// about a central pixel are pushed onto the zoom history, and a central zoom
// in the opposite direction to the newest entry pops it instead, restoring
// the view recorded below it. A zoom about any other pixel starts the
// history afresh with its own view. Only the mapping and the history
// change; nothing is redrawn.
#pragma once

#include <cstdint>

#include "canvas/canvas.h"

namespace peldrin {

constexpr int32_t kMinZoomScale = 6;
// Central zooms in are refused from this scale up.
constexpr int32_t kZoomInLimit = 110000;
// ZoomEntry::direction of a zoom with a factor of 1.0 or less, and above.
constexpr int32_t kZoomedOut = 0;
constexpr int32_t kZoomedIn = 2;

// A pixel within one of the middle column and row (width div 2,
// height div 2), in screen coordinates.
bool IsCentralPixel(const Canvas &canvas, int32_t x, int32_t y);
// trunc(scale * factor) clamped to [6, 130000], the clamp taken in double
// so that products beyond 32 bits and infinities saturate. A NaN factor is
// the caller's to reject.
int32_t ZoomedScale(int32_t scale, double factor);
// Zooms by the factor about screen pixel (x, y). A NaN factor changes
// nothing.
void Zoom(Canvas &canvas, double factor, int32_t x, int32_t y);
void ZoomAboutCentre(Canvas &canvas, double factor);

}  // namespace peldrin
