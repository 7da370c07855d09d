// The integer midpoint circle shared by the outline and the disk.
//
// The walk starts at the top point (i, j) = (0, r) with d = 3 - 2r and
// covers the first octant: each step adds one to i, and subtracts one from
// j when d >= 0; it runs while j >= i. The other seven octants are its
// mirror images. The decision value always equals
//   d = 2(i + 1)^2 + j^2 + (j - 1)^2 - 2r^2,
// which is how a walk can jump ahead without taking every step. Everything
// is 64-bit, so radii up to the 32-bit limit neither wrap nor lose bits.
#pragma once

#include <cstdint>

#include "canvas/canvas.h"
#include "canvas/fast_paths.h"

namespace peldrin {

struct MidpointCircle {
    int64_t r;
    int64_t i;  // grows by one each step
    int64_t j;  // starts at r, shrinks by at most one each step
    int64_t d;  // the decision value of the step about to be taken
};

constexpr int64_t kNever = INT64_MAX;  // no such step

inline MidpointCircle StartMidpointCircle(int64_t r) { return {r, 0, r, 3 - 2 * r}; }

inline bool Running(const MidpointCircle &c) { return c.j >= c.i; }

// The next step takes j down by one: its rows cy +- j are about to be left.
inline bool AboutToShrink(const MidpointCircle &c) { return c.d >= 0; }

inline void Step(MidpointCircle &c) {
    if (c.d < 0) {
        c.d += 4 * c.i + 6;
    } else {
        c.d += 4 * (c.i - c.j) + 10;
        --c.j;
    }
    ++c.i;
}

// Jumps the walk forward to step `target` (> c.i), or to the furthest step
// short of it that the closed form reaches exactly: near the octant's end
// the walk may part from the closed form, and there it must be stepped.
// Returns false, leaving the walk as it was, when no step ahead can be
// jumped to; the caller then steps.
bool JumpToward(MidpointCircle &c, int64_t target);

// The first step (>= c.i) at which j <= jmax, by the closed form: exact at
// every step that JumpToward can land on, so jumping to it never passes a
// step with j <= jmax. kNever when jmax < 0, which j never reaches.
int64_t FirstStepAtOrBelow(const MidpointCircle &c, int64_t jmax);

// The walk of a radius up to kMaxRecordedRadius, step by step: j[i] at step
// i for i = 0 .. n - 1. The walk runs while j >= i, and j stays within a
// pixel of sqrt(r^2 - i^2), so its last step is below (r + 1) / sqrt(2) + 1:
// 991 steps for the largest radius, within kRecordedSteps. With the steps
// at hand a shape can be written row by row instead of in the
// walk's order, which jumps between four rows; stores that move steadily
// through memory are what the caches handle best. Values are 32-bit: at
// these radii no term of the walk comes near 2^31. The record keeps j in 16
// bits (j <= 1400), so that it takes half a page: a frame of a page or more
// costs a stack probe call on Windows.
constexpr int32_t kMaxRecordedRadius = 1400;
constexpr int32_t kRecordedSteps = 1024;
struct RecordedCircle {
    int32_t n;
    int16_t j[kRecordedSteps];
};
// Walks radius r (0 .. kMaxRecordedRadius) into `out`, calling visit(i, j)
// at every step in the walk's order, so that a first pass over the shape
// can go along with the walk.
template <typename Visit>
inline void RecordMidpointCircle(int32_t r, RecordedCircle &out, Visit visit) {
    int32_t i = 0, j = r, d = 3 - 2 * r, n = 0;
    // The bound on n is proven above; the test keeps a slip from writing
    // past the record. The sign of d flips too unpredictably to branch on,
    // so Step's update is taken from the sign bit: 4(i - j) + 10, the
    // update that shrinks j, is (4i + 6) + (4 - 4j).
    while (j >= i && n < kRecordedSteps) {
        visit(i, j);
        out.j[n++] = static_cast<int16_t>(j);
        const auto shrink = static_cast<int32_t>((static_cast<uint32_t>(d) >> 31) ^ 1u);
        d += 4 * i + 6 + ((4 - 4 * j) & -shrink);
        j -= shrink;
        ++i;
    }
    out.n = n;
}
inline void RecordMidpointCircle(int32_t r, RecordedCircle &out) {
    RecordMidpointCircle(r, out, [](int32_t, int32_t) {});
}

// The same walk for a radius up to kMaxRecordedRadius, in 32-bit values
// and without a record: visit(i, j, shrinks) at every step, shrinks telling
// whether the step is about to take j down (the d >= 0 of Step).
template <typename Visit>
inline void WalkSmallMidpointCircle(int32_t r, Visit visit) {
    int32_t i = 0, j = r, d = 3 - 2 * r;
    while (j >= i) {
        const auto shrink = static_cast<int32_t>((static_cast<uint32_t>(d) >> 31) ^ 1u);
        visit(i, j, shrink != 0);
        d += 4 * i + 6 + ((4 - 4 * j) & -shrink);
        j -= shrink;
        ++i;
    }
}

// Where a circle's bounding box lies: wholly off the canvas (nothing to
// draw), wholly on it (no tests needed), or across an edge. The rejection
// tests come first, so a negative radius whose box is off is Off; any other
// negative radius draws nothing on either path.
enum class CirclePlacement { kOff, kInside, kClipped };

template <typename T>
inline CirclePlacement PlaceBox(T width, T height, T cx, T cy, T r) {
    if (cx + r < 0 || cx - r >= width || cy + r < 0 || cy - r >= height)
        return CirclePlacement::kOff;
    if (cx + r < width && cx - r >= 0 && cy - r >= 0 && cy + r < height)
        return CirclePlacement::kInside;
    return CirclePlacement::kClipped;
}

// The sums cx +- r and cy +- r are formed in 32 bits when the centre and
// the radius lie within +-2^29, as they then stay within +-2^30, and in 64
// bits otherwise; the 32-bit build thus keeps to its registers for every
// shape of a sensible size.
constexpr uint32_t kPlacementReach = 1u << 29;

inline bool WithinPlacementReach(int32_t v) {
    return static_cast<uint32_t>(v) + kPlacementReach <= 2 * kPlacementReach;
}

inline CirclePlacement PlaceCircle(int32_t width, int32_t height, int32_t cx, int32_t cy, int32_t r) {
    if (WithinPlacementReach(cx) && WithinPlacementReach(cy) && WithinPlacementReach(r))
        return PlaceBox<int32_t>(width, height, cx, cy, r);
    return PlaceBox<int64_t>(width, height, cx, cy, r);
}

// Draws with the fast routine, one of the clipped ones, or not at all. A
// shape across an edge with a radius up to kMaxRecordedRadius takes
// `clippedSmall`, which may step every step in 32 bits: its box meets the
// canvas, so the centre lies within r of it and no coordinate comes near
// the 32-bit limits, and at most 991 steps cost about what the part on the
// canvas costs. Larger radii take `clipped`, which jumps.
using CircleRoutine = void (*)(const Canvas &, int32_t cx, int32_t cy, int32_t r);
inline void DrawPlaced(const Canvas &canvas, int32_t cx, int32_t cy, int32_t r, CircleRoutine inside,
                       CircleRoutine clippedSmall, CircleRoutine clipped) {
    if (!kFastPaths) {
        clipped(canvas, cx, cy, r);
        return;
    }
    switch (PlaceCircle(canvas.width, canvas.height, cx, cy, r)) {
        case CirclePlacement::kOff:
            return;
        case CirclePlacement::kInside:
            inside(canvas, cx, cy, r);
            return;
        case CirclePlacement::kClipped:
            (r <= kMaxRecordedRadius ? clippedSmall : clipped)(canvas, cx, cy, r);
            return;
    }
}

// The first step >= i whose i lies in [lo, hi]; kNever once i is past it.
inline int64_t NextInWindow(int64_t i, int64_t lo, int64_t hi) {
    if (i < lo) return lo;
    return i <= hi ? i : kNever;
}

// The row-run pattern of the filled disk and the round caps: every step
// covers the rows cy +- i over columns cx - j .. cx + j and, when it is
// about to shrink j, the rows cy +- j over cx - i .. cx + i. These two
// tell, for rows 0 .. height - 1, whether the current step reaches one of
// them, and the first step >= c.i that may (kNever when none does), so a
// walk can jump over the steps whose rows all lie off the canvas.
bool RunsReachRows(const MidpointCircle &c, int64_t cy, int64_t height);
int64_t NextStepOnRows(const MidpointCircle &c, int64_t cy, int64_t height);

// The runs of one step, as run(row, left, right).
template <typename RunFn>
inline void StepRuns(const MidpointCircle &c, int64_t cx, int64_t cy, RunFn &run) {
    run(cy + c.i, cx - c.j, cx + c.j);
    run(cy - c.i, cx - c.j, cx + c.j);
    if (AboutToShrink(c)) {
        run(cy + c.j, cx - c.i, cx + c.i);
        run(cy - c.j, cx - c.i, cx + c.i);
    }
}

// Every run of the walk of radius r about (cx, cy), in the walk's order.
template <typename RunFn>
inline void ForEachDiskRun(int64_t cx, int64_t cy, int64_t r, RunFn run) {
    for (MidpointCircle c = StartMidpointCircle(r); Running(c); Step(c)) StepRuns(c, cx, cy, run);
}

// The runs of the steps that reach rows 0 .. height - 1; the other steps
// are jumped over where the closed form allows, so a huge radius costs
// what the rows it crosses cost. Runs of a reaching step that lie off
// those rows are still passed on. r must not be negative.
template <typename RunFn>
inline void ForEachDiskRunOnRows(int64_t cx, int64_t cy, int64_t r, int64_t height, RunFn run) {
    MidpointCircle c = StartMidpointCircle(r);
    while (Running(c)) {
        if (!RunsReachRows(c, cy, height)) {
            const int64_t next = NextStepOnRows(c, cy, height);
            if (next == kNever) return;
            if (!JumpToward(c, next)) Step(c);
            continue;
        }
        StepRuns(c, cx, cy, run);
        Step(c);
    }
}

}  // namespace peldrin
