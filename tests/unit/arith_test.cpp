// MulDiv against the compiler's 128-bit integers: the long division that
// only products beyond 64 bits reach, the carry out of the remainder when
// the divisor exceeds 2^63, and the exact ends.
#include "canvas/arith.h"

#include <gtest/gtest.h>

#include <random>

namespace peldrin::test {
namespace {

using U128 = unsigned __int128;

void ExpectExact(uint64_t a, uint64_t b, uint64_t c) {
    const U128 product = static_cast<U128>(a) * b;
    const MulDivResult got = MulDiv(a, b, c);
    EXPECT_EQ(got.quotient, static_cast<uint64_t>(product / c)) << a << " * " << b << " / " << c;
    EXPECT_EQ(got.remainder, static_cast<uint64_t>(product % c)) << a << " * " << b << " % " << c;
}

TEST(MulDiv, ProductsBeyond64BitsAreDividedExactly) {
    const uint64_t max = ~uint64_t{0};
    const struct {
        uint64_t a, b, c;
    } ends[] = {
        {max, max, max},                    // quotient 2^64 - 1, remainder 0
        {max, max - 1, max},                // the largest remainder
        {uint64_t{1} << 32, uint64_t{1} << 32, 2},  // exactly 2^64 over 2
        {max, 2, (uint64_t{1} << 63) + 1},  // a divisor above 2^63: the carry
        {max, max, (uint64_t{1} << 63) | 12345},
        {123456789, 987654321, 7},          // within 64 bits, the short path
    };
    for (const auto &e : ends) ExpectExact(e.a, e.b, e.c);

    std::mt19937_64 rng(20261224);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t a = rng() >> (rng() % 64);
        const uint64_t b = rng() >> (rng() % 64);
        const uint64_t hi = static_cast<uint64_t>((static_cast<U128>(a) * b) >> 64);
        // Any divisor above the product's high half keeps the quotient in 64 bits.
        uint64_t c = rng() >> (rng() % 64);
        if (c <= hi) c = hi + 1 + (rng() % (max - hi));
        if (c == 0) c = 1;
        ExpectExact(a, b, c);
    }
}

}  // namespace
}  // namespace peldrin::test
