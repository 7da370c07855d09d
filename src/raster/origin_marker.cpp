#include "raster/origin_marker.h"

#include <cstdint>

#include "raster/run_fill.h"

namespace peldrin {

void DrawOriginMarker(Canvas &canvas) {
    // Only the pen index changes; penColour keeps the host's last choice.
    canvas.penWord = kPenWordIndex1;
    const int64_t cx = canvas.originX, cy = canvas.originY;
    const int64_t w = canvas.width, h = canvas.height;
    if (cy >= 0 && cy < h) {
        const int64_t left = cx - kOriginArm < 0 ? 0 : cx - kOriginArm;
        const int64_t right = cx + kOriginArm > w - 1 ? w - 1 : cx + kOriginArm;
        if (left <= right)
            FillRun(canvas.rowTable[static_cast<int32_t>(cy)], static_cast<int32_t>(left), static_cast<int32_t>(right),
                    canvas.penWord);
    }
    if (cx >= 0 && cx < w) {
        const int64_t bottom = cy - kOriginArm < 0 ? 0 : cy - kOriginArm;
        const int64_t top = cy + kOriginArm > h - 1 ? h - 1 : cy + kOriginArm;
        const auto pen = PenIndex(canvas);
        const auto column = static_cast<int32_t>(cx);
        for (auto y = static_cast<int32_t>(bottom); y <= top; ++y) canvas.rowTable[y][column] = pen;
    }
}

}  // namespace peldrin
