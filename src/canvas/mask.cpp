/*
 * Redirects drawing into a mask layer by exchanging the canvas's two row tables, then paints the
 * pen through the mask onto the image. maskMode records which table is in front, and maskRect
 * carries the area from BeginMask to EndMask.
 */
#include "canvas/mask.h"

#include <utility>

#include "canvas/byte_lanes.h"
#include "canvas/fill_bytes.h"
#include "canvas/mapping.h"

namespace peldrin {

namespace {

void ClearMaskRect(RowTable mask, const MaskRect &rect) {
    // Both edges are inclusive: left 2 and right 5 give 4 bytes. An inverted rectangle could wrap
    // to a huge count, so callers test IsUsable first.
    const size_t columns = static_cast<size_t>(rect.right - rect.left) + 1;
    for (int32_t y = rect.bottom; y <= rect.top; ++y) ZeroBytes(mask[y] + rect.left, columns);
}

void Composite(RowTable image, RowTable mask, const MaskRect &rect, uint8_t penIndex) {
    const size_t columns = static_cast<size_t>(rect.right - rect.left) + 1;
    for (int32_t y = rect.bottom; y <= rect.top; ++y)
        PaintWhereSet(image[y] + rect.left, mask[y] + rect.left, columns, penIndex);
}

}  // namespace

MaskRect MapMaskRect(const Canvas &canvas, int32_t left, int32_t top, int32_t right,
                     int32_t bottom) {
    MapPoint(canvas, left, top);
    MapPoint(canvas, right, bottom);
    MaskRect rect{left, top, right, bottom};
    // With lastColumn 99, columns 120 to 150 become 120 to 99, which IsUsable rejects.
    if (rect.left < 0) rect.left = 0;
    if (rect.right > canvas.lastColumn) rect.right = canvas.lastColumn;
    if (rect.bottom < 0) rect.bottom = 0;
    if (rect.top > canvas.height - 1) rect.top = canvas.height - 1;
    return rect;
}

void BeginMask(Canvas &canvas, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // A second exchange here would put the image in front, and the clear below would wipe it.
    if (!canvas.maskMode) {
        std::swap(canvas.rowTable, canvas.parkedRowTable);
        canvas.savedPenWord = canvas.penWord;
        canvas.maskMode = true;
    }
    canvas.penWord = kMaskDraw;
    canvas.maskRect = MapMaskRect(canvas, left, top, right, bottom);
    if (IsUsable(canvas.maskRect)) ClearMaskRect(canvas.rowTable, canvas.maskRect);
}

void EndMask(Canvas &canvas) {
    if (!canvas.maskMode) return;
    // Pen and tables go back before compositing: Composite needs the image in rowTable, and
    // PenIndex must see the restored pen.
    canvas.penWord = canvas.savedPenWord;
    std::swap(canvas.rowTable, canvas.parkedRowTable);
    canvas.maskMode = false;
    if (IsUsable(canvas.maskRect))
        Composite(canvas.rowTable, canvas.parkedRowTable, canvas.maskRect, PenIndex(canvas));
}

void UseMaskEraser(Canvas &canvas) {
    if (canvas.maskMode) canvas.penWord = kMaskErase;
}

void UseMaskPen(Canvas &canvas) {
    if (canvas.maskMode) canvas.penWord = kMaskDraw;
}

}  // namespace peldrin
