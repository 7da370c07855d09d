#include "raster/midpoint_circle.h"

#include <cmath>

namespace peldrin {

namespace {

// floor(sqrt(v)) for any 64-bit v; the double estimate is corrected in
// integers, so the result is exact.
uint64_t FloorSqrt(uint64_t v) {
    constexpr uint64_t kMaxRoot = 0xFFFFFFFFu;  // floor(sqrt(2^64 - 1))
    const double estimate = std::sqrt(static_cast<double>(v));
    uint64_t f = estimate >= 4294967295.0 ? kMaxRoot : static_cast<uint64_t>(estimate);
    while (f * f > v) --f;
    while (f < kMaxRoot && (f + 1) * (f + 1) <= v) ++f;
    return f;
}

uint64_t CeilSqrt(uint64_t v) {
    const uint64_t f = FloorSqrt(v);
    return f * f == v ? f : f + 1;
}

// T(i) = 4r^2 - 1 - 4i^2 = 4(r - i)(r + i) - 1 for 0 <= i < r; below 2^64.
uint64_t Threshold(int64_t r, int64_t i) {
    return 4u * static_cast<uint64_t>(r - i) * static_cast<uint64_t>(r + i) - 1u;
}

// The closed form of j at step i: the least j >= 0 with (2j + 1)^2 >= T(i),
// that is, whose upper midpoint (i, j + 1/2) lies on or outside the circle
// of radius sqrt(r^2 - 1/4). The walk follows it from step 0 (r >= 1) for
// as long as j stays at least i + 2: there a step never needs to drop j by
// more than the one the walk allows.
int64_t ClosedFormJ(int64_t r, int64_t i) {
    if (i >= r) return 0;
    return static_cast<int64_t>(CeilSqrt(Threshold(r, i)) / 2u);
}

// Step t can be landed on exactly when every step before it kept j >= i + 2;
// j - i only falls, so it is enough to look at step t - 1.
bool Reachable(int64_t r, int64_t t) { return r >= 1 && ClosedFormJ(r, t - 1) >= t + 1; }

// The decision value at (i, j), 2(i + 1)^2 + j^2 + (j - 1)^2 - 2r^2. The
// terms may pass 2^63 but the sum does not, so modular arithmetic is exact.
int64_t Decision(int64_t r, int64_t i, int64_t j) {
    const uint64_t a = static_cast<uint64_t>(i + 1), b = static_cast<uint64_t>(j),
                   c = static_cast<uint64_t>(j - 1), s = static_cast<uint64_t>(r);
    return static_cast<int64_t>(2u * a * a + b * b + c * c - 2u * s * s);
}

}  // namespace

bool JumpToward(MidpointCircle &c, int64_t target) {
    if (target <= c.i + 1 || !Reachable(c.r, c.i + 1)) return false;
    int64_t land = target;
    if (!Reachable(c.r, target)) {
        // Reachable is true up to some step and false after it.
        int64_t good = c.i + 1, bad = target;
        while (bad - good > 1) {
            const int64_t mid = good + (bad - good) / 2;
            (Reachable(c.r, mid) ? good : bad) = mid;
        }
        land = good;
    }
    c.i = land;
    c.j = ClosedFormJ(c.r, land);
    c.d = Decision(c.r, c.i, c.j);
    return true;
}

int64_t FirstStepAtOrBelow(const MidpointCircle &c, int64_t jmax) {
    if (jmax < 0) return kNever;
    if (jmax >= c.j) return c.i;
    // J(i) <= jmax  <=>  (2 jmax + 1)^2 >= T(i)  <=>  4i^2 >= 4r^2 - 1 - (2 jmax + 1)^2.
    const uint64_t r = static_cast<uint64_t>(c.r);
    const uint64_t odd = 2u * static_cast<uint64_t>(jmax) + 1u;
    const uint64_t full = 4u * r * r - 1u;
    if (odd * odd >= full) return c.i;
    const uint64_t need = (full - odd * odd + 3u) / 4u;  // i^2 >= ceil(U / 4)
    const int64_t first = static_cast<int64_t>(CeilSqrt(need));
    return first > c.i ? first : c.i;
}

namespace {

inline bool RowOn(int64_t y, int64_t height) { return y >= 0 && y < height; }

// The rows cy +- j come up at a step that shrinks j. The first step >= c.i
// that may shrink a j in [lo, hi]: the last step of the current j when it
// lies in the window, else the first step that brings j down into it.
int64_t NextShrinkInWindow(const MidpointCircle &c, int64_t lo, int64_t hi) {
    if (c.j < lo) return kNever;
    if (c.j > hi) return FirstStepAtOrBelow(c, hi);
    const int64_t leaves = FirstStepAtOrBelow(c, c.j - 1);
    if (leaves == kNever) return kNever;
    return leaves > c.i ? leaves - 1 : c.i;
}

}  // namespace

bool RunsReachRows(const MidpointCircle &c, int64_t cy, int64_t height) {
    if (RowOn(cy + c.i, height) || RowOn(cy - c.i, height)) return true;
    return AboutToShrink(c) && (RowOn(cy + c.j, height) || RowOn(cy - c.j, height));
}

int64_t NextStepOnRows(const MidpointCircle &c, int64_t cy, int64_t height) {
    int64_t next = NextInWindow(c.i, -cy, height - 1 - cy);
    const int64_t below = NextInWindow(c.i, cy - height + 1, cy);
    if (below < next) next = below;
    const int64_t above = NextShrinkInWindow(c, -cy, height - 1 - cy);
    if (above < next) next = above;
    const int64_t under = NextShrinkInWindow(c, cy - height + 1, cy);
    if (under < next) next = under;
    return next;
}

}  // namespace peldrin
