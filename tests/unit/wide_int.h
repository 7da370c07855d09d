// Exact 128-bit integers for the tests' references, the same code on every
// build: 32-bit x86 has no __int128. Two's complement in two 64-bit
// halves; products from 32-bit pieces and quotients by long division, one
// bit a step, so that nothing here shares its arithmetic with the library's.
#pragma once

#include <cstdint>

namespace peldrin::test {

struct Wide {
    uint64_t hi, lo;
};

inline Wide WideOf(int64_t v) { return {v < 0 ? ~uint64_t{0} : 0, static_cast<uint64_t>(v)}; }
inline Wide WideOfUnsigned(uint64_t v) { return {0, v}; }

inline Wide operator+(Wide a, Wide b) {
    const uint64_t lo = a.lo + b.lo;
    return {a.hi + b.hi + (lo < a.lo ? 1 : 0), lo};
}
inline Wide operator-(Wide a) { return Wide{~a.hi, ~a.lo} + Wide{0, 1}; }
inline Wide operator-(Wide a, Wide b) { return a + -b; }
inline bool operator==(Wide a, Wide b) { return a.hi == b.hi && a.lo == b.lo; }
inline bool operator!=(Wide a, Wide b) { return !(a == b); }
inline bool Negative(Wide a) { return (a.hi >> 63) != 0; }
// Signed order.
inline bool operator<(Wide a, Wide b) {
    if (a.hi != b.hi) return static_cast<int64_t>(a.hi) < static_cast<int64_t>(b.hi);
    return a.lo < b.lo;
}
inline bool operator>(Wide a, Wide b) { return b < a; }
inline bool operator<=(Wide a, Wide b) { return !(b < a); }
inline Wide Abs(Wide a) { return Negative(a) ? -a : a; }

// a * b of two unsigned 64-bit values, from four 32 x 32-bit products.
inline Wide ProductOfUnsigned(uint64_t a, uint64_t b) {
    const uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
    const uint64_t low = a0 * b0, mid1 = a1 * b0, mid2 = a0 * b1, high = a1 * b1;
    Wide out{high, low};
    out = out + Wide{mid1 >> 32, mid1 << 32};
    return out + Wide{mid2 >> 32, mid2 << 32};
}

// a * b of two signed 64-bit values.
inline Wide Product(int64_t a, int64_t b) {
    const uint64_t ma = a < 0 ? 0u - static_cast<uint64_t>(a) : static_cast<uint64_t>(a);
    const uint64_t mb = b < 0 ? 0u - static_cast<uint64_t>(b) : static_cast<uint64_t>(b);
    const Wide p = ProductOfUnsigned(ma, mb);
    return (a < 0) != (b < 0) ? -p : p;
}

// n / d and n % d of an unsigned n and d > 0, by restoring long division;
// the quotient must fit 64 bits.
struct WideQuotient {
    uint64_t quotient, remainder;
};
inline WideQuotient DivideUnsigned(Wide n, uint64_t d) {
    uint64_t q = 0, r = 0;
    for (int bit = 127; bit >= 0; --bit) {
        const uint64_t next = bit >= 64 ? (n.hi >> (bit - 64)) & 1 : (n.lo >> bit) & 1;
        // r < d before the shift, so r * 2 + next < 2d; the bit shifted out
        // of r counts as 2^64.
        const bool carry = (r >> 63) != 0;
        r = r << 1 | next;
        q <<= 1;
        if (carry || r >= d) {
            r -= d;
            q |= 1;
        }
    }
    return {q, r};
}

// floor(a * b / c) for unsigned a, b and c > 0, the quotient within 64 bits.
inline uint64_t MulDivFloor(uint64_t a, uint64_t b, uint64_t c) {
    return DivideUnsigned(ProductOfUnsigned(a, b), c).quotient;
}

}  // namespace peldrin::test
