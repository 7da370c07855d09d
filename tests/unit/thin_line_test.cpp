#include "raster/thin_line.h"

#include <cmath>
#include <random>

#include "canvas/arith.h"
#include "test_support.h"
#include "wide_int.h"

namespace peldrin::test {
namespace {

struct SegmentCase {
    const char *name;
    Vertex p, q;
    PixelSet expected;
};

// Canvas 100 x 50; (x, y) with y counted from the bottom row.
const SegmentCase kSegments[] = {
    {"short axis steps only at the last point", {0, 0}, {5, 1},
     Pixels({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 1}})},
    {"truncates toward the start", {0, 0}, {3, 2}, Pixels({{0, 0}, {1, 0}, {2, 1}, {3, 2}})},
    {"same pixels when reversed", {3, 2}, {0, 0}, Pixels({{0, 0}, {1, 0}, {2, 1}, {3, 2}})},
    {"zero length", {7, 7}, {7, 7}, Pixels({{7, 7}})},
    {"zero length off the canvas", {100, 7}, {100, 7}, {}},
    {"horizontal from left of the canvas", {-3, 5}, {3, 5},
     Pixels({{0, 5}, {1, 5}, {2, 5}, {3, 5}})},
    {"bottom clip truncates toward zero", {10, -1}, {0, 2},
     Pixels({{7, 0}, {6, 0}, {5, 0}, {4, 0}, {3, 1}, {2, 1}, {1, 1}, {0, 2}})},
    {"top clip moves the end to row H", {0, 48}, {4, 52}, Pixels({{0, 48}, {1, 49}})},
    {"both left", {-1, 0}, {-5, 40}, {}},
    {"both below", {0, -1}, {90, -2}, {}},
    {"both above", {0, 51}, {90, 60}, {}},
    {"both right", {101, 0}, {150, 49}, {}},
    {"ends exactly on x = W are not culled", {100, 0}, {100, 10}, {}},
};

TEST(ThinSegment, DrawsTheSteppedPixels) {
    for (const SegmentCase &c : kSegments) {
        SCOPED_TRACE(c.name);
        CanvasPtr canvas = MakeCanvas(100, 50);
        DrawThinSegment(*canvas, c.p, c.q);
        EXPECT_TRUE(SamePixels(*canvas, c.expected));
        EXPECT_TRUE(CanariesIntact(*canvas));
    }
}

TEST(ThinSegment, VerticalCoversEveryRowOnTheCanvas) {
    CanvasPtr canvas = MakeCanvas(100, 50);
    DrawThinSegment(*canvas, {20, -5}, {20, 60});
    EXPECT_TRUE(SamePixels(*canvas, Boxes({{20, 0, 20, 49}})));
}

TEST(ThinSegment, WritesThePenIndexWithPlainStores) {
    CanvasPtr canvas = MakeCanvas(10, 10);
    canvas->penWord = ReplicatePenIndex(7);
    Vertex chain[] = {{1, 1}, {8, 1}, {8, 8}, {1, 1}};
    DrawThinPolyline(*canvas, chain, 4);
    DrawThinPolyline(*canvas, chain, 4);  // drawing twice changes nothing
    EXPECT_EQ(canvas->rowTable[1][1], 7);
    EXPECT_EQ(canvas->rowTable[8][8], 7);
    EXPECT_EQ(canvas->rowTable[1][5], 7);
    EXPECT_EQ(canvas->rowTable[5][1], 0);
}

TEST(ThinPolyline, CountBelowTwoDrawsNothing) {
    for (int count : {-1, 0, 1}) {
        CanvasPtr canvas = MakeCanvas(20, 20);
        Vertex v[] = {{5, 5}, {10, 10}};
        DrawThinPolyline(*canvas, v, count);
        EXPECT_TRUE(SetPixels(*canvas).empty()) << count;
    }
}

// A plain transcription of the line rule: cull, order, clip rows, then step
// every point with the two accumulators and test each one.
PixelSet ReferenceSegment(int64_t w, int64_t h, Vertex p, Vertex q) {
    PixelSet out;
    if ((p.x > w && q.x > w) || (p.x < 0 && q.x < 0) || (p.y > h && q.y > h) ||
        (p.y < 0 && q.y < 0))
        return out;
    const Vertex s = p.y < q.y ? p : q, e = p.y < q.y ? q : p;
    int64_t xs = s.x, ys = s.y, xe = e.x, ye = e.y;
    const double dx = static_cast<double>(xe - xs), dy = static_cast<double>(ye - ys);
    if (ys < 0) {
        xs += static_cast<int64_t>((static_cast<double>(-ys) / dy) * dx);
        ys = 0;
    }
    if (ye > h) {
        xe -= static_cast<int64_t>((static_cast<double>(ye - h) / dy) * dx);
        ye = h;
    }
    const int64_t DX = xe - xs, DY = ye - ys;
    const int64_t sx = DX > 0 ? 1 : DX < 0 ? -1 : 0, sy = DY > 0 ? 1 : DY < 0 ? -1 : 0;
    const int64_t ax = std::llabs(DX), ay = std::llabs(DY), m = ax > ay ? ax : ay;
    int64_t x = xs, y = ys, accX = 1, accY = 1;
    for (int64_t k = 0; k <= m; ++k) {
        if (y >= 0 && y < h && x >= 0 && x < w) out.insert({static_cast<int>(x), static_cast<int>(y)});
        accX += ax;
        accY += ay;
        if (accX > m) { accX -= m; x += sx; }
        if (accY > m) { accY -= m; y += sy; }
    }
    return out;
}

// Draws p - q on a fresh w x h canvas and holds it against the rule.
void ExpectTheRule(int w, int h, Vertex p, Vertex q) {
    CanvasPtr canvas = MakeCanvas(w, h);
    DrawThinSegment(*canvas, p, q);
    EXPECT_TRUE(SamePixels(*canvas, ReferenceSegment(w, h, p, q)))
        << p.x << "," << p.y << " - " << q.x << "," << q.y;
    EXPECT_TRUE(CanariesIntact(*canvas));
}

TEST(ThinSegment, SkippingAheadMatchesSteppingEveryPoint) {
    std::mt19937 rng(20261222);
    std::uniform_int_distribution<int> near(-60, 90), far(-30000, 30000);
    for (int i = 0; i < 4000; ++i) {
        auto &dist = i % 2 ? far : near;
        const Vertex p{dist(rng), near(rng)}, q{dist(rng), i % 3 ? near(rng) : dist(rng)};
        CanvasPtr canvas = MakeCanvas(37, 23);
        DrawThinSegment(*canvas, p, q);
        const PixelSet expected = ReferenceSegment(37, 23, p, q);
        ASSERT_TRUE(SamePixels(*canvas, expected))
            << "segment (" << p.x << ", " << p.y << ") - (" << q.x << ", " << q.y << ")";
        ASSERT_TRUE(CanariesIntact(*canvas));
    }
}

// Point k of a shallow segment is (xs + sx * k, ys + floor(k * ay / m)).
PixelSet ShallowByClosedForm(int w, int h, int64_t xs, int64_t ys, int64_t xe, int64_t ye) {
    PixelSet out;
    const int64_t m = std::llabs(xe - xs), ay = ye - ys, sx = xe > xs ? 1 : -1;
    for (int x = 0; x < w; ++x) {
        const int64_t k = (x - xs) * sx;
        if (k < 0 || k > m) continue;
        const auto y = static_cast<int64_t>(MulDivFloor(static_cast<uint64_t>(k), static_cast<uint64_t>(ay),
                                                        static_cast<uint64_t>(m))) + ys;
        if (y < h) out.insert({x, static_cast<int>(y)});
    }
    return out;
}

TEST(ThinSegment, FarAndWideSegmentsDrawExactlyTheirCanvasPixels) {
    struct Far {
        Vertex p, q;
    } cases[] = {
        {{-1000000000, 5}, {1000000000, 5}},
        {{1000000000, 5}, {-1000000000, 5}},
        {{-1000000000, 0}, {1000000000, 40}},
        {{1000000000, 3}, {-1000000000, 45}},
        {{INT32_MIN, 3}, {INT32_MAX, 7}},      // the difference leaves 32 bits
        {{INT32_MAX, 49}, {INT32_MIN, 0}},
    };
    for (const Far &c : cases) {
        CanvasPtr canvas = MakeCanvas(100, 50);
        DrawThinSegment(*canvas, c.p, c.q);
        const Vertex s = c.p.y < c.q.y ? c.p : c.q, e = c.p.y < c.q.y ? c.q : c.p;
        EXPECT_TRUE(SamePixels(*canvas, ShallowByClosedForm(100, 50, s.x, s.y, e.x, e.y)))
            << c.p.x << "," << c.p.y << " - " << c.q.x << "," << c.q.y;
        EXPECT_TRUE(CanariesIntact(*canvas));
    }
}

// Steep segments that cross a narrow canvas's columns in a few of its rows:
// the stepper starts at the first row on a column and stops after the last.
TEST(ThinSegment, SteepSegmentsAcrossANarrowCanvasDrawTheSteppedPixels) {
    const Vertex cases[][2] = {
        {{-200, 0}, {200, 299}},           // enters at the left, leaves at the right
        {{200, 0}, {-200, 299}},           // the other way across
        {{-300, -300}, {300, 300}},        // through a corner, rows clipped too
        {{-1, 0}, {7, 299}},               // a column either side of the canvas
        {{7, 0}, {-1, 299}},
        {{6, 5}, {6, 290}},                // vertical on the last column
        {{7, 5}, {7, 290}},                // and just past it
        {{-5, 0}, {-1, 299}},              // never reaches a column
        {{8, 0}, {120, 299}},              // starts past the canvas, goes away
        {{-1000, 0}, {1000, 1000}},        // 45 degrees at most: ax = ay
        {{0, 10}, {3, 10}},                // a row: not steep
        {{3, 40}, {3, 40}},                // a single point
        {{-1000000000, -1000000000}, {1000000000, 1000000000}},
        {{INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}},
    };
    for (const auto &c : cases) ExpectTheRule(7, 300, c[0], c[1]);
}

TEST(ThinSegment, ExtremeClippedCornersStayOnTheLayer) {
    const Vertex corners[] = {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX},
                              {INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN},
                              {0, INT32_MIN},         {50, INT32_MAX}};
    for (const Vertex &p : corners) {
        for (const Vertex &q : corners) {
            CanvasPtr canvas = MakeCanvas(40, 30);
            DrawThinSegment(*canvas, p, q);
            EXPECT_TRUE(CanariesIntact(*canvas));
            // Stepped rows are bounded by the canvas, so the reference is cheap.
            const ClippedSegment seg = ClipThinSegment(40, 30, p, q);
            if (seg.visible && std::llabs(seg.xe - seg.xs) <= seg.ye - seg.ys) {
                EXPECT_TRUE(SamePixels(*canvas, ReferenceSegment(40, 30, p, q)));
            }
        }
    }
}

