#include "stroke/pen_offset.h"

#include <cmath>

#include "canvas/arith.h"

namespace peldrin {

namespace {

uint64_t Square(int64_t v) {
    const uint64_t m = Magnitude(v);
    return m * m;
}

// |x^2 + y^2 - r^2|, exact: the components are at most 2^31 in magnitude,
// so every square and the sum fit 64 unsigned bits.
uint64_t LengthError(int64_t x, int64_t y, uint64_t r2) {
    const uint64_t sum = Square(x) + Square(y);
    return sum > r2 ? sum - r2 : r2 - sum;
}

}  // namespace

PenVector PenOffset(int64_t dx, int64_t dy, int32_t r) {
    const double fx = static_cast<double>(dx), fy = static_cast<double>(dy);
    const double k = static_cast<double>(r) / std::sqrt(fx * fx + fy * fy);
    const int64_t a = TruncToInt32(fx * k), b = TruncToInt32(fy * k);
    const int64_t a2 = a > 0 ? a + 1 : a - 1, b2 = b > 0 ? b + 1 : b - 1;
    const uint64_t r2 = Square(r);

    const int64_t candidates[4][2] = {{a, b}, {a2, b}, {a, b2}, {a2, b2}};
    int64_t bestX = a, bestY = b;
    uint64_t bestError = LengthError(a, b, r2);
    for (int i = 1; i < 4; ++i) {
        const uint64_t error = LengthError(candidates[i][0], candidates[i][1], r2);
        if (error < bestError) {  // strictly: ties keep the earlier candidate
            bestError = error;
            bestX = candidates[i][0];
            bestY = candidates[i][1];
        }
    }
    return {SaturateToInt32(bestX), SaturateToInt32(bestY)};
}

}  // namespace peldrin
