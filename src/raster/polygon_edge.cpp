#include "raster/polygon_edge.h"

#include "canvas/arith.h"
#include "canvas/byte_lanes.h"
#include "raster/run_fill.h"

namespace peldrin {

namespace {

enum class EdgeKind { kLeft, kRight, kGeneral };

inline int64_t Limit(int64_t v, int64_t lo, int64_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The crossing of one edge on one row: what it stores while it waits, and
// the column it stands for when paired.
struct Crossing {
    int32_t waiting;
    int32_t column;
};

inline Crossing LeftCrossing() { return {-1, 0}; }
inline Crossing RightCrossing(int32_t width) { return {width + 1, width - 1}; }
// A general edge's crossing beyond either side counts as that side's.
inline Crossing ColumnCrossing(int64_t x, int32_t width) {
    if (x < 0) return LeftCrossing();
    if (x >= width) return RightCrossing(width);
    const auto column = static_cast<int32_t>(x);
    return {column + 1, column};
}

void TreatRun(uint8_t *row, int32_t lo, int32_t hi, RunMode mode, uint32_t penWord) {
    if (mode == RunMode::kPaint) {
        FillRun(row, lo, hi, penWord);
        return;
    }
    ToggleBytes(row + lo, static_cast<size_t>(hi - lo) + 1);
}

// Pairs the crossing with the one waiting on the row, or makes it wait.
inline void Deliver(Canvas &canvas, int64_t y, Crossing crossing, RunMode mode) {
    int32_t &pending = PendingCrossing(canvas, y);
    if (pending == 0) {
        pending = crossing.waiting;
        return;
    }
    const auto a = static_cast<int32_t>(Limit(static_cast<int64_t>(pending) - 1, 0, canvas.width - 1));
    const int32_t b = crossing.column;
    TreatRun(canvas.rowTable[y], a < b ? a : b, a < b ? b : a, mode, canvas.penWord);
    pending = 0;
}

}  // namespace

void ScanEdge(Canvas &canvas, Vertex a, Vertex b, RunMode mode) {
    const int32_t width = canvas.width;
    const Vertex lower = a.y < b.y ? a : b;
    const Vertex upper = a.y < b.y ? b : a;
    EdgeKind kind = EdgeKind::kGeneral;
    if (a.x < 0 && b.x < 0) {
        kind = EdgeKind::kLeft;
    } else if (a.x > width && b.x > width) {
        kind = EdgeKind::kRight;
    }
    const int64_t yL = lower.y, yU = upper.y;
    const int64_t lastRow = yU < canvas.height - 1 ? yU : canvas.height - 1;

    if (kind != EdgeKind::kGeneral) {
        const int64_t firstRow = yL + 1 > 0 ? yL + 1 : 0;
        const Crossing crossing = kind == EdgeKind::kLeft ? LeftCrossing() : RightCrossing(width);
        for (int64_t y = firstRow; y <= lastRow; ++y) Deliver(canvas, y, crossing, mode);
        return;
    }
    // A general edge never reaches row 0.
    const int64_t firstRow = yL + 1 > 1 ? yL + 1 : 1;
    if (firstRow > lastRow) return;
    // 64-bit differences stay exact for any 32-bit ends. k and dx are whole
    // numbers below 2^33, exact as doubles, and a double product is the
    // exact product correctly rounded.
    const double dx = static_cast<double>(static_cast<int64_t>(upper.x) - lower.x);
    const double dy = static_cast<double>(yU - yL);
    const double xL = lower.x;
    for (int64_t y = firstRow; y <= lastRow; ++y) {
        const double k = static_cast<double>(y - yL);
        const int64_t x = TruncToInt64(k * dx / dy + xL);
        Deliver(canvas, y, ColumnCrossing(x, width), mode);
    }
}

}  // namespace peldrin
