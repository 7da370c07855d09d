#include "raster/disk.h"

#include <cstddef>

#include "raster/midpoint_circle.h"
#include "raster/run_fill.h"

namespace peldrin {

namespace {

inline uint8_t *Row(const Canvas &canvas, int64_t y) {
    return canvas.rowTable[static_cast<ptrdiff_t>(y)];
}

inline bool RowOn(const Canvas &canvas, int64_t y) { return y >= 0 && y < canvas.height; }

// Columns left..right of row y, limited to the canvas; skipped when the row
// is off it or nothing of the run is left.
void FillClippedRun(const Canvas &canvas, int64_t y, int64_t left, int64_t right) {
    if (!RowOn(canvas, y)) return;
    if (left < 0) left = 0;
    if (right > canvas.width - 1) right = canvas.width - 1;
    if (right < left) return;
    FillRun(Row(canvas, y), static_cast<int32_t>(left), static_cast<int32_t>(right),
            canvas.penWord);
}

}  // namespace

void FillDeviceDiskInside(const Canvas &canvas, int32_t cx, int32_t cy, int32_t r) {
    const uint32_t pen = canvas.penWord;
    ForEachDiskRun(cx, cy, r, [&](int64_t y, int64_t left, int64_t right) {
        FillRun(Row(canvas, y), static_cast<int32_t>(left), static_cast<int32_t>(right), pen);
    });
}

void FillDeviceDiskClipped(const Canvas &canvas, int32_t cx, int32_t cy, int32_t r) {
    if (r < 0) return;
    ForEachDiskRunOnRows(cx, cy, r, canvas.height, [&](int64_t y, int64_t left, int64_t right) {
        FillClippedRun(canvas, y, left, right);
    });
}

void FillDeviceDisk(const Canvas &canvas, int32_t cx, int32_t cy, int32_t r) {
    DrawPlaced(canvas, cx, cy, r, FillDeviceDiskInside, FillDeviceDiskClipped);
}

}  // namespace peldrin
