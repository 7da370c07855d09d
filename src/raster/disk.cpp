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

void FillDeviceDiskInsidePlain(const Canvas &canvas, int32_t cx, int32_t cy, int32_t r) {
    const uint32_t pen = canvas.penWord;
    ForEachDiskRun(cx, cy, r, [&](int64_t y, int64_t left, int64_t right) {
        FillRun(Row(canvas, y), static_cast<int32_t>(left), static_cast<int32_t>(right), pen);
    });
}

// The walk's runs in the walk's order, in 32 bits: the box lies on the
// canvas, so r < 2^15 and no term of the walk comes near 2^31. The four
// moving rows cy +- i and cy +- j are byte offsets from row 0 of the layer,
// one block with rows `stride` bytes apart, stepped as i and j move. The
// walk gives two runs twice, which are stored once: at i = 0 rows cy + i
// and cy - i are one row, and where j = i the rows cy +- j are the rows
// cy +- i with the same run, half-width i = j.
void FillDeviceDiskInside(const Canvas &canvas, int32_t cx, int32_t cy, int32_t r) {
    if (r < 0) return;
    const uint32_t pen = canvas.penWord;
    uint8_t *const bits = canvas.rowTable[0];
    const size_t stride = canvas.dib.stride;
    const size_t centre = static_cast<size_t>(cy) * stride + static_cast<size_t>(cx);
    size_t upI = centre, downI = centre;
    size_t upJ = centre + static_cast<size_t>(r) * stride, downJ = centre - static_cast<size_t>(r) * stride;
    auto fill = [&](size_t at, int32_t h) {
        FillBytes(bits + (at - static_cast<size_t>(h)), 2 * static_cast<size_t>(h) + 1, pen);
    };
    int32_t i = 0, j = r, d = 3 - 2 * r;
    while (j >= i) {
        fill(upI, j);
        if (i != 0) fill(downI, j);
        if (d >= 0) {
            if (j != i) {
                fill(upJ, i);
                fill(downJ, i);
            }
            d += 4 * (i - j) + 10;
            --j;
            upJ -= stride;
            downJ += stride;
        } else {
            d += 4 * i + 6;
        }
        ++i;
        upI += stride;
        downI -= stride;
    }
}

void FillDeviceDiskClipped(const Canvas &canvas, int32_t cx, int32_t cy, int32_t r) {
    if (r < 0) return;
    ForEachDiskRunOnRows(cx, cy, r, canvas.height, [&](int64_t y, int64_t left, int64_t right) {
        FillClippedRun(canvas, y, left, right);
    });
}

namespace {

// The clipped path's runs by the 32-bit walk, each limited to the canvas;
// DrawPlaced tells why the values fit.
void FillDeviceDiskClippedSmall(const Canvas &canvas, int32_t cx, int32_t cy, int32_t r) {
    if (r < 0) return;
    const uint32_t pen = canvas.penWord;
    const int32_t lastColumn = canvas.width - 1;
    const auto h = static_cast<uint32_t>(canvas.height);
    uint8_t *const *const rows = canvas.rowTable;
    auto run = [&](int32_t y, int32_t left, int32_t right) {
        if (static_cast<uint32_t>(y) >= h) return;
        if (left < 0) left = 0;
        if (right > lastColumn) right = lastColumn;
        if (left <= right) FillRun(rows[y], left, right, pen);
    };
    WalkSmallMidpointCircle(r, [&](int32_t i, int32_t j, bool shrinks) {
        run(cy + i, cx - j, cx + j);
        run(cy - i, cx - j, cx + j);
        if (shrinks) {
            run(cy + j, cx - i, cx + i);
            run(cy - j, cx - i, cx + i);
        }
    });
}

}  // namespace

void FillDeviceDisk(const Canvas &canvas, int32_t cx, int32_t cy, int32_t r) {
    DrawPlaced(canvas, cx, cy, r, FillDeviceDiskInside, FillDeviceDiskClippedSmall, FillDeviceDiskClipped);
}

}  // namespace peldrin
