/*
 * Converts between world units and device pixels using the divisors, pen scale and origin held in
 * the canvas. SetScale writes the three scale fields together, FitWindow and Pan place the origin,
 * and the mapping functions only read these fields, so a new view affects later calls and not
 * pixels already drawn.
 */
#include "canvas/mapping.h"

#include "canvas/arith.h"

namespace peldrin {

void SetScale(Canvas &canvas, int32_t scale) {
    canvas.penScale = scale;
    canvas.divX = scale;
    canvas.divY = scale;
}

void MapPoint(const Canvas &canvas, int32_t &x, int32_t &y) {
    x = WrapAdd(DivTrunc(x, canvas.divX), canvas.originX);
    y = WrapAdd(DivTrunc(y, canvas.divY), canvas.originY);
}

void MapVertices(const Canvas &canvas, Vertex *vertices, int32_t count) {
    for (int32_t i = 0; i < count; ++i) MapPoint(canvas, vertices[i].x, vertices[i].y);
}

// Halves round upward: at scale 4, a length of 10 gives 3 and -10 gives -2.
int32_t LengthToPixels(const Canvas &canvas, int32_t length) {
    return TruncToInt32(static_cast<double>(length) / static_cast<double>(canvas.penScale) + 0.5);
}

// Halving as a double keeps the half unit of an odd diameter: 3 at scale 3 gives 0.5 + 0.5, so 1.
int32_t DiameterToRadius(const Canvas &canvas, int32_t diameter) {
    const double half = static_cast<double>(diameter) * 0.5;
    return TruncToInt32(half / static_cast<double>(canvas.penScale) + 0.5);
}

int32_t PixelsToLength(const Canvas &canvas, int32_t pixels) {
    return WrapMul(pixels, canvas.penScale);
}

bool FitWindow(Canvas &canvas, int32_t rasterWidth, int32_t rasterHeight, int32_t x0, int32_t y0,
               int32_t worldWidth, int32_t worldHeight) {
    if (rasterWidth <= 0 || rasterHeight <= 0) return false;
    const int32_t qx = worldWidth / rasterWidth;
    const int32_t qy = worldHeight / rasterHeight;
    int32_t s = qx > qy ? qx : qy;
    // From here on s is at least 3, so the divisions by s below can neither hit zero nor overflow.
    if (s < kMinFitScale) s = kMinFitScale;
    if (s > kMaxScale) s = kMaxScale;
    canvas.zoomDepth = 0;
    SetScale(canvas, s);
    // The slack is split in two truncated halves, centring the window on
    // the axis that did not decide the scale.
    const int32_t slackX = WrapSub(WrapMul(s, rasterWidth), worldWidth);
    // A 1000 by 500 window on 100 by 100 pixels gives s = 10 and slackY = 500; with y0 = 0,
    // originY becomes 25.
    const int32_t slackY = WrapSub(WrapMul(s, rasterHeight), worldHeight);
    canvas.originX = WrapNeg(WrapSub(x0, slackX / 2) / s);
    canvas.originY = WrapNeg(WrapSub(y0, slackY / 2) / s);
    return true;
}

void WorldToScreen(const Canvas &canvas, Vertex *vertices, int32_t count) {
    MapVertices(canvas, vertices, count);
    for (int32_t i = 0; i < count; ++i) vertices[i].y = WrapSub(canvas.height, vertices[i].y);
}

void ScreenToWorld(const Canvas &canvas, Vertex *vertices, int32_t count) {
    // The flip comes off before the origin, the reverse of WorldToScreen. Remainders are lost: at
    // scale 10 with a zero origin, x = 57 returns as 50.
    for (int32_t i = 0; i < count; ++i) vertices[i].y = WrapSub(canvas.height, vertices[i].y);
    for (int32_t i = 0; i < count; ++i) {
        vertices[i].x = WrapMul(WrapSub(vertices[i].x, canvas.originX), canvas.divX);
        vertices[i].y = WrapMul(WrapSub(vertices[i].y, canvas.originY), canvas.divY);
    }
}

void Pan(Canvas &canvas, int32_t axis, int32_t delta) {
    if (axis == 1) {
        canvas.originX = WrapAdd(canvas.originX, delta);
    } else {
        canvas.originY = WrapAdd(canvas.originY, delta);
    }
}

}  // namespace peldrin
