#include "raster/origin_marker.h"

#include <cstdint>

#include "canvas/arith.h"
#include "raster/rect.h"

namespace peldrin {

void DrawOriginMarker(Canvas &canvas) {
    // Only the pen index changes; penColour keeps the host's last choice.
    canvas.penWord = kPenWordIndex1;
    const int32_t cx = canvas.originX, cy = canvas.originY;
    // The arms' ends are saturated, not wrapped: beyond the canvas every
    // value clamps alike.
    const int32_t left = SaturateToInt32(static_cast<int64_t>(cx) - kOriginArm);
    const int32_t right = SaturateToInt32(static_cast<int64_t>(cx) + kOriginArm);
    const int32_t bottom = SaturateToInt32(static_cast<int64_t>(cy) - kOriginArm);
    const int32_t top = SaturateToInt32(static_cast<int64_t>(cy) + kOriginArm);
    FillDeviceRect(canvas, left, cy, right, cy);
    FillDeviceRect(canvas, cx, bottom, cx, top);
}

}  // namespace peldrin
