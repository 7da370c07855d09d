#include "raster/polygon_edge.h"

#include "canvas/arith.h"
#include "canvas/byte_lanes.h"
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
inline Crossing ColumnCrossing(int64_t x, int32_t width) {
    if (x < 0) return LeftCrossing();
    if (x >= width) return RightCrossing(width);
    const auto column = static_cast<int32_t>(x);
    return {column + 1, column};
}

template <RunMode kMode>
inline void TreatRun(uint8_t *row, int32_t lo, int32_t hi, uint32_t penWord) {
    if (kMode == RunMode::kPaint) {
        FillRun(row, lo, hi, penWord);
    } else {
        ToggleBytes(row + lo, static_cast<size_t>(hi - lo) + 1);
    }
}

// Pairs the crossing with the one waiting on the row, or makes it wait. A
// waiting value p stands for column p - 1 limited to the canvas.
template <RunMode kMode>
inline void Deliver(Canvas &canvas, int32_t y, Crossing crossing) {
    int32_t &pending = PendingCrossing(canvas, y);
    if (pending == 0) {
        pending = crossing.waiting;
        return;
    }
    int32_t a = pending - 1;  // -2 .. width: no overflow
    if (a < 0) a = 0;
    if (a > canvas.width - 1) a = canvas.width - 1;
    const int32_t b = crossing.column;
    TreatRun<kMode>(canvas.rowTable[y], a < b ? a : b, a < b ? b : a, canvas.penWord);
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
void DeliverSide(Canvas &canvas, const EdgeRows &rows) {
    const Crossing crossing = rows.kind == EdgeKind::kLeft ? LeftCrossing() : RightCrossing(canvas.width);
    for (int32_t y = rows.first; y <= rows.last; ++y) Deliver<kMode>(canvas, y, crossing);
}

// The crossing of a general edge on row yL + k is x = trunc(k * dx / dy + xL)
// with dx = xU - xL and dy = yU - yL > 0, evaluated in doubles: dx, dy and k
// are whole numbers below 2^33, converted exactly; the product k * dx is
// exact while it stays below 2^53 and is rounded once beyond; the quotient
// and the sum are each rounded once; the result is truncated toward zero.
template <RunMode kMode>
void DeliverGeneralInDoubles(Canvas &canvas, const EdgeRows &rows) {
    const int64_t xL = rows.lower.x, yL = rows.lower.y;
    const double dx = static_cast<double>(static_cast<int64_t>(rows.upper.x) - xL);
    const double dy = static_cast<double>(static_cast<int64_t>(rows.upper.y) - yL);
    for (int32_t y = rows.first; y <= rows.last; ++y) {
        const double k = static_cast<double>(y - yL);
        const int64_t x = TruncToInt64(k * dx / dy + static_cast<double>(xL));
        Deliver<kMode>(canvas, y, ColumnCrossing(x, canvas.width));
    }
}

// Ends within +-2^24 on both axes: the range where the crossings are
// stepped in integers.
constexpr int32_t kSteppedReach = 1 << 24;

inline bool WithinStepped(Vertex p) {
    return p.x >= -kSteppedReach && p.x <= kSteppedReach && p.y >= -kSteppedReach && p.y <= kSteppedReach;
}

// The same crossings as DeliverGeneralInDoubles, stepped in 32-bit integers.
//
// Why they are the same: with P = k * dx, the exact crossing is
// r = (P + xL * dy) / dy. With the ends within +-2^24, |dx| and dy are at
// most 2^25, k at most dy, so |P| <= 2^50 < 2^53 and the double product is
// exact; |r| <= 2^24 as r lies between xL and xU. The quotient and the sum
// are each rounded by at most 2^-53 of their size, together less than
// 2^-53 * (|P| / dy + |r|) * (1 + 2^-53) <= 2^-53 * (2^50 + 2^49) * 1.01 / dy
// < 1 / dy. If r is a whole number, P / dy = r - xL is one too, below 2^53,
// so both roundings are exact and the doubles give r itself. Otherwise r
// lies at least 1 / dy from every whole number, so the rounded value falls
// in the same open interval between two whole numbers as r, and truncates
// to the same value. Hence x = trunc(r) exactly, which the stepper computes
// as follows: with P = q * dy + rem, 0 <= rem < dy (floor division),
// r = xL + q + rem / dy, and trunc(r) is xL + q, plus one when rem > 0 and
// xL + q < 0 (truncation toward zero of a negative non-whole number). From
// row to row P grows by dx = qs * dy + rs, so q grows by qs and rem by rs,
// carrying one into q when rem reaches dy. Every value stays below 2^26 in
// magnitude, so 32-bit arithmetic holds it.
template <RunMode kMode>
void DeliverGeneralStepped(Canvas &canvas, const EdgeRows &rows) {
    const int32_t width = canvas.width;
    const int32_t xL = rows.lower.x;
    const int32_t dx = rows.upper.x - xL;
    const int32_t dy = rows.upper.y - rows.lower.y;
    // Floor division of dx by dy, the remainder in 0 .. dy - 1.
    int32_t qs = dx / dy, rs = dx % dy;
    if (rs < 0) {
        rs += dy;
        --qs;
    }
    // The first row's P, at most 2^50 in magnitude, divided once in 64 bits.
    const int64_t p0 = (static_cast<int64_t>(rows.first) - rows.lower.y) * dx;
    int64_t q0 = p0 / dy, rem0 = p0 % dy;
    if (rem0 < 0) {
        rem0 += dy;
        --q0;
    }
    int32_t f = xL + static_cast<int32_t>(q0);
    auto rem = static_cast<int32_t>(rem0);
    for (int32_t y = rows.first;; ++y) {
        const int32_t x = f + (rem != 0 && f < 0 ? 1 : 0);
        Deliver<kMode>(canvas, y, ColumnCrossing(x, width));
        if (y == rows.last) break;
        // The carry without a branch: it comes at rows no predictor knows.
        rem += rs;
        const int32_t carry = rem >= dy ? 1 : 0;
        rem -= dy & -carry;
        f += qs + carry;
    }
}

template <RunMode kMode>
void Scan(Canvas &canvas, Vertex a, Vertex b, bool stepped) {
    const EdgeRows rows = RowsOf(canvas, a, b);
    if (rows.first > rows.last) return;
    if (rows.kind != EdgeKind::kGeneral) {
        DeliverSide<kMode>(canvas, rows);
    } else if (stepped && WithinStepped(rows.lower) && WithinStepped(rows.upper)) {
        DeliverGeneralStepped<kMode>(canvas, rows);
    } else {
        DeliverGeneralInDoubles<kMode>(canvas, rows);
    }
}

}  // namespace

void ScanEdge(Canvas &canvas, Vertex a, Vertex b, RunMode mode) {
    if (mode == RunMode::kPaint) {
        Scan<RunMode::kPaint>(canvas, a, b, true);
    } else {
        Scan<RunMode::kToggle>(canvas, a, b, true);
    }
}

void ScanEdgeInDoubles(Canvas &canvas, Vertex a, Vertex b, RunMode mode) {
    if (mode == RunMode::kPaint) {
        Scan<RunMode::kPaint>(canvas, a, b, false);
    } else {
        Scan<RunMode::kToggle>(canvas, a, b, false);
    }
}

}  // namespace peldrin
