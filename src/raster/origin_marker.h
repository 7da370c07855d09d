// The cross that marks the world origin.
//
// Centred on the device pixel of world (0, 0), that is (originX, originY),
// with arms of 10 pixels each way: 21 x 21 pixels whatever the zoom. It is
// drawn with palette index 1, which stays the pen afterwards.
#pragma once

#include "canvas/canvas.h"

namespace peldrin {

constexpr int32_t kOriginArm = 10;

void DrawOriginMarker(Canvas &canvas);

}  // namespace peldrin
