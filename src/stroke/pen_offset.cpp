#include "stroke/pen_offset.h"

#include <cmath>

#include "canvas/arith.h"
#include "canvas/fast_paths.h"

namespace peldrin {

namespace {

// The least |x^2 + y^2 - r^2| of the four candidates, exact in UInt: the
// caller ensures that the squares of r + 1 and their sums fit it. Ties keep
// the earlier candidate.
template <typename Int, typename UInt>
PenVector Choose(Int a, Int b, int32_t r) {
    const Int a2 = a > 0 ? a + 1 : a - 1, b2 = b > 0 ? b + 1 : b - 1;
    auto square = [](Int v) {
        const UInt m = v < 0 ? UInt{0} - static_cast<UInt>(v) : static_cast<UInt>(v);
        return m * m;
    };
    const UInt r2 = square(r);
    auto error = [&](Int x, Int y) {
        const UInt sum = square(x) + square(y);
        return sum > r2 ? sum - r2 : r2 - sum;
    };
    const Int candidates[4][2] = {{a, b}, {a2, b}, {a, b2}, {a2, b2}};
    Int bestX = a, bestY = b;
    UInt bestError = error(a, b);
    for (int i = 1; i < 4; ++i) {
        const UInt e = error(candidates[i][0], candidates[i][1]);
        if (e < bestError) {  // strictly: ties keep the earlier candidate
            bestError = e;
            bestX = candidates[i][0];
            bestY = candidates[i][1];
        }
    }
    return {SaturateToInt32(bestX), SaturateToInt32(bestY)};
}

}  // namespace

PenVector PenOffsetPlain(int64_t dx, int64_t dy, int32_t r) {
    const double fx = static_cast<double>(dx), fy = static_cast<double>(dy);
    const double k = static_cast<double>(r) / std::sqrt(fx * fx + fy * fy);
    return Choose<int64_t, uint64_t>(TruncToInt32(fx * k), TruncToInt32(fy * k), r);
}

// Directions that fit 32 bits (every difference of two points near the
// canvas) convert to the same doubles from int32, which the 32-bit build
// does in one SSE2 instruction instead of through the x87 unit, and pens
// of up to kNarrowRadius compare their candidates in 32 bits.
PenVector PenOffset(int64_t dx, int64_t dy, int32_t r) {
    if (!kFastPaths || dx < INT32_MIN || dx > INT32_MAX || dy < INT32_MIN || dy > INT32_MAX || r < 0 ||
        r > kNarrowRadius)
        return PenOffsetPlain(dx, dy, r);
    return PenOffsetNarrow(static_cast<int32_t>(dx), static_cast<int32_t>(dy), r);
}

PenVector PenOffsetNarrow(int32_t dx, int32_t dy, int32_t r) {
    const double fx = static_cast<double>(dx), fy = static_cast<double>(dy);
    const double k = static_cast<double>(r) / std::sqrt(fx * fx + fy * fy);
    return Choose<int32_t, uint32_t>(TruncToInt32(fx * k), TruncToInt32(fy * k), r);
}

}  // namespace peldrin
