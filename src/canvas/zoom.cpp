#include "canvas/zoom.h"

#include <cmath>
#include <cstring>

#include "canvas/arith.h"
#include "canvas/mapping.h"

namespace peldrin {

namespace {

// Sets the new scale and centres the world point under screen pixel (x, y);
// returns the view made, as the history records it.
ZoomEntry ZoomView(Canvas &canvas, double factor, int32_t x, int32_t y) {
    const int32_t wx = WrapMul(WrapSub(x, canvas.originX), canvas.divX);
    const int32_t wy = WrapMul(WrapSub(WrapSub(canvas.height, y), canvas.originY), canvas.divY);
    const int32_t scale = ZoomedScale(canvas.penScale, factor);
    SetScale(canvas, scale);
    // scale >= 6, so these divisions cannot overflow.
    canvas.originX = WrapSub(canvas.width / 2, wx / scale);
    canvas.originY = WrapSub(canvas.height / 2, wy / scale);
    return ZoomEntry{factor > 1.0 ? kZoomedIn : kZoomedOut, scale, canvas.originX,
                     canvas.originY};
}

void RestoreView(Canvas &canvas, const ZoomEntry &entry) {
    SetScale(canvas, entry.scale);
    canvas.originX = entry.originX;
    canvas.originY = entry.originY;
}

// A full history drops its oldest entry, so zooming keeps working and undo
// reaches back as far as the history holds.
void PushView(Canvas &canvas, const ZoomEntry &entry) {
    if (canvas.zoomDepth >= kZoomHistorySize) {
        std::memmove(&canvas.zoomHistory[0], &canvas.zoomHistory[1],
                     sizeof(ZoomEntry) * (kZoomHistorySize - 1));
        canvas.zoomDepth = kZoomHistorySize - 1;
    }
    canvas.zoomHistory[canvas.zoomDepth] = entry;
    ++canvas.zoomDepth;
}

bool UndoesNewest(const Canvas &canvas, double factor) {
    if (canvas.zoomDepth < 2) return false;
    const int32_t newest = canvas.zoomHistory[canvas.zoomDepth - 1].direction;
    return (newest == kZoomedIn && factor < 1.0) || (newest == kZoomedOut && factor > 1.0);
}

bool Refused(const Canvas &canvas, double factor) {
    const int32_t s = canvas.penScale;
    return (s >= kZoomInLimit && factor > 1.0) || (s <= kMinZoomScale && factor <= 1.0);
}

}  // namespace

bool IsCentralPixel(const Canvas &canvas, int32_t x, int32_t y) {
    const int64_t dx = static_cast<int64_t>(x) - canvas.width / 2;
    const int64_t dy = static_cast<int64_t>(y) - canvas.height / 2;
    return dx >= -1 && dx <= 1 && dy >= -1 && dy <= 1;
}

int32_t ZoomedScale(int32_t scale, double factor) {
    const double product = static_cast<double>(scale) * factor;
    // Written so that a NaN product lands on the lower limit.
    if (!(product >= static_cast<double>(kMinZoomScale))) return kMinZoomScale;
    if (product > static_cast<double>(kMaxScale)) return kMaxScale;
    return TruncToInt32(product);
}

void Zoom(Canvas &canvas, double factor, int32_t x, int32_t y) {
    if (std::isnan(factor)) return;
    if (!IsCentralPixel(canvas, x, y)) {
        canvas.zoomHistory[0] = ZoomView(canvas, factor, x, y);
        canvas.zoomDepth = 1;
        return;
    }
    if (UndoesNewest(canvas, factor)) {
        --canvas.zoomDepth;
        RestoreView(canvas, canvas.zoomHistory[canvas.zoomDepth - 1]);
        return;
    }
    if (Refused(canvas, factor)) return;
    PushView(canvas, ZoomView(canvas, factor, x, y));
}

void ZoomAboutCentre(Canvas &canvas, double factor) {
    Zoom(canvas, factor, canvas.width / 2, canvas.height / 2);
}

}  // namespace peldrin
