#include "raster/polygon_edge.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "test_support.h"

namespace peldrin::test {
namespace {

constexpr int32_t kReach = 1 << 24;  // the stepped range's bound

using Scan = void (*)(Canvas &, Vertex, Vertex, RunMode, BoxColumns);

std::string Describe(Vertex a, Vertex b) {
    return "(" + std::to_string(a.x) + ", " + std::to_string(a.y) + ") - (" + std::to_string(b.x) + ", " +
           std::to_string(b.y) + ")";
}

// Two edges scanned by `scan` from cleared waiting crossings: the first
// waits on its rows, the second pairs with it where both have rows.
CanvasPtr ScanPair(Scan scan, Vertex a, Vertex b, Vertex c, Vertex d, RunMode mode) {
    CanvasPtr canvas = MakeCanvas(61, 47);
    canvas->penWord = ReplicatePenIndex(9);
    for (int y = 0; y < canvas->height; ++y) canvas->spanRows[y] = {0, 0};
    // Marks stop short of the last columns.
    scan(*canvas, a, b, mode, {0, 50});
    scan(*canvas, c, d, mode, {0, 50});
    return canvas;
}

bool SameScan(const Canvas &stepped, const Canvas &doubles) {
    for (int y = 0; y < stepped.height; ++y)
        if (stepped.spanRows[y].start != doubles.spanRows[y].start || stepped.spanRows[y].end != doubles.spanRows[y].end)
            return false;
    return static_cast<bool>(SameImageBytes(stepped, doubles));
}

// The integer stepping against the double formula it replaces, crossing by
// crossing and run by run, for ends near the canvas, at the bound of the
// stepped range and just beyond it (where both take the doubles), and for
// long edges whose products k * dx reach 2^49 while crossing the canvas.
TEST(ScanEdge, SteppedCrossingsEqualTheDoubleFormula) {
    std::mt19937 rng(2024);
    std::uniform_int_distribution<int32_t> near(-40, 100), offset(-3, 3), pick(0, 4);
    auto coordinate = [&](int32_t nearValue) {
        switch (pick(rng)) {
            case 0: return kReach + offset(rng);
            case 1: return -kReach + offset(rng);
            case 2: return kReach / 3 * (offset(rng) | 1);
            default: return nearValue;
        }
    };
    auto vertex = [&] { return Vertex{coordinate(near(rng)), coordinate(near(rng))}; };
    for (int trial = 0; trial < 6000; ++trial) {
        Vertex a = vertex(), b = vertex(), c = vertex(), d = vertex();
        if (trial % 3 == 0) {
            // Through the canvas from far below to far above.
            a = {near(rng), -kReach + offset(rng)};
            b = {near(rng) + (offset(rng) > 0 ? kReach : -kReach), kReach + offset(rng)};
        }
        const RunMode modes[] = {RunMode::kPaint, RunMode::kToggle, RunMode::kMarkEnds, RunMode::kListEnds};
        const RunMode mode = modes[trial % 4];
        CanvasPtr stepped = ScanPair(ScanEdge, a, b, c, d, mode);
        CanvasPtr doubles = ScanPair(ScanEdgePlain, a, b, c, d, mode);
        ASSERT_TRUE(SameScan(*stepped, *doubles)) << "trial " << trial << ": " << Describe(a, b) << ", " << Describe(c, d);
        ASSERT_TRUE(CanariesIntact(*stepped));
    }
}

// Crossings on the canvas from edges whose far end lies at the bound, one
// unit inside it and one unit beyond, against the exact crossing worked out
// in 64-bit integers: trunc((k * dx + xL * dy) / dy).
TEST(ScanEdge, CrossingsOfFarEdgesAreTheTruncatedExactValue) {
    for (int32_t far : {kReach - 1, kReach, kReach + 1, -kReach + 1, -kReach, -kReach - 1}) {
        for (int32_t xL : {-7, 0, 13, 60}) {
            const Vertex lower{xL, -kReach + 5}, upper{far, kReach - 2};
            CanvasPtr canvas = MakeCanvas(61, 47);
            for (int y = 0; y < canvas->height; ++y) PendingCrossing(*canvas, y) = 0;
            ScanEdge(*canvas, lower, upper, RunMode::kPaint, {0, canvas->width - 1});
            const int64_t dx = int64_t{far} - xL, dy = int64_t{upper.y} - lower.y;
            for (int y = 1; y < canvas->height; ++y) {
                const int64_t exact = ((y - int64_t{lower.y}) * dx + xL * dy) / dy;  // truncates
                const int64_t want = exact < 0 ? -1 : (exact > canvas->width ? canvas->width : exact) + 1;
                ASSERT_EQ(PendingCrossing(*canvas, y), want) << "far " << far << " xL " << xL << " row " << y;
            }
        }
    }
}

}  // namespace
}  // namespace peldrin::test
