#include "raster/polygon_chains.h"

#include "raster/polygon_stepper.h"
#include "raster/run_fill.h"

namespace peldrin {

namespace {

// One side of the polygon, walked edge by edge from the bottom vertex up.
// A left or right edge is a stepper that stays on its column.
struct Side {
    const Vertex *v;
    int32_t n;
    int32_t step;   // 1 forward, n - 1 backward
    int32_t lower;  // index of the current edge's lower vertex
    int32_t top;    // the current edge's upper row
    // Short edges on the canvas's columns are walked by `sum` (see
    // ShortEdgeOnColumns), the others by `stepper`.
    bool fixed;
    uint32_t sum, slope;
    PolygonEdgeStepper stepper;
};

// An edge of fewer than 256 rows whose ends lie on the canvas's columns
// (0 .. width - 1, below 2^16 as the stride is 16 bits) may walk its
// crossing as a 16.16 fixed-point sum. The crossing on row yL + k is then
// trunc(xL + k * dx / dy) with that value between xL and xU, so not
// negative: it is xL + Q with Q = floor(k * dx / dy), and on the columns,
// so pairing limits nothing. With s = floor(dx * 2^16 / dy) + 1, write
// s = dx * 2^16 / dy + f, 0 < f <= 1, and k * dx = Q * dy + c, 0 <= c < dy:
// k * s / 2^16 = Q + c / dy + k * f / 2^16, where c / dy <= 1 - 1 / dy and
// k * f / 2^16 <= dy / 2^16 < 1 / dy as dy^2 < 2^16. So the sum
// xL * 2^16 + k * s lies in [(xL + Q) * 2^16, (xL + Q + 1) * 2^16) and its
// top half is the crossing. That range is within [0, 2^32), so the sum can
// be formed modulo 2^32 in unsigned 32-bit words, whatever the sign of s.
constexpr int32_t kMaxShortEdgeRows = 255;

inline bool ShortEdgeOnColumns(Vertex a, Vertex b, int32_t width) {
    return b.y - a.y <= kMaxShortEdgeRows && static_cast<uint32_t>(a.x) < static_cast<uint32_t>(width) &&
           static_cast<uint32_t>(b.x) < static_cast<uint32_t>(width);
}

// The sum on row a.y + k, k >= 1, of an edge that ShortEdgeOnColumns
// accepts and that rises (a.y < b.y). s is taken as dx = qd * dy + rd,
// 0 <= rd < dy, so s = qd * 2^16 + floor(rd * 2^16 / dy) + 1, with
// rd * 2^16 < 2^24: 32-bit words throughout, the 32-bit build included.
inline void StartShortEdge(Side &side, Vertex a, Vertex b, int32_t k) {
    const int32_t dx = b.x - a.x, dy = b.y - a.y;
    int32_t qd = dx / dy, rd = dx % dy;
    if (rd < 0) {
        rd += dy;
        --qd;
    }
    const uint32_t slope = (static_cast<uint32_t>(qd) << 16) +
                           (static_cast<uint32_t>(rd) << 16) / static_cast<uint32_t>(dy) + 1u;
    side.fixed = true;
    side.slope = slope;
    side.sum = (static_cast<uint32_t>(a.x) << 16) + static_cast<uint32_t>(k) * slope;
}

// A side that stays on one column walks as a sum that never moves.
inline void StartColumn(Side &side, int32_t column) {
    side.fixed = true;
    side.slope = 0;
    side.sum = static_cast<uint32_t>(column) << 16;
}

inline int32_t Next(const Side &side, int32_t i) {
    const int32_t j = i + side.step;
    return j >= side.n ? j - side.n : j;
}

// Moves on to the edge that crosses row y, past level edges, and sets up
// its crossing on row y as the edge pass computes it.
void EnterRow(Side &side, int32_t y, int32_t width) {
    while (side.top < y) {
        side.lower = Next(side, side.lower);
        const Vertex a = side.v[side.lower], b = side.v[Next(side, side.lower)];
        side.top = b.y;
        if (b.y < y) continue;  // level
        if (a.x < 0 && b.x < 0) {
            StartColumn(side, 0);
        } else if (a.x > width && b.x > width) {
            StartColumn(side, width - 1);
        } else if (ShortEdgeOnColumns(a, b, width)) {
            StartShortEdge(side, a, b, y - a.y);
        } else {
            side.fixed = false;
            side.stepper = StartPolygonEdgeStepper(a, b, static_cast<int64_t>(y) - a.y);
        }
    }
}

// The crossing's column, limited to the canvas as pairing limits it.
inline int32_t ClampedColumn(const PolygonEdgeStepper &stepper, int32_t width) {
    const int32_t x = stepper.Crossing();
    return x < 0 ? 0 : (x > width - 1 ? width - 1 : x);
}

// One side's walk along its current edge, as the row loop keeps it: the
// sum alone, or the stepper alone, so that the loop holds no more than it
// uses (the 32-bit build has few registers to spare).
template <bool kFixed>
struct Walk;

template <>
struct Walk<true> {
    uint32_t sum, slope;
    explicit Walk(const Side &side) : sum(side.sum), slope(side.slope) {}
    int32_t Column(int32_t) const { return static_cast<int32_t>(sum >> 16); }
    void Step() { sum += slope; }
    void Save(Side &side) const { side.sum = sum; }
};

template <>
struct Walk<false> {
    PolygonEdgeStepper stepper;
    explicit Walk(const Side &side) : stepper(side.stepper) {}
    int32_t Column(int32_t width) const { return ClampedColumn(stepper, width); }
    void Step() { stepper.Step(); }
    void Save(Side &side) const { side.stepper = stepper; }
};

// Rows y .. end, on which both sides stay on their edges; returns end + 1.
template <bool kFixedF, bool kFixedB>
int32_t FillRows(const Canvas &canvas, Side &forward, Side &backward, int32_t y, int32_t end) {
    const int32_t width = canvas.width;
    const uint32_t pen = canvas.penWord;
    uint8_t *const *const rows = canvas.rowTable;
    Walk<kFixedF> f(forward);
    Walk<kFixedB> b(backward);
    for (; y <= end; ++y) {
        const int32_t cf = f.Column(width), cb = b.Column(width);
        FillRun(rows[y], cf < cb ? cf : cb, cf < cb ? cb : cf, pen);
        f.Step();
        b.Step();
    }
    f.Save(forward);
    b.Save(backward);
    return y;
}

// Rows y .. end of two sides walked as sums, the left one first: no
// compare a row.
int32_t FillOrderedRows(const Canvas &canvas, Side &left, Side &right, int32_t y, int32_t end) {
    const uint32_t pen = canvas.penWord;
    uint8_t *const *const rows = canvas.rowTable;
    uint32_t l = left.sum, r = right.sum;
    const uint32_t dl = left.slope, dr = right.slope;
    for (; y <= end; ++y, l += dl, r += dr)
        FillRun(rows[y], static_cast<int32_t>(l >> 16), static_cast<int32_t>(r >> 16), pen);
    left.sum = l;
    right.sum = r;
    return y;
}

// Rows y .. end with both sides walked as sums. On each row of the stretch
// each sum is the exact value A + k * S, below 2^32 (ShortEdgeOnColumns),
// so the difference of the two is linear in k: when one side lies left of
// or on the other on the first and the last row, it does on every row in
// between, and so do the top halves. Only sides that cross on the way
// compare on every row.
int32_t FillSummedRows(const Canvas &canvas, Side &forward, Side &backward, int32_t y, int32_t end) {
    const auto ahead = static_cast<uint32_t>(end - y);
    const uint32_t lastF = forward.sum + ahead * forward.slope, lastB = backward.sum + ahead * backward.slope;
    if (forward.sum <= backward.sum && lastF <= lastB) return FillOrderedRows(canvas, forward, backward, y, end);
    if (backward.sum <= forward.sum && lastB <= lastF) return FillOrderedRows(canvas, backward, forward, y, end);
    return FillRows<true, true>(canvas, forward, backward, y, end);
}

}  // namespace

bool FillSides(const Canvas &canvas, const Vertex *v, int32_t n) {
    int32_t bottom = 0, yT = v[0].y;
    for (int32_t i = 0; i < n; ++i) {
        if (!WithinStepped(v[i])) return false;
        if (v[i].y < v[bottom].y) bottom = i;
        if (v[i].y > yT) yT = v[i].y;
    }
    const int32_t yB = v[bottom].y;
    if (yB < 0) return false;
    const int32_t width = canvas.width;
    const int32_t last = yT < canvas.height - 1 ? yT : canvas.height - 1;
    // Each side starts as if on a level edge that ends at the bottom
    // vertex, so that the first EnterRow takes the side's first edge.
    Side forward{v, n, 1, bottom == 0 ? n - 1 : bottom - 1, yB, false, 0, 0, {}};
    Side backward{v, n, n - 1, bottom == n - 1 ? 0 : bottom + 1, yB, false, 0, 0, {}};
    for (int32_t y = yB + 1; y <= last;) {
        EnterRow(forward, y, width);
        EnterRow(backward, y, width);
        int32_t end = forward.top < backward.top ? forward.top : backward.top;
        if (end > last) end = last;
        // Rows on which both sides stay on their edges. A walk stepped past
        // its edge's last row is set up afresh by EnterRow.
        if (forward.fixed && backward.fixed) {
            y = FillSummedRows(canvas, forward, backward, y, end);
        } else if (forward.fixed) {
            y = FillRows<true, false>(canvas, forward, backward, y, end);
        } else {
            y = backward.fixed ? FillRows<false, true>(canvas, forward, backward, y, end)
                               : FillRows<false, false>(canvas, forward, backward, y, end);
        }
    }
    return true;
}

}  // namespace peldrin
