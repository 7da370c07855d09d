#include "raster/rect.h"

#include "canvas/fast_paths.h"
#include "raster/run_fill.h"

namespace peldrin {

namespace {

// The fill's clamps: each coordinate on its own side only. False when what
// is left has crossed corners, a rectangle wholly beyond one edge included.
bool ClampFill(const Canvas &canvas, int32_t &x1, int32_t &y1, int32_t &x2, int32_t &y2) {
    if (y1 < 0) y1 = 0;
    if (y2 >= canvas.height) y2 = canvas.height - 1;
    if (x1 < 0) x1 = 0;
    if (x2 > canvas.lastColumn) x2 = canvas.lastColumn;
    return x1 <= x2 && y1 <= y2;
}

}  // namespace

void FillDeviceRect(const Canvas &canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (!kFastPaths) {
        FillDeviceRectPlain(canvas, x1, y1, x2, y2);
        return;
    }
    if (!ClampFill(canvas, x1, y1, x2, y2)) return;
    // A layer's rows lie `stride` bytes apart, row 0 first (the clear relies
    // on it too). Without row padding, full rows are one run of bytes.
    if (x1 == 0 && x2 == canvas.lastColumn && canvas.dib.stride == canvas.width) {
        const size_t rows = static_cast<size_t>(y2 - y1) + 1;
        FillBytes(canvas.rowTable[y1], rows * static_cast<size_t>(canvas.width), canvas.penWord);
        return;
    }
    for (int32_t y = y1; y <= y2; ++y) FillRun(canvas.rowTable[y], x1, x2, canvas.penWord);
}

void FillDeviceRectPlain(const Canvas &canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (!ClampFill(canvas, x1, y1, x2, y2)) return;
    for (int32_t y = y1; y <= y2; ++y)
        FillBytesPlain(canvas.rowTable[y] + x1, static_cast<size_t>(x2 - x1) + 1, PenIndex(canvas));
}

void FrameDeviceRect(const Canvas &canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    const int32_t width = canvas.width;
    const int32_t height = canvas.height;
    if (x2 < 0 || x1 >= width || y2 < 0 || y1 >= height) return;
    const int32_t xs = x1 < 0 ? 0 : x1;
    const int32_t xe = x2 > canvas.lastColumn ? canvas.lastColumn : x2;
    if (xs > xe) return;
    const uint8_t pen = PenIndex(canvas);
    if (y2 < height) FillRun(canvas.rowTable[y2], xs, xe, canvas.penWord);
    if (y1 >= 0) FillRun(canvas.rowTable[y1], xs, xe, canvas.penWord);
    const int32_t ys = y1 < 0 ? 0 : y1;
    const int32_t ye = y2 >= height ? height - 1 : y2;
    const bool left = x1 >= 0;  // x1 < width after the rejection above
    const bool right = x2 < width;
    for (int32_t y = ys; y <= ye; ++y) {
        uint8_t *row = canvas.rowTable[y];
        if (left) row[x1] = pen;
        if (right) row[x2] = pen;
    }
}

}  // namespace peldrin
