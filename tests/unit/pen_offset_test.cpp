#include "stroke/pen_offset.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace peldrin {
namespace {

TEST(PenOffset, WorkedExamplesIncludingTheTies) {
    const struct {
        int64_t dx, dy;
        int32_t r;
        int32_t ox, oy;
    } cases[] = {
        {10, 0, 4, 4, 0},
        {0, -7, 4, 0, -4},
        {5, 5, 4, 3, 3},      // truncation gives (2, 2); both corrections win
        {-12, 5, 3, -3, 1},
        {100, 1, 10, 10, 0},  // truncation gives 9
        {3, 4, 5, 3, 4},
        {7, -1, 2, 2, 0},
        {1, 1, 2, 2, 1},      // (2, 1) and (1, 2) tie; the earlier candidate wins
        {1, -150, 1, -1, 0},  // (-1, 0) and (0, -1) tie
        {-1, 150, 1, -1, 0},  // not the negation of the reversed direction
    };
    for (const auto &c : cases) {
        const PenVector v = PenOffset(c.dx, c.dy, c.r);
        EXPECT_EQ(v.ox, c.ox) << "(" << c.dx << ", " << c.dy << ", " << c.r << ")";
        EXPECT_EQ(v.oy, c.oy) << "(" << c.dx << ", " << c.dy << ", " << c.r << ")";
    }
}

// For r >= 2 the offset never points against the direction and no
// component exceeds r.
TEST(PenOffset, FollowsTheDirectionWithinTheHalfWidth) {
    std::mt19937 rng(4242);
    std::uniform_int_distribution<int> coord(-3000, 3000), radius(2, 60);
    for (int i = 0; i < 20000; ++i) {
        const int64_t dx = coord(rng), dy = coord(rng);
        if (dx == 0 && dy == 0) continue;
        const int32_t r = radius(rng);
        const PenVector v = PenOffset(dx, dy, r);
        ASSERT_GE(v.ox * dx, 0) << dx << ", " << dy << ", " << r;
        ASSERT_GE(v.oy * dy, 0) << dx << ", " << dy << ", " << r;
        ASSERT_LE(std::abs(v.ox), r);
        ASSERT_LE(std::abs(v.oy), r);
    }
}

// The 32-bit shortcut against the 64-bit rule: directions on both sides
// of the 32-bit range and pens on both sides of 46000 pixels, where the
// shortcut's squares would no longer fit.
TEST(PenOffset, ThirtyTwoBitShortcutChoosesAsTheWideRule) {
    std::mt19937 rng(977);
    const int64_t edges[] = {0, 1, 2, 3, 1000, 46000, INT32_MAX - 1, INT32_MAX,
                             int64_t{INT32_MAX} + 1, int64_t{1} << 40};
    std::uniform_int_distribution<int> pick(0, 9), small(-9, 9);
    std::uniform_int_distribution<int32_t> radius(1, 70), wide(45990, 46010);
    for (int i = 0; i < 40000; ++i) {
        int64_t d[2];
        for (int64_t &v : d) {
            const int64_t e = edges[pick(rng)] + small(rng);
            v = rng() % 2 ? e : -e;
        }
        if (d[0] == 0 && d[1] == 0) continue;
        const int32_t r = i % 4 == 0 ? wide(rng) : (i % 4 == 1 ? INT32_MAX - i % 3 : radius(rng));
        const PenVector fast = PenOffset(d[0], d[1], r), plain = PenOffsetPlain(d[0], d[1], r);
        ASSERT_EQ(fast.ox, plain.ox) << d[0] << ", " << d[1] << ", " << r;
        ASSERT_EQ(fast.oy, plain.oy) << d[0] << ", " << d[1] << ", " << r;
    }
}

TEST(PenOffset, ExtremeInputsGiveSomeVectorSafely) {
    const struct {
        int64_t dx, dy;
        int32_t r;
    } cases[] = {{0, 0, 4}, {0, 0, 0}, {int64_t{1} << 32, -(int64_t{1} << 32), INT32_MAX},
                 {INT32_MIN, 0, INT32_MAX}, {1, 0, INT32_MAX}, {3, 4, -5}};
    for (const auto &c : cases) {
        const PenVector v = PenOffset(c.dx, c.dy, c.r);
        (void)v;  // the sanitizers check that nothing undefined happened
    }
    EXPECT_EQ(PenOffset(1, 0, INT32_MAX).ox, INT32_MAX);
}

}  // namespace
}  // namespace peldrin