// The fast stepper against the plain one on fresh canvases of w x h, byte
// for byte, for the segments from (xs, ys) to (xs + dx, ys + dy) with xs
// at every column modulo 16 whose clipped ends keep to the columns.
void CompareSteppers(int w, int h, int dxMax, std::initializer_list<int> dys) {
    for (int xs = 0; xs < 17; ++xs) {
        for (int dx = -dxMax; dx <= dxMax; ++dx) {
            if (xs + dx < 0 || xs + dx >= w) continue;
            for (int dy : dys) {
                for (int ys : {-4, 0, 3}) {
                    const ClippedSegment seg = ClipThinSegment(w, h, {xs, ys}, {xs + dx, ys + dy});
                    if (!seg.visible || seg.xs < 0 || seg.xs >= w || seg.xe < 0 || seg.xe >= w) continue;
                    CanvasPtr fast = MakeCanvas(w, h), plain = MakeCanvas(w, h);
                    fast->penWord = plain->penWord = ReplicatePenIndex(9);
                    StepThinSegmentOnCanvas(*fast, seg);
                    StepThinSegment(*plain, seg);
                    ASSERT_TRUE(SameImageBytes(*fast, *plain))
                        << w << " x " << h << ": (" << xs << ", " << ys << ") - (" << xs + dx << ", "
                        << ys + dy << ")";
                }
            }
        }
    }
}

