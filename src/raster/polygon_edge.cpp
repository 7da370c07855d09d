#include "raster/polygon_edge.h"

#include <cstring>

#include "canvas/arith.h"
#include "canvas/byte_lanes.h"
#include "canvas/fast_paths.h"
#include "raster/polygon_stepper.h"
#include "raster/run_fill.h"

namespace peldrin {

namespace {

enum class EdgeKind { kLeft, kRight, kGeneral };

// The crossing of one edge on one row: what it stores while it waits, and
// the column it stands for when paired.
struct Crossing {
    int32_t waiting;
    int32_t column;
};

inline Crossing LeftCrossing() { return {-1, 0}; }
inline Crossing RightCrossing(int32_t width) { return {width + 1, width - 1}; }
// A general edge's crossing beyond either side counts as that side's.
// (The 32-bit form spares 32-bit targets 64-bit compares.)
inline Crossing ColumnCrossing(int32_t x, int32_t width) {
    if (x < 0) return LeftCrossing();
    if (x >= width) return RightCrossing(width);
    return {x + 1, x};
}
inline Crossing ColumnCrossing(int64_t x, int32_t width) {
    return ColumnCrossing(SaturateToInt32(x), width);
}

// Where the runs go: the row table's layer, and the box for the ends.
struct Target {
    Canvas &canvas;
    BoxColumns box;
};

// The marks and the lists keep ends within the box, where the last pass
// reads them. A run reaches past the box only from a crossing in doubles
// of an edge that ends far off the canvas: there the rounded quotient may
// fall a column beyond the nearer end, which is the box's edge (a stepped
// crossing always lies between its ends' columns). Toggling the run would
// leave the box's bytes as for the run cut to the box, and toggle the
// bytes outside it; those are toggled here likewise, so every layer ends
// as the toggling leaves it. False when nothing of the run is left.
inline bool CutToBox(uint8_t *row, BoxColumns box, int32_t &lo, int32_t &hi) {
    if (lo < box.left) {
        const int32_t end = hi < box.left ? hi : box.left - 1;
        ToggleBytes(row + lo, static_cast<size_t>(end - lo) + 1);
        lo = box.left;
    }
    if (hi > box.right) {
        const int32_t start = lo > box.right ? lo : box.right + 1;
        ToggleBytes(row + start, static_cast<size_t>(hi - start) + 1);
        hi = box.right;
    }
    return lo <= hi;
}

template <RunMode kMode>
inline void TreatRun(const Target &target, int32_t y, int32_t lo, int32_t hi) {
    uint8_t *row = target.canvas.rowTable[y];
    if (kMode == RunMode::kPaint) {
        FillRun(row, lo, hi, target.canvas.penWord);
    } else if (kMode == RunMode::kToggle) {
        ToggleBytes(row + lo, static_cast<size_t>(hi - lo) + 1);
    } else if (kMode == RunMode::kMarkEnds) {
        if (!CutToBox(row, target.box, lo, hi)) return;
        row[lo] ^= 1;
        if (hi < target.box.right) row[hi + 1] ^= 1;
    } else {
        if (!CutToBox(row, target.box, lo, hi)) return;
        int32_t &count = ListedEnds(target.canvas, y);
        const uint16_t ends[2] = {static_cast<uint16_t>(lo), static_cast<uint16_t>(hi + 1)};
        std::memcpy(row + target.box.left + 2 * count, ends, sizeof ends);
        count += 2;
    }
}

// Pairs the crossing with the one waiting on the row, or makes it wait. A
// waiting value p stands for column p - 1 limited to the canvas.
template <RunMode kMode>
inline void Deliver(const Target &target, int32_t y, Crossing crossing) {
    Canvas &canvas = target.canvas;
    int32_t &pending = PendingCrossing(canvas, y);
    if (pending == 0) {
        pending = crossing.waiting;
        return;
    }
    int32_t a = pending - 1;  // -2 .. width: no overflow
    if (a < 0) a = 0;
    if (a > canvas.width - 1) a = canvas.width - 1;
    const int32_t b = crossing.column;
    TreatRun<kMode>(target, y, a < b ? a : b, a < b ? b : a);
    pending = 0;
}

// The rows an edge visits, lower end excluded, upper end included, limited
// to the canvas (general edges start at row 1 at the lowest).
struct EdgeRows {
    EdgeKind kind;
    Vertex lower, upper;
    int32_t first, last;  // first > last: none
};

EdgeRows RowsOf(const Canvas &canvas, Vertex a, Vertex b) {
    const int32_t width = canvas.width;
    EdgeRows rows{EdgeKind::kGeneral, a.y < b.y ? a : b, a.y < b.y ? b : a, 0, -1};
    if (a.x < 0 && b.x < 0) {
        rows.kind = EdgeKind::kLeft;
    } else if (a.x > width && b.x > width) {
        rows.kind = EdgeKind::kRight;
    }
    const int64_t lowest = rows.kind == EdgeKind::kGeneral ? 1 : 0;
    const int64_t first = static_cast<int64_t>(rows.lower.y) + 1;
    if (first > canvas.height - 1) return rows;  // wholly above the canvas
    rows.first = static_cast<int32_t>(first > lowest ? first : lowest);
    rows.last = rows.upper.y < canvas.height - 1 ? rows.upper.y : canvas.height - 1;
    return rows;
}

template <RunMode kMode>
void DeliverSide(const Target &target, const EdgeRows &rows) {
    const Canvas &canvas = target.canvas;
    const Crossing crossing = rows.kind == EdgeKind::kLeft ? LeftCrossing() : RightCrossing(canvas.width);
    for (int32_t y = rows.first; y <= rows.last; ++y) Deliver<kMode>(target, y, crossing);
}

// The crossing of a general edge on row yL + k is x = trunc(k * dx / dy + xL)
// with dx = xU - xL and dy = yU - yL > 0, evaluated in doubles: dx, dy and k
// are whole numbers below 2^33, converted exactly; the product k * dx is
// exact while it stays below 2^53 and is rounded once beyond; the quotient
// and the sum are each rounded once; the result is truncated toward zero.
template <RunMode kMode>
void DeliverGeneralInDoubles(const Target &target, const EdgeRows &rows) {
    const Canvas &canvas = target.canvas;
    const int64_t xL = rows.lower.x, yL = rows.lower.y;
    const double dx = static_cast<double>(static_cast<int64_t>(rows.upper.x) - xL);
    const double dy = static_cast<double>(static_cast<int64_t>(rows.upper.y) - yL);
    for (int32_t y = rows.first; y <= rows.last; ++y) {
        const double k = static_cast<double>(y - yL);
        const int64_t x = TruncToInt64(k * dx / dy + static_cast<double>(xL));
        Deliver<kMode>(target, y, ColumnCrossing(x, canvas.width));
    }
}

// The same crossings as DeliverGeneralInDoubles, stepped in 32-bit integers
// (polygon_stepper.h says why they are the same).
template <RunMode kMode>
void DeliverGeneralStepped(const Target &target, const EdgeRows &rows) {
    const int32_t width = target.canvas.width;
    PolygonEdgeStepper stepper =
        StartPolygonEdgeStepper(rows.lower, rows.upper, static_cast<int64_t>(rows.first) - rows.lower.y);
    for (int32_t y = rows.first;; ++y) {
        Deliver<kMode>(target, y, ColumnCrossing(stepper.Crossing(), width));
        if (y == rows.last) break;
        stepper.Step();
    }
}

template <RunMode kMode>
void Scan(const Target &target, Vertex a, Vertex b, bool stepped) {
    const EdgeRows rows = RowsOf(target.canvas, a, b);
    if (rows.first > rows.last) return;
    if (rows.kind != EdgeKind::kGeneral) {
        DeliverSide<kMode>(target, rows);
    } else if (stepped && WithinStepped(rows.lower) && WithinStepped(rows.upper)) {
        DeliverGeneralStepped<kMode>(target, rows);
    } else {
        DeliverGeneralInDoubles<kMode>(target, rows);
    }
}

void ScanIn(Canvas &canvas, Vertex a, Vertex b, RunMode mode, BoxColumns box, bool stepped) {
    const Target target{canvas, box};
    switch (mode) {
        case RunMode::kPaint:
            Scan<RunMode::kPaint>(target, a, b, stepped);
            break;
        case RunMode::kToggle:
            Scan<RunMode::kToggle>(target, a, b, stepped);
            break;
        case RunMode::kMarkEnds:
            Scan<RunMode::kMarkEnds>(target, a, b, stepped);
            break;
        case RunMode::kListEnds:
            Scan<RunMode::kListEnds>(target, a, b, stepped);
            break;
    }
}

}  // namespace

void ScanEdge(Canvas &canvas, Vertex a, Vertex b, RunMode mode, BoxColumns box) {
    ScanIn(canvas, a, b, mode, box, kFastPaths);
}

void ScanEdgePlain(Canvas &canvas, Vertex a, Vertex b, RunMode mode, BoxColumns box) {
    ScanIn(canvas, a, b, mode, box, false);
}

}  // namespace peldrin
