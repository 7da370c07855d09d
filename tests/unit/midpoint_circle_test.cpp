#include "raster/midpoint_circle.h"

#include <gtest/gtest.h>

#include <vector>

#include "wide_int.h"

namespace peldrin::test {
namespace {

std::vector<MidpointCircle> PlainWalk(int64_t r) {
    std::vector<MidpointCircle> states;
    for (MidpointCircle c = StartMidpointCircle(r); Running(c); Step(c)) states.push_back(c);
    return states;
}

bool SameState(const MidpointCircle &a, const MidpointCircle &b) {
    return a.r == b.r && a.i == b.i && a.j == b.j && a.d == b.d;
}

// From any state of the walk, a jump lands on a state of the plain walk,
// never past its target, and fails only close to the octant's end.
TEST(MidpointCircle, JumpsLandOnThePlainWalk) {
    for (int64_t r = 0; r <= 400; ++r) {
        const std::vector<MidpointCircle> walk = PlainWalk(r);
        const auto steps = static_cast<int64_t>(walk.size());
        for (int64_t from = 0; from < steps; from += 1 + from / 8) {
            for (int64_t target = from + 2; target < steps + 3; ++target) {
                MidpointCircle c = walk[static_cast<size_t>(from)];
                if (!JumpToward(c, target)) {
                    ASSERT_TRUE(SameState(c, walk[static_cast<size_t>(from)]));
                    ASSERT_GE(from + 4, steps) << "r " << r << " from " << from;
                    continue;
                }
                ASSERT_GT(c.i, from);
                ASSERT_LE(c.i, target);
                ASSERT_LT(c.i, steps);
                ASSERT_TRUE(SameState(c, walk[static_cast<size_t>(c.i)]))
                    << "r " << r << " from " << from << " to " << target << " landed " << c.i;
                ASSERT_GE(c.i + 4, std::min(target, steps)) << "r " << r << " stopped early";
            }
        }
    }
}

// Jumping to the predicted first step with j <= jmax never passes the true
// one, and hits it whenever the jump gets there.
TEST(MidpointCircle, FirstStepAtOrBelowNeverOvershoots) {
    for (int64_t r = 1; r <= 400; ++r) {
        const std::vector<MidpointCircle> walk = PlainWalk(r);
        const int64_t lastJ = walk.back().j;
        for (int64_t jmax = lastJ - 2; jmax <= r + 1; ++jmax) {
            int64_t first = static_cast<int64_t>(walk.size());
            for (const MidpointCircle &s : walk) {
                if (s.j <= jmax) {
                    first = s.i;
                    break;
                }
            }
            MidpointCircle c = walk[0];
            const int64_t predicted = FirstStepAtOrBelow(c, jmax);
            if (predicted > c.i + 1 && JumpToward(c, predicted)) {
                ASSERT_LE(c.i, first) << "r " << r << " jmax " << jmax;
            }
            if (c.i == predicted) {
                ASSERT_EQ(predicted, first) << "r " << r << " jmax " << jmax;
            }
        }
    }
    EXPECT_EQ(FirstStepAtOrBelow(StartMidpointCircle(10), -1), kNever);
}

// The decision value of a jump is exact even where its terms pass 2^63.
TEST(MidpointCircle, JumpAtTheLargestRadius) {
    MidpointCircle c = StartMidpointCircle(INT32_MAX);
    ASSERT_TRUE(JumpToward(c, 1000000));
    ASSERT_EQ(c.i, 1000000);
    const MidpointCircle before = c;
    for (int k = 0; k < 1000; ++k) Step(c);
    MidpointCircle again = before;
    ASSERT_TRUE(JumpToward(again, before.i + 1000));
    EXPECT_TRUE(SameState(c, again));
    // d = 2(i + 1)^2 + j^2 + (j - 1)^2 - 2r^2, checked in 128 bits.
    const int64_t i = c.i, j = c.j, r = c.r;
    const Wide d = Product(2 * (i + 1), i + 1) + Product(j, j) + Product(j - 1, j - 1) - Product(2 * r, r);
    EXPECT_TRUE(WideOf(c.d) == d);
}

// The record holds the plain walk's j at every step, for every radius it
// takes, within its room.
TEST(MidpointCircle, RecordHoldsEveryStep) {
    for (int32_t r = 0; r <= kMaxRecordedRadius; ++r) {
        const std::vector<MidpointCircle> walk = PlainWalk(r);
        RecordedCircle record;
        int32_t visits = 0;
        RecordMidpointCircle(r, record, [&](int32_t i, int32_t j) {
            visits += i == visits && j == walk[static_cast<size_t>(i)].j ? 1 : 0;
        });
        ASSERT_EQ(static_cast<size_t>(record.n), walk.size()) << "r " << r;
        ASSERT_EQ(visits, record.n) << "r " << r;
        ASSERT_LT(record.n, kRecordedSteps) << "r " << r;
        for (int32_t i = 0; i < record.n; ++i)
            ASSERT_EQ(record.j[i], walk[static_cast<size_t>(i)].j) << "r " << r << " step " << i;
    }
}

}  // namespace
}  // namespace peldrin::test
