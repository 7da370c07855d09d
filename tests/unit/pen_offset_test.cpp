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
