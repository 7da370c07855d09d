// Mask layer.
//
// Between BeginMask and EndMask every primitive draws into the mask layer:
// the two row tables are exchanged, and the pen becomes the mask value 1
// (draw) or 0 (erase). Ending mask mode restores the pen and lays it onto
// every image pixel whose mask pixel is set, within the rectangle fixed at
// the start. Only that rectangle is cleared and composited, so the mask
// layer is never read outside it.
#pragma once

#include <cstdint>

#include "canvas/canvas.h"

namespace peldrin {

constexpr uint32_t kMaskDraw = 0x01010101u;
constexpr uint32_t kMaskErase = 0u;

// At least two columns and one row.
inline bool IsUsable(const MaskRect &rect) {
    return rect.right > rect.left && rect.bottom <= rect.top;
}

// The world rectangle mapped to device pixels, each side clamped to the
// canvas on its own side only. A rectangle off the canvas or given the
// wrong way round ends up unusable.
MaskRect MapMaskRect(const Canvas &canvas, int32_t left, int32_t top, int32_t right,
                     int32_t bottom);
// Begins mask mode over the given world rectangle and clears that rectangle
// of the mask layer. Called again while mask mode is on, it only takes and
// clears the new rectangle and makes the mask pen draw: the layers stay as
// they are and the pen saved at the first call is kept.
void BeginMask(Canvas &canvas, int32_t left, int32_t top, int32_t right, int32_t bottom);
// Ends mask mode and composites. Does nothing while mask mode is off.
void EndMask(Canvas &canvas);
// In mask mode, make drawing erase or draw; outside it, nothing.
void UseMaskEraser(Canvas &canvas);
void UseMaskPen(Canvas &canvas);

}  // namespace peldrin