// Runs of every length from one to forty and more (byte stores up to
// three, run stores beyond), both directions, steep and shallow, rows
// clipped at either end; steep segments by the running
// sum on rows of 72 bytes and by the accumulator on rows of 1024.
TEST(ThinSegment, FastStepperWritesThePlainSteppersBytes) {
    CompareSteppers(70, 40, 69, {0, 1, 2, 3, 5, 8, 13, 21, 34, 39, 45});
    CompareSteppers(1024, 24, 30, {5, 13, 21, 30});
}

// The running sum is exact up to kMaxFixedPointSteps rows; one row more
// takes the accumulator.
TEST(ThinSegment, FixedPointStepsEndAtTheirBound) {
    constexpr int kH = kMaxFixedPointSteps + 4;
    const Vertex cases[][2] = {
        {{0, 0}, {4, kMaxFixedPointSteps}},      {{4, 0}, {0, kMaxFixedPointSteps + 1}},
        {{1, 2}, {3, kMaxFixedPointSteps + 2}},  {{3, 1}, {1, kMaxFixedPointSteps + 2}},
        {{0, 0}, {1, kMaxFixedPointSteps}},
    };
    for (const auto &c : cases) {
        const ClippedSegment seg = ClipThinSegment(5, kH, c[0], c[1]);
        CanvasPtr fast = MakeCanvas(5, kH), plain = MakeCanvas(5, kH);
        StepThinSegmentOnCanvas(*fast, seg);
        StepThinSegment(*plain, seg);
        EXPECT_TRUE(SameImageBytes(*fast, *plain)) << c[0].x << "," << c[0].y << " - " << c[1].x << "," << c[1].y;
    }
}

