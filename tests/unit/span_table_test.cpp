#include "stroke/span_table.h"

#include <algorithm>
#include <random>
#include <vector>

#include "stroke/span_edge.h"
#include "stroke/span_fill.h"
#include "stroke/span_inside.h"
#include "test_support.h"
#include "wide_int.h"

namespace peldrin::test {
namespace {

// Values no span operation stores, so a test sees exactly what was written.
constexpr SpanRow kScribble{-77, 7777};

void Scribble(Canvas &canvas) { ScribbleSpanRows(canvas, kScribble); }

std::vector<std::pair<int32_t, int32_t>> Snapshot(const Canvas &canvas) {
    std::vector<std::pair<int32_t, int32_t>> rows;
    for (int y = 0; y < canvas.height; ++y)
        rows.emplace_back(canvas.spanRows[y].start, canvas.spanRows[y].end);
    return rows;
}

TEST(ClearSpanRows, ClampsTheRangeToTheCanvasAndClearsIt) {
    CanvasPtr canvas = MakeCanvas(10, 8);
    const int h = canvas->height;
    struct Case {
        int64_t low, high;
        int64_t lowOut, highOut;
    } cases[] = {
        {-3, h + 5, 0, h - 1},
        {2, 4, 2, 4},
        {h, h, h, h - 1},  // clears nothing, so the fill that follows paints nothing
        {-9, -2, 0, -2},
        {INT64_MIN / 4, INT64_MAX / 4, 0, h - 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.low << " .. " << c.high);
        Scribble(*canvas);
        const RowRange range = ClearSpanRows(*canvas, c.low, c.high);
        EXPECT_EQ(range.low, c.lowOut);
        EXPECT_EQ(range.high, c.highOut);
        for (int y = 0; y < h; ++y) {
            const bool cleared = y >= c.lowOut && y <= c.highOut;
            EXPECT_EQ(canvas->spanRows[y].start, cleared ? 0 : kScribble.start) << "row " << y;
            EXPECT_EQ(canvas->spanRows[y].end, cleared ? 0 : kScribble.end) << "row " << y;
        }
        FillSpanRows(*canvas, range);
        EXPECT_TRUE(SetPixels(*canvas).empty());
    }
}

TEST(SpanEdgeStore, ClampsColumnsIntoTheCanvasAndOverwrites) {
    CanvasPtr canvas = MakeCanvas(12, 6);
    const int w = canvas->width;
    const struct {
        int64_t x;
        int32_t stored;
    } cases[] = {{-7, 1}, {0, 1}, {5, 6}, {w - 1, w}, {w + 3, w}, {-(int64_t{1} << 40), 1},
                 {int64_t{1} << 40, w}};
    for (const auto &c : cases) {
        Scribble(*canvas);
        SetSpanStart(*canvas, 3, c.x);
        EXPECT_EQ(canvas->spanRows[3].start, c.stored) << c.x;
        EXPECT_EQ(canvas->spanRows[3].end, kScribble.end) << "the fields are independent";
        SetSpanEnd(*canvas, 2, c.x);
        EXPECT_EQ(canvas->spanRows[2].end, c.stored) << c.x;
        EXPECT_EQ(canvas->spanRows[2].start, kScribble.start);
    }
    // The value in the field is not consulted.
    SetSpanStart(*canvas, 1, 8);
    SetSpanStart(*canvas, 1, 3);
    EXPECT_EQ(canvas->spanRows[1].start, 4);
}

TEST(SpanEdgeStore, RowsOffTheCanvasChangeNothing) {
    CanvasPtr canvas = MakeCanvas(12, 6);
    Scribble(*canvas);
    const auto before = Snapshot(*canvas);
    for (int64_t row : {int64_t{-1}, int64_t{6}, int64_t{INT32_MIN}, int64_t{1} << 40}) {
        SetSpanStart(*canvas, row, 3);
        SetSpanEnd(*canvas, row, 3);
        WidenSpan(*canvas, row, 0, 5);
    }
    EXPECT_EQ(Snapshot(*canvas), before);
}

// Stored start and end of rows, row by row; 0 = nothing stored.
struct Recorded {
    int64_t row;
    int32_t start, end;
};

void ExpectRecorded(const Canvas &canvas, const std::vector<Recorded> &rows) {
    for (const Recorded &r : rows) {
        EXPECT_EQ(canvas.spanRows[r.row].start, r.start) << "start of row " << r.row;
        EXPECT_EQ(canvas.spanRows[r.row].end, r.end) << "end of row " << r.row;
    }
}

TEST(WalkSpanEdge, TruncatesTowardTheEndItStartsFrom) {
    CanvasPtr canvas = MakeCanvas(16, 16);
    ClearSpanRows(*canvas, 0, 15);
    WalkSpanEdge(*canvas, {2, 10}, {7, 13}, {6, -2});
    // start: columns 2, 3, 5, 7 on rows 10..13; end: the same moved by (6, -2).
    ExpectRecorded(*canvas, {{8, 0, 9}, {9, 0, 10}, {10, 3, 12}, {11, 4, 14}, {12, 6, 0},
                             {13, 8, 0}, {7, 0, 0}, {14, 0, 0}});

    ClearSpanRows(*canvas, 0, 15);
    WalkSpanEdge(*canvas, {7, 13}, {2, 10}, {6, -2});
    // From the other end rows 12 and 11 get columns 6 and 4, not 5 and 3.
    ExpectRecorded(*canvas, {{13, 8, 0}, {12, 7, 0}, {11, 5, 14}, {10, 3, 13}, {9, 0, 11},
                             {8, 0, 9}});
}

TEST(WalkSpanEdge, HorizontalEdgeRecordsOnlyItsRowWithoutThePartner) {
    for (SpanPoint from : {SpanPoint{9, 5}, SpanPoint{4, 5}}) {
        CanvasPtr canvas = MakeCanvas(16, 16);
        ClearSpanRows(*canvas, 0, 15);
        const SpanPoint to{from.x == 9 ? 4 : 9, 5};
        WalkSpanEdge(*canvas, from, to, {3, 3});
        ExpectRecorded(*canvas, {{5, 5, 10}, {8, 0, 0}, {4, 0, 0}});
    }
}

// Every k of the walk stepped one by one, through the edge stores.
void ReferenceWalk(Canvas &canvas, SpanPoint from, SpanPoint to, SpanPoint partner) {
    const int64_t n = std::llabs(to.y - from.y), m = std::llabs(to.x - from.x);
    const int64_t sy = to.y > from.y ? 1 : -1, sx = to.x > from.x ? 1 : (to.x < from.x ? -1 : 0);
    for (int64_t k = 0; k <= n; ++k) {
        const int64_t x = from.x + sx * (k * m / n), row = from.y + sy * k;
        SetSpanEnd(canvas, row + partner.y, x + partner.x);
        SetSpanStart(canvas, row, x);
    }
}

TEST(WalkSpanEdge, SkippingRowsOffTheCanvasMatchesWalkingEveryRow) {
    std::mt19937 rng(7031);
    std::uniform_int_distribution<int> near(-20, 50), far(-3000, 3000), offset(-12, 12);
    CanvasPtr walked = MakeCanvas(29, 31), stepped = MakeCanvas(29, 31);
    for (int i = 0; i < 3000; ++i) {
        auto &dist = i % 3 == 0 ? far : near;
        const SpanPoint from{dist(rng), dist(rng)}, partner{offset(rng), offset(rng)};
        SpanPoint to{dist(rng), near(rng)};
        if (to.y == from.y) ++to.y;
        Scribble(*walked);
        Scribble(*stepped);
        WalkSpanEdge(*walked, from, to, partner);
        ReferenceWalk(*stepped, from, to, partner);
        ASSERT_EQ(Snapshot(*walked), Snapshot(*stepped))
            << "(" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y
            << ") partner (" << partner.x << ", " << partner.y << ")";
    }
}

TEST(WalkSpanEdge, FarEndsKeepTheExactQuotient) {
    // Both differences are near 2^32, so k * m needs more than 64 bits for
    // k beyond 2^32 and does not fit 32 bits anywhere near the canvas.
    CanvasPtr canvas = MakeCanvas(40, 30);
    const SpanPoint ends[][2] = {
        {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}},
        {{INT32_MIN, INT32_MIN}, {INT32_MAX - 12345, INT32_MAX}},
        {{INT32_MAX, INT32_MAX}, {INT32_MIN + 999, INT32_MIN}},
        {{-(int64_t{1} << 40), -(int64_t{1} << 33)}, {int64_t{1} << 40, int64_t{1} << 33}},
    };
    for (const auto &e : ends) {
        const SpanPoint from = e[0], to = e[1];
        Scribble(*canvas);
        WalkSpanEdge(*canvas, from, to, {0, 0});
        const auto n = static_cast<uint64_t>(std::llabs(to.y - from.y));
        const auto m = static_cast<uint64_t>(std::llabs(to.x - from.x));
        const int64_t sy = to.y > from.y ? 1 : -1, sx = to.x > from.x ? 1 : -1;
        for (int64_t row = 0; row < canvas->height; ++row) {
            const auto k = static_cast<uint64_t>(sy * (row - from.y));
            const int64_t x = from.x + sx * static_cast<int64_t>(MulDivFloor(k, m, n));
            EXPECT_EQ(canvas->spanRows[row].start, SpanColumn(*canvas, x)) << "row " << row;
            EXPECT_EQ(canvas->spanRows[row].end, SpanColumn(*canvas, x));
        }
    }
}

// The walk steps in 32 bits while both ends lie within 2^29 columns and the
// edge spans fewer than 2^31 rows; on either side of those bounds, and far
// beyond them where 32 bits would wrap, it must store what the 64-bit
// stepper stores.
TEST(WalkSpanEdge, The32BitStepperMatchesThe64BitOneAcrossItsBounds) {
    constexpr int64_t kColumn = int64_t{1} << 29, kRows = int64_t{1} << 31;
    CanvasPtr narrow = MakeCanvas(37, 23), wide = MakeCanvas(37, 23);
    // Columns 2^30 - 1 apart in one row step the column past the last row
    // by almost 2^31: in 32 bits only within the bound.
    const int64_t columns[] = {INT32_MIN, -2 * kColumn + 1, -kColumn - 1, -kColumn, -kColumn + 1, -5, 3, 30,
                               kColumn - 1, kColumn, kColumn + 1, 2 * kColumn - 1, 3 * kColumn, INT32_MAX,
                               int64_t{1} << 33};
    const int64_t rows[] = {-(int64_t{1} << 33), -kRows - 1, -kRows, -kRows + 1, -40, 10, 60,
                            kRows - 2, kRows - 1, kRows, int64_t{1} << 32};
    const SpanPoint partners[] = {{0, 0}, {7, -3}, {-kColumn, 2}};
    for (int64_t x0 : columns)
        for (int64_t x1 : columns)
            for (int64_t y1 : rows)
                for (const SpanPoint partner : partners) {
                    const SpanPoint from{x0, 9}, to{x1, y1};
                    Scribble(*narrow);
                    Scribble(*wide);
                    WalkSpanEdge(*narrow, from, to, partner);
                    WalkSpanEdgePlain(*wide, from, to, partner);
                    ASSERT_EQ(Snapshot(*narrow), Snapshot(*wide))
                        << "(" << x0 << ", 9) to (" << x1 << ", " << y1 << ") partner ("
                        << partner.x << ", " << partner.y << ")";
                }
}

// The walk inside the canvas sums a fixed-point column for edges of up to
// 2^16 rows, storing the rows upwards, and steps quotient and remainder
// beyond; either way it must store what the stepper stores, in every
// direction and on both sides of that bound, where the fixed-point sum
// would start to drift.
TEST(WalkSpanEdgeInside, TheFixedPointSumMatchesTheStepper) {
    auto compare = [](Canvas &summed, Canvas &stepped, int32_t xa, int32_t ya, int32_t xb,
                      int32_t yb, int32_t tx, int32_t ty) {
        Scribble(stepped);
        WalkSpanEdgeInsidePlain(stepped, xa, ya, xb, yb, tx, ty);
        Scribble(summed);
        WalkSpanEdgeInside(summed, xa, ya, xb, yb, tx, ty);
        return Snapshot(summed) == Snapshot(stepped);
    };
    // Every slope of short edges, each way.
    CanvasPtr a = MakeCanvas(8, 300), b = MakeCanvas(8, 300);
    for (int32_t n = 0; n <= 130; ++n)
        for (int32_t m = 0; m <= 260; ++m)
            for (const int32_t sx : {1, -1})
                for (const int32_t sy : {1, -1}) {
                    const int32_t xa = 1000, ya = 150, xb = xa + sx * m, yb = ya + sy * n;
                    ASSERT_TRUE(compare(*a, *b, xa, ya, xb, yb, 5 * sx, -3 * sy))
                        << "m " << m << ", n " << n << ", sx " << sx << ", sy " << sy;
                }
    // Edges over the whole table, each way: its first and last rows.
    for (const int32_t sx : {1, -1}) {
        EXPECT_TRUE(compare(*a, *b, 1000, 0, 1000 + 77 * sx, 299, 2, 0)) << sx;
        EXPECT_TRUE(compare(*a, *b, 1000, 299, 1000 + 77 * sx, 0, 2, 0)) << sx;
    }
    // Long edges about the bound, with slopes whose sums err most.
    constexpr int32_t kBound = static_cast<int32_t>(kFixedPointRows);
    CanvasPtr tallA = MakeCanvas(4, 2 * kBound + 8), tallB = MakeCanvas(4, 2 * kBound + 8);
    std::mt19937 rng(6553);
    std::uniform_int_distribution<int32_t> slope(1, (1 << 30) - 1);
    for (const int32_t n : {kBound - 1, kBound, kBound + 1, 2 * kBound}) {
        std::vector<int32_t> ms = {0, 1, n - 1, n + 1, 2 * n - 1, (1 << 30) - 1};
        for (int i = 0; i < 10; ++i) ms.push_back(slope(rng));
        for (const int32_t m : ms)
            for (const int32_t sx : {1, -1})
                for (const int32_t sy : {1, -1}) {
                    const int32_t ya = sy > 0 ? 2 : n + 2;
                    ASSERT_TRUE(compare(*tallA, *tallB, 0, ya, sx * m, ya + sy * n, 1, sy))
                        << "m " << m << ", n " << n << ", sx " << sx << ", sy " << sy;
                }
    }
}

TEST(WidenSpan, KeepsTheLeastStartAndTheGreatestEnd) {
    CanvasPtr canvas = MakeCanvas(14, 6);
    ClearSpanRows(*canvas, 0, 5);
    const struct {
        int64_t left, right;
        int32_t start, end;
    } steps[] = {{4, 9, 5, 10}, {2, 6, 3, 10}, {6, 12, 3, 13}, {5, 7, 3, 13},
                 {-4, 1, 1, 13}, {0, 40, 1, 14}};
    for (const auto &s : steps) {
        WidenSpan(*canvas, 2, s.left, s.right);
        EXPECT_EQ(canvas->spanRows[2].start, s.start) << s.left << " .. " << s.right;
        EXPECT_EQ(canvas->spanRows[2].end, s.end) << s.left << " .. " << s.right;
    }
    // A row whose start came from an edge store widens from that value.
    SetSpanStart(*canvas, 3, 6);
    WidenSpan(*canvas, 3, 8, 9);
    ExpectRecorded(*canvas, {{3, 7, 10}});
}

TEST(FillSpanRows, PaintsTheRecordedColumnsAndSkipsClampedBorders) {
    constexpr int kW = 12;
    const struct {
        SpanRow span;
        int x0, x1;  // painted columns; x0 > x1 for none
    } cases[] = {
        {{1, 1}, 0, -1},            // wholly left of the canvas, or ending at column 0
        {{1, 2}, 0, 1},             //
        {{kW, kW}, 0, -1},          // wholly right, or beginning at column W - 1
        {{kW - 1, kW}, kW - 2, kW - 1},
        {{0, 0}, 0, -1},            // empty
        {{3, 3}, 2, 2},             //
        {{1, kW}, 0, kW - 1},       //
        {{2, 9}, 1, 8},             //
        {{0, 5}, 0, -1},            // not produced by any stroke: skipped, not column -1
        {{6, 4}, 0, -1},            // start beyond end
        {{3, kW + 1}, 0, -1},       // beyond the canvas (a waiting crossing of the fill)
    };
    for (const auto &c : cases) {
        CanvasPtr canvas = MakeCanvas(kW, 5);
        canvas->penWord = ReplicatePenIndex(9);
        ClearSpanRows(*canvas, 0, 4);
        canvas->spanRows[2] = c.span;
        FillSpanRows(*canvas, {0, 4});
        PixelSet expected;
        for (int x = c.x0; x <= c.x1; ++x) expected.insert({x, 2});
        EXPECT_TRUE(SamePixels(*canvas, expected)) << c.span.start << ", " << c.span.end;
        if (c.x0 <= c.x1) {
            EXPECT_EQ(canvas->rowTable[2][c.x0], 9);
        }
        EXPECT_TRUE(CanariesIntact(*canvas));
    }
}

TEST(FillSpanRows, PaintsOnlyTheRowsOfTheRange) {
    CanvasPtr canvas = MakeCanvas(10, 8);
    for (int y = 0; y < 8; ++y) canvas->spanRows[y] = {2, 5};
    FillSpanRows(*canvas, {3, 4});
    EXPECT_TRUE(SamePixels(*canvas, Runs({{3, 1, 4}, {4, 1, 4}})));
    FillSpanRows(*canvas, {-5, -1});
    FillSpanRows(*canvas, {8, 20});
    EXPECT_TRUE(SamePixels(*canvas, Runs({{3, 1, 4}, {4, 1, 4}})));
}

// A band recorded as a stroke records it: two walked sides, a widened cap,
// painted with the range of the clear. Clipped at every border, it paints
// the window of the same band drawn on a larger canvas, less the border
// rows whose span ends exactly at column 0.
TEST(SpanTable, ABandClippedByTheCanvasPaintsTheWindowOfTheUnclippedBand) {
    auto drawBand = [](Canvas &canvas, int64_t dx, int64_t dy) {
        const RowRange rows = ClearSpanRows(canvas, 2 + dy, 24 + dy);
        WalkSpanEdge(canvas, {3 + dx, 4 + dy}, {15 + dx, 22 + dy}, {6, 0});
        WidenSpan(canvas, 3 + dy, 4 + dx, 8 + dx);
        WidenSpan(canvas, 23 + dy, 14 + dx, 20 + dx);
        FillSpanRows(canvas, rows);
    };
    CanvasPtr large = MakeCanvas(60, 60);
    drawBand(*large, 20, 20);
    const PixelSet whole = SetPixels(*large);
    for (int64_t dx : {-24, -10, -3, 0, 5, 12}) {
        for (int64_t dy : {-22, -8, 0, 6, 14}) {
            CanvasPtr small = MakeCanvas(20, 18);
            drawBand(*small, dx, dy);
            PixelSet expected;
            for (const Pixel &p : whole) {
                const int x = p.first - 20 + static_cast<int>(dx);
                const int y = p.second - 20 + static_cast<int>(dy);
                if (x < 0 || x >= 20 || y < 0 || y >= 18) continue;
                // Rows cut so that only column 0 or only column 19 is left are skipped.
                int lo = 1 << 30, hi = -1;
                for (const Pixel &q : whole)
                    if (q.second == p.second) {
                        lo = std::min(lo, q.first - 20 + static_cast<int>(dx));
                        hi = std::max(hi, q.first - 20 + static_cast<int>(dx));
                    }
                if (hi <= 0 || lo >= 19) continue;
                expected.insert({x, y});
            }
            EXPECT_TRUE(SamePixels(*small, expected)) << "moved by " << dx << ", " << dy;
            EXPECT_TRUE(CanariesIntact(*small));
        }
    }
}

}  // namespace
}  // namespace peldrin::test
