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
    EdgeStepper stepper;
};

inline int32_t Next(const Side &side, int32_t i) {
    const int32_t j = i + side.step;
    return j >= side.n ? j - side.n : j;
}

inline EdgeStepper Fixed(int32_t column) { return {column, 0, 0, 0, 1}; }

// Moves on to the edge that crosses row y, past level edges, and sets up
// its crossing on row y as the edge pass computes it.
void EnterRow(Side &side, int32_t y, int32_t width) {
    while (side.top < y) {
        side.lower = Next(side, side.lower);
        const Vertex a = side.v[side.lower], b = side.v[Next(side, side.lower)];
        side.top = b.y;
        if (b.y < y) continue;  // level
        if (a.x < 0 && b.x < 0) {
            side.stepper = Fixed(0);
        } else if (a.x > width && b.x > width) {
            side.stepper = Fixed(width - 1);
        } else {
            side.stepper = StartStepper(a, b, static_cast<int64_t>(y) - a.y);
        }
    }
}

// The crossing's column, limited to the canvas as pairing limits it.
inline int32_t Column(const EdgeStepper &stepper, int32_t width) {
    const int32_t x = stepper.Crossing();
    return x < 0 ? 0 : (x > width - 1 ? width - 1 : x);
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
    Side forward{v, n, 1, bottom == 0 ? n - 1 : bottom - 1, yB, {}};
    Side backward{v, n, n - 1, bottom == n - 1 ? 0 : bottom + 1, yB, {}};
    for (int32_t y = yB + 1; y <= last;) {
        EnterRow(forward, y, width);
        EnterRow(backward, y, width);
        int32_t end = forward.top < backward.top ? forward.top : backward.top;
        if (end > last) end = last;
        // Rows on which both sides stay on their edges. A stepper stepped
        // past its edge's last row is set up afresh by EnterRow.
        EdgeStepper f = forward.stepper, b = backward.stepper;
        for (; y <= end; ++y) {
            const int32_t cf = Column(f, width), cb = Column(b, width);
            FillRun(canvas.rowTable[y], cf < cb ? cf : cb, cf < cb ? cb : cf, canvas.penWord);
            f.Step();
            b.Step();
        }
        forward.stepper = f;
        backward.stepper = b;
    }
    return true;
}

}  // namespace peldrin