// Shallow segments that enter or leave the columns, from near and far: the
// runs from the first point on the canvas against the plain stepper, byte
// for byte.
TEST(ThinSegment, ShallowRunsAcrossTheColumnsWriteThePlainSteppersBytes) {
    constexpr int kW = 70, kH = 40;
    std::mt19937 rng(20261224);
    std::uniform_int_distribution<int> near(-60, 130), far(-2000000000, 2000000000), rows(-10, 50);
    for (int n = 0; n < 20000; ++n) {
        const Vertex p{n % 3 == 0 ? far(rng) : near(rng), rows(rng)};
        const Vertex q{n % 5 == 0 ? far(rng) : near(rng), n % 7 == 0 ? p.y : rows(rng)};
        const ClippedSegment seg = ClipThinSegment(kW, kH, p, q);
        if (!seg.visible || Magnitude(seg.xe - seg.xs) <= static_cast<uint64_t>(seg.ye - seg.ys)) continue;
        CanvasPtr fast = MakeCanvas(kW, kH), plain = MakeCanvas(kW, kH);
        StepShallowAcrossColumns(*fast, seg);
        StepThinSegment(*plain, seg);
        ASSERT_TRUE(SameImageBytes(*fast, *plain))
            << "(" << p.x << ", " << p.y << ") - (" << q.x << ", " << q.y << ")";
    }
}

// Shallow segments across the columns step in 32 bits up to 65535 columns
// across and in 64 beyond: either side of that, entering from the left or
// the right, drawn either way, with the bottom row clipped or not.
TEST(ThinSegment, ShallowRunsAcrossTheColumnsEitherSideOf32Bits) {
    constexpr int kW = 70, kH = 40;
    for (const int32_t m : {65534, 65535, 65536, 65537}) {
        for (const int32_t ys : {-3, 2}) {
            const Vertex fromLeft[2] = {{30 - m, ys}, {30, 37}}, fromRight[2] = {{40 + m, ys}, {40, 37}};
            for (const Vertex *ends : {fromLeft, fromRight}) {
                for (const bool reversed : {false, true}) {
                    const Vertex p = ends[reversed ? 1 : 0], q = ends[reversed ? 0 : 1];
                    const ClippedSegment seg = ClipThinSegment(kW, kH, p, q);
                    CanvasPtr fast = MakeCanvas(kW, kH), plain = MakeCanvas(kW, kH);
                    StepShallowAcrossColumns(*fast, seg);
                    StepThinSegment(*plain, seg);
                    EXPECT_TRUE(SameImageBytes(*fast, *plain))
                        << "(" << p.x << ", " << p.y << ") - (" << q.x << ", " << q.y << ")";
                    EXPECT_FALSE(SetPixels(*plain).empty());
                }
            }
        }
    }
    // Past the bound, k0 * ay can pass 2^32: a tall canvas entered at point
    // k0 = 69990 of a segment 65050 rows high.
    constexpr int kTall = 65100;
    const ClippedSegment seg = ClipThinSegment(8, kTall, {-69990, 0}, {5, 65050});
    CanvasPtr fast = MakeCanvas(8, kTall), plain = MakeCanvas(8, kTall);
    StepShallowAcrossColumns(*fast, seg);
    StepThinSegment(*plain, seg);
    EXPECT_TRUE(SameImageBytes(*fast, *plain));
    EXPECT_FALSE(SetPixels(*plain).empty());
}

// Ends on the canvas, rows 0 to H included, take the 32-bit entry; ends a
// row beyond go through the 64-bit clip to the run stepper, and ends a
// column beyond to the plain one. All must draw the rule's pixels.
TEST(ThinSegment, EitherSideOfTheRunSteppersColumnsDrawsTheRule) {
    constexpr int kW = 50, kH = 30;
    const Vertex ends[] = {{0, 3}, {-1, 3}, {kW - 1, 27}, {kW, 27}, {0, 29}, {kW, 0},
                           {-1, 30}, {kW - 1, -2}, {20, 30}, {30, -1}, {kW - 1, 3}, {kW, 4}};
    for (const Vertex &p : ends)
        for (const Vertex &q : ends) ExpectTheRule(kW, kH, p, q);
}

// Rows far beyond the canvas, clipped to columns on it: these reach the run
// stepper from the 64-bit clip, steep and shallow, both ways.
TEST(ThinSegment, FarRowsClippedOntoTheColumnsDrawTheRule) {
    const Vertex cases[][2] = {
        {{20, -1000000000}, {20, 1000000000}},
        {{10, INT32_MIN}, {60, INT32_MAX}},
        {{99, -1000000000}, {0, 1000000000}},
        {{0, -2000000000}, {99, 49}},
        {{0, -10}, {99, 60}},   // shallow once both ends are clipped
        {{99, 70}, {0, -20}},
    };
    for (const auto &c : cases) ExpectTheRule(100, 50, c[0], c[1]);
}

}  // namespace
}  // namespace peldrin::test
