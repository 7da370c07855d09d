// MulDiv against the tests' 128-bit integers: the long division that
// only products beyond 64 bits reach, the carry out of the remainder when
// the divisor exceeds 2^63, and the exact ends. And those integers against
// the compiler's, where it has them.
#include "canvas/arith.h"

#include <gtest/gtest.h>

#include <random>

#include "wide_int.h"

namespace peldrin::test {
namespace {

void ExpectExact(uint64_t a, uint64_t b, uint64_t c) {
    const WideQuotient exact = DivideUnsigned(ProductOfUnsigned(a, b), c);
    const MulDivResult got = MulDiv(a, b, c);
    EXPECT_EQ(got.quotient, exact.quotient) << a << " * " << b << " / " << c;
    EXPECT_EQ(got.remainder, exact.remainder) << a << " * " << b << " % " << c;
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
        const uint64_t hi = ProductOfUnsigned(a, b).hi;
        // Any divisor above the product's high half keeps the quotient in 64 bits.
        uint64_t c = rng() >> (rng() % 64);
        if (c <= hi) c = hi + 1 + (rng() % (max - hi));
        if (c == 0) c = 1;
        ExpectExact(a, b, c);
    }
}

#if defined(__SIZEOF_INT128__)
// The 32-bit builds have only the tests' own 128-bit integers; here they
// are held against the compiler's: products of both signs, sums with
// carries, the signed order and quotients up to 2^64 - 1.
TEST(WideInt, AgreesWithTheCompilers128BitIntegers) {
    using I128 = __int128;
    using U128 = unsigned __int128;
    // Sums wrap, as the halves do.
    const auto same = [](Wide w, U128 u) {
        return w.hi == static_cast<uint64_t>(u >> 64) && w.lo == static_cast<uint64_t>(u);
    };
    std::mt19937_64 rng(314159);
    const auto pick = [&rng]() -> int64_t {
        switch (rng() % 4) {
            case 0: return INT64_MIN + static_cast<int64_t>(rng() % 3);
            case 1: return INT64_MAX - static_cast<int64_t>(rng() % 3);
            default: return static_cast<int64_t>(rng()) >> (rng() % 64);
        }
    };
    for (int i = 0; i < 20000; ++i) {
        const int64_t a = pick(), b = pick(), c = pick(), d = pick();
        const Wide p = Product(a, b), q = Product(c, d);
        const I128 pv = static_cast<I128>(a) * b, qv = static_cast<I128>(c) * d;
        const auto pu = static_cast<U128>(pv), qu = static_cast<U128>(qv);
        ASSERT_TRUE(same(p, pu)) << a << " * " << b;
        ASSERT_TRUE(same(p + q, pu + qu)) << a << " * " << b << " + " << c << " * " << d;
        ASSERT_TRUE(same(p - q, pu - qu)) << a << " * " << b << " - " << c << " * " << d;
        ASSERT_TRUE(same(Abs(p), static_cast<U128>(pv < 0 ? -pv : pv)));
        ASSERT_EQ(p < q, pv < qv) << a << " * " << b << " < " << c << " * " << d;
        const auto ua = static_cast<uint64_t>(a), ub = static_cast<uint64_t>(b);
        const U128 product = static_cast<U128>(ua) * ub;
        ASSERT_TRUE(same(ProductOfUnsigned(ua, ub), product));
        const auto high = static_cast<uint64_t>(product >> 64);
        uint64_t divisor = static_cast<uint64_t>(c) | 1;
        if (divisor <= high) divisor = high + 1 + rng() % (~uint64_t{0} - high);
        const WideQuotient got = DivideUnsigned(ProductOfUnsigned(ua, ub), divisor);
        ASSERT_EQ(got.quotient, static_cast<uint64_t>(product / divisor)) << ua << " * " << ub << " / " << divisor;
        ASSERT_EQ(got.remainder, static_cast<uint64_t>(product % divisor)) << ua << " * " << ub << " % " << divisor;
    }
}
#endif

}  // namespace
}  // namespace peldrin::test
