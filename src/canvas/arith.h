// Integer helpers for the library's 32-bit arithmetic.
//
// The drawing rules are stated in signed 32-bit integers whose products and
// sums wrap, and divisions that truncate toward zero. C++ leaves signed
// overflow undefined, so wrapping goes through uint32_t explicitly, and
// every double-to-integer conversion is guarded against NaN and range.
#pragma once

#include <cmath>
#include <cstdint>

namespace peldrin {

inline int32_t WrapAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t WrapSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t WrapMul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int32_t WrapNeg(int32_t a) {
    return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
}
// Truncating division; INT32_MIN / -1 wraps to INT32_MIN as the machine's
// 32-bit arithmetic would. The divisor must not be 0.
inline int32_t DivTrunc(int32_t a, int32_t b) {
    if (b == -1) return WrapNeg(a);
    return a / b;
}

// trunc(v) as int32, with NaN giving 0 and out-of-range values saturating.
inline int32_t TruncToInt32(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}
// trunc(v) as int64, with NaN giving 0 and out-of-range values saturating.
inline int64_t TruncToInt64(double v) {
    if (!(v == v)) return 0;
    if (v >= 9223372036854775807.0) return INT64_MAX;
    if (v <= -9223372036854775808.0) return INT64_MIN;
    return static_cast<int64_t>(v);
}

// v clamped into the int32 range. Used where a 64-bit coordinate must be
// handed to a 32-bit routine whose clipping only compares it with the
// canvas: beyond the canvas, every value draws the same.
inline int32_t SaturateToInt32(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(v);
}

// |v| as an unsigned value, defined for INT64_MIN too.
inline uint64_t Magnitude(int64_t v) {
    return v < 0 ? 0u - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

// floor(a * b / c) for non-negative a, b and positive c, exact for any
// 64-bit operands whose quotient fits 64 bits. Used where a stepper must
// jump ahead without stepping through every intermediate point; the product
// may exceed 64 bits, so it is formed in two 64-bit halves.
struct MulDivResult {
    uint64_t quotient;
    uint64_t remainder;
};
MulDivResult MulDiv(uint64_t a, uint64_t b, uint64_t c);

}  // namespace peldrin
