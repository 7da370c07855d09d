#include "raster/circle.h"

#include <cstddef>

#include "raster/midpoint_circle.h"

namespace peldrin {

namespace {

inline void Put(const Canvas &canvas, int64_t x, int64_t y, uint8_t pen) {
    canvas.rowTable[static_cast<ptrdiff_t>(y)][static_cast<ptrdiff_t>(x)] = pen;
}

inline void PutIfOn(const Canvas &canvas, int64_t x, int64_t y, uint8_t pen) {
    if (y >= 0 && y < canvas.height && x >= 0 && x < canvas.width) Put(canvas, x, y, pen);
}

// The eight mirror images of the walk's current point.
template <typename PutFn>
inline void PutEight(const MidpointCircle &c, int64_t cx, int64_t cy, PutFn put) {
    put(cx - c.i, cy + c.j);
    put(cx + c.i, cy + c.j);
    put(cx - c.i, cy - c.j);
    put(cx + c.i, cy - c.j);
    put(cx - c.j, cy + c.i);
    put(cx + c.j, cy + c.i);
    put(cx - c.j, cy - c.i);
    put(cx + c.j, cy - c.i);
}

// The first step >= c.i at which one of the eight points can land on the
// canvas: a point's column cx +- i, or its row cy +- i, must be on it.
int64_t NextStepOnCanvas(const Canvas &canvas, const MidpointCircle &c, int64_t cx, int64_t cy) {
    const int64_t w = canvas.width, h = canvas.height;
    const int64_t windows[4][2] = {
        {-cx, w - 1 - cx}, {cx - w + 1, cx}, {-cy, h - 1 - cy}, {cy - h + 1, cy}};
    int64_t next = kNever;
    for (const auto &win : windows) {
        const int64_t at = NextInWindow(c.i, win[0], win[1]);
        if (at < next) next = at;
    }
    return next;
}

}  // namespace

void DeviceCircleInsidePlain(const Canvas &canvas, int32_t cx, int32_t cy, int32_t r) {
    const uint8_t pen = PenIndex(canvas);
    auto put = [&](int64_t x, int64_t y) { Put(canvas, x, y, pen); };
    for (MidpointCircle c = StartMidpointCircle(r); Running(c); Step(c)) PutEight(c, cx, cy, put);
}

// The eight points of step i are (cx +- i, cy +- j) and (cx +- j, cy +- i).
// Taken as four arcs, each in the order that keeps its rows moving up,
// they are the same points written row by row from the bottom: the arc on
// rows cy - j with i rising, the one on rows cy - i with i falling, then
// rows cy + i with i rising and rows cy + j with i falling. Rising
// addresses suit the caches a little better than falling ones. The layer
// is one block with rows `stride` bytes apart, so a row is an offset from
// row 0; the box lies on the canvas, so no offset leaves the layer.
void DeviceCircleInside(const Canvas &canvas, int32_t cx, int32_t cy, int32_t r) {
    if (r > kMaxRecordedRadius) {
        DeviceCircleInsidePlain(canvas, cx, cy, r);
        return;
    }
    const uint8_t pen = PenIndex(canvas);
    uint8_t *const bits = canvas.rowTable[0];
    const size_t stride = canvas.dib.stride;
    const size_t centre = static_cast<size_t>(cy) * stride + static_cast<size_t>(cx);
    auto pair = [&](size_t row, int32_t dx) {
        bits[row - static_cast<size_t>(dx)] = pen;
        bits[row + static_cast<size_t>(dx)] = pen;
    };
    RecordedCircle walk;
    RecordMidpointCircle(r, walk, [&](int32_t i, int32_t j) {
        pair(centre - static_cast<size_t>(j) * stride, i);
    });
    const int32_t n = walk.n;
    for (int32_t i = n - 1; i >= 0; --i) pair(centre - static_cast<size_t>(i) * stride, walk.j[i]);
    for (int32_t i = 0; i < n; ++i) pair(centre + static_cast<size_t>(i) * stride, walk.j[i]);
    for (int32_t i = n - 1; i >= 0; --i) pair(centre + static_cast<size_t>(walk.j[i]) * stride, i);
}

void DeviceCircleClipped(const Canvas &canvas, int32_t cx, int32_t cy, int32_t r) {
    if (r < 0) return;
    const uint8_t pen = PenIndex(canvas);
    const int64_t x = cx, y = cy;
    auto putIfOn = [&](int64_t px, int64_t py) { PutIfOn(canvas, px, py, pen); };
    MidpointCircle c = StartMidpointCircle(r);
    while (Running(c)) {
        const int64_t next = NextStepOnCanvas(canvas, c, x, y);
        if (next == kNever) return;
        if (next > c.i) {
            if (!JumpToward(c, next)) Step(c);
            continue;
        }
        PutEight(c, x, y, putIfOn);
        Step(c);
    }
}

namespace {

// The clipped path's points by the 32-bit walk, each tested; DrawPlaced
// tells why the values fit.
void DeviceCircleClippedSmall(const Canvas &canvas, int32_t cx, int32_t cy, int32_t r) {
    if (r < 0) return;
    const uint8_t pen = PenIndex(canvas);
    const auto w = static_cast<uint32_t>(canvas.width), h = static_cast<uint32_t>(canvas.height);
    uint8_t *const *const rows = canvas.rowTable;
    auto put = [&](int32_t x, int32_t y) {
        if (static_cast<uint32_t>(x) < w && static_cast<uint32_t>(y) < h) rows[y][x] = pen;
    };
    WalkSmallMidpointCircle(r, [&](int32_t i, int32_t j, bool) {
        put(cx - i, cy + j);
        put(cx + i, cy + j);
        put(cx - i, cy - j);
        put(cx + i, cy - j);
        put(cx - j, cy + i);
        put(cx + j, cy + i);
        put(cx - j, cy - i);
        put(cx + j, cy - i);
    });
}

}  // namespace

void DeviceCircle(const Canvas &canvas, int32_t cx, int32_t cy, int32_t r) {
    DrawPlaced(canvas, cx, cy, r, DeviceCircleInside, DeviceCircleClippedSmall, DeviceCircleClipped);
}

}  // namespace peldrin
