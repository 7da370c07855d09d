#include "stroke/round_stroke.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "peldrin.h"
#include "raster/thin_line.h"
#include "stroke/pen_offset.h"
#include "stroke/round_cap.h"
#include "stroke/span_table.h"
#include "test_support.h"

namespace peldrin::test {
namespace {

constexpr int kW = 60, kH = 40;

PixelSet Stroke(int width, int height, std::vector<Vertex> v, int32_t pw) {
    CanvasPtr canvas = MakeCanvas(width, height);
    DrawRoundPolyline(*canvas, v.data(), static_cast<int32_t>(v.size()), pw);
    EXPECT_TRUE(CanariesIntact(*canvas));
    return SetPixels(*canvas);
}

TEST(RoundStroke, PaintsTheWorkedShapes) {
    struct Case {
        const char *name;
        int width;
        std::vector<Vertex> v;
        int32_t pw;
        PixelSet expected;
    } cases[] = {
        {"horizontal", kW, {{10, 20}, {30, 20}}, 3,
         Runs({{19, 8, 32}, {20, 8, 32}, {21, 8, 32}, {18, 9, 31}, {22, 9, 31}})},
        {"vertical", kW, {{10, 10}, {10, 20}}, 3,
         [] {
             PixelSet s = Runs({{8, 9, 11}, {22, 9, 11}});
             s.merge(Boxes({{8, 9, 12, 21}}));
             return s;
         }()},
        {"diagonal, walked from the later vertex", kW, {{10, 10}, {20, 20}}, 5,
         Runs({{7, 9, 11},   {8, 8, 12},   {9, 7, 13},   {10, 7, 14},  {11, 7, 15},  {12, 8, 16},
               {13, 9, 17},  {14, 10, 18}, {15, 11, 19}, {16, 12, 20}, {17, 13, 21}, {18, 14, 22},
               {19, 15, 23}, {20, 16, 23}, {21, 17, 23}, {22, 18, 22}, {23, 19, 21}})},
        {"corner", kW, {{10, 10}, {20, 10}, {20, 18}}, 3,
         [] {
             PixelSet s = Runs({{9, 8, 22}, {10, 8, 22}, {11, 8, 22}, {8, 9, 21}, {12, 9, 22},
                                {20, 19, 21}});
             s.merge(Boxes({{18, 13, 22, 19}}));
             return s;
         }()},
        // The cap about (-2, 20) ends exactly at column 0 in rows 19 to 21.
        {"spans ending at column 0", kW, {{-10, 20}, {-2, 20}}, 3, {}},
        {"one column further in", kW, {{-10, 20}, {-1, 20}}, 3,
         Runs({{19, 0, 1}, {20, 0, 1}, {21, 0, 1}})},
        {"spans beginning at the last column", kW, {{61, 20}, {69, 20}}, 3, {}},
        {"across from far away", kW, {{-1000, 5}, {1000, 5}}, 3,
         Runs({{3, 0, 59}, {4, 0, 59}, {5, 0, 59}, {6, 0, 59}, {7, 0, 59}})},
        {"clipped at the top", kW, {{10, 38}, {30, 38}}, 3,
         Runs({{37, 8, 32}, {38, 8, 32}, {39, 8, 32}, {36, 9, 31}})},
        {"cut at the right border", 31, {{10, 20}, {30, 20}}, 3,
         Runs({{19, 8, 30}, {20, 8, 30}, {21, 8, 30}, {18, 9, 30}, {22, 9, 30}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CanvasPtr canvas = MakeCanvas(c.width, kH);
        std::vector<Vertex> v = c.v;
        DrawRoundPolyline(*canvas, v.data(), static_cast<int32_t>(v.size()), c.pw);
        EXPECT_TRUE(SamePixels(*canvas, c.expected));
        EXPECT_TRUE(CanariesIntact(*canvas));
    }
}

TEST(RoundStroke, PenWidthsPairUpAndNarrowPensDrawTheThinPolyline) {
    const std::vector<Vertex> path = {{5, 5}, {40, 12}, {22, 33}, {50, 30}};
    EXPECT_EQ(Stroke(kW, kH, path, 3), Stroke(kW, kH, path, 4));
    EXPECT_EQ(Stroke(kW, kH, path, 5), Stroke(kW, kH, path, 6));
    EXPECT_NE(Stroke(kW, kH, path, 4), Stroke(kW, kH, path, 5));
    CanvasPtr thin = MakeCanvas(kW, kH);
    DrawThinPolyline(*thin, path.data(), 4);
    for (int32_t pw : {2, 1, 0, -7, INT32_MIN}) {
        SCOPED_TRACE(pw);
        EXPECT_EQ(Stroke(kW, kH, path, pw), SetPixels(*thin));
    }
}

TEST(RoundStroke, NothingWithoutASegmentOfSomeLength) {
    EXPECT_TRUE(Stroke(kW, kH, {{20, 20}}, 9).empty());
    EXPECT_TRUE(Stroke(kW, kH, {{20, 20}, {20, 20}}, 9).empty());
    EXPECT_TRUE(Stroke(kW, kH, {{20, 20}, {20, 20}, {20, 20}}, 3).empty());
    for (int32_t count : {0, -1}) {
        CanvasPtr canvas = MakeCanvas(kW, kH);
        Vertex v[2] = {{10, 10}, {30, 30}};
        DrawRoundPolyline(*canvas, v, count, 9);
        EXPECT_TRUE(SetPixels(*canvas).empty()) << count;
    }
}

// A culled segment leaves the span rows as they were; one that passes the
// tests clears its rows on the canvas, if it has any, even when it paints
// nothing.
TEST(RoundStroke, CullingComparesWithWidthAndHeightThemselves) {
    constexpr SpanRow kScribble{-77, 7777};
    struct Case {
        Vertex p0, p1;
        bool culled, clears;
    } cases[] = {
        {{63, 5}, {70, 30}, true, false},    // x - r > W at both ends (r = 2)
        {{62, 5}, {70, 30}, false, true},    // x - r = W at one end
        {{-3, 5}, {-9, 30}, true, false},    // x + r < 0
        {{-2, 5}, {-9, 30}, false, true},
        {{5, 43}, {30, 50}, true, false},    // y - r > H
        {{5, 42}, {30, 50}, false, false},   // y - r = H: no row of it is on the canvas
        {{5, -3}, {30, -50}, true, false},   // y + r < 0
        {{5, -2}, {30, -50}, false, true},   // reaches row 0
        {{-3, 43}, {-9, 50}, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.p0.x << ", " << c.p0.y);
        CanvasPtr canvas = MakeCanvas(kW, kH);
        ScribbleSpanRows(*canvas, kScribble);
        const SegmentPath path = DrawRoundSegment(*canvas, c.p0, c.p1, 2);
        EXPECT_EQ(path == SegmentPath::kSkipped, c.culled);
        EXPECT_EQ(SpanRowsHold(*canvas, kScribble), !c.clears);
        if (c.culled) {
            EXPECT_TRUE(SetPixels(*canvas).empty());
        }
    }
}

TEST(RoundStroke, TheWalkBeginsAtTheLaterVertex) {
    // Reversing a segment reverses the walk and the pen offset's direction.
    const std::vector<Vertex> forward = {{12, 6}, {19, 33}}, backward = {{19, 33}, {12, 6}};
    const PixelSet a = Stroke(kW, kH, forward, 5), b = Stroke(kW, kH, backward, 5);
    EXPECT_NE(a, b) << Picture(kW, kH, a, &b);
    // Both ways the left side runs between (9, 6) and (16, 33), walked from
    // (16, 33) forward and from (9, 6) backward: its columns between the
    // ends truncate toward different ends.
    auto row = [](const PixelSet &s, int y) {
        int lo = kW, hi = -1;
        for (const Pixel &p : s)
            if (p.second == y) lo = std::min(lo, p.first), hi = std::max(hi, p.first);
        return std::make_pair(lo, hi);
    };
    EXPECT_NE(row(a, 20), row(b, 20));
}

// Pixels of a segment drawn as the rules say, with no shortcut: a plain
// per-row table, every walk row stepped, every cap step taken.
std::vector<uint8_t> Reference(int width, int height, Vertex p0, Vertex p1, int64_t r) {
    std::vector<uint8_t> out(static_cast<size_t>(width) * height, 0);
    const int64_t x0 = p0.x, y0 = p0.y, x1 = p1.x, y1 = p1.y;
    if ((x0 == x1 && y0 == y1) || (x1 - r > width && x0 - r > width) ||
        (x1 + r < 0 && x0 + r < 0) || (y1 - r > height && y0 - r > height) ||
        (y1 + r < 0 && y0 + r < 0))
        return out;
    std::vector<int64_t> start(static_cast<size_t>(height), 0), end(static_cast<size_t>(height), 0);
    const auto at = [](int64_t i) { return static_cast<size_t>(i); };
    auto clamp = [&](int64_t x) { return std::clamp<int64_t>(x + 1, 1, width); };
    auto on = [&](int64_t y) { return y >= 0 && y < height; };
    const int64_t dx = x0 - x1, dy = y0 - y1;
    const PenVector o = PenOffset(dx, dy, static_cast<int32_t>(r));
    if (dy != 0) {
        const int64_t k = dy > 0 ? -1 : 1, sx = o.oy, sy = -int64_t{o.ox};
        const int64_t xa = x1 + k * sx, ya = y1 + k * sy, xb = x0 + k * sx, yb = y0 + k * sy;
        const int64_t n = std::abs(yb - ya), m = std::abs(xb - xa);
        const int64_t sgx = xb > xa ? 1 : (xb < xa ? -1 : 0), sgy = yb > ya ? 1 : -1;
        for (int64_t i = 0; i <= n; ++i) {
            const int64_t x = xa + sgx * (i * m / n), y = ya + sgy * i;
            if (on(y - 2 * k * sy)) end[at(y - 2 * k * sy)] = clamp(x - 2 * k * sx);
            if (on(y)) start[at(y)] = clamp(x);
        }
    }
    auto widen = [&](int64_t y, int64_t left, int64_t right) {
        if (!on(y)) return;
        if (start[at(y)] == 0 || clamp(left) < start[at(y)]) start[at(y)] = clamp(left);
        if (end[at(y)] == 0 || clamp(right) > end[at(y)]) end[at(y)] = clamp(right);
    };
    for (const Vertex c : {p1, p0}) {
        int64_t x = 0, y = r, d = 3 - 2 * r;
        while (y >= x) {
            widen(c.y + x, c.x - y, c.x + y);
            widen(c.y - x, c.x - y, c.x + y);
            if (d < 0) {
                d += 4 * x + 6;
            } else {
                widen(c.y + y, c.x - x, c.x + x);
                widen(c.y - y, c.x - x, c.x + x);
                d += 4 * (x - y) + 10;
                --y;
            }
            ++x;
        }
    }
    for (int64_t y = 0; y < height; ++y) {
        if (end[at(y)] <= 1 || (start[at(y)] == width && end[at(y)] == width)) continue;
        for (int64_t x = start[at(y)] - 1; x <= end[at(y)] - 1; ++x) out[at(y * width + x)] = 1;
    }
    return out;
}

std::vector<uint8_t> Image(const Canvas &canvas) {
    std::vector<uint8_t> out;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x) out.push_back(canvas.rowTable[y][x] != 0);
    return out;
}

// Seeded segments around and across the borders, with radii up to well
// past the canvas, against the plain rules. Replay one with the seed and
// index in the message.
TEST(RoundStroke, MatchesThePlainRulesOnSeededSegments) {
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int32_t> coord(-80, 140), radius(2, 9), big(10, 120);
    for (int i = 0; i < 3000; ++i) {
        const Vertex p0{coord(rng), coord(rng) - 30}, p1{coord(rng), coord(rng) - 30};
        const int64_t r = i % 5 == 0 ? big(rng) : radius(rng);
        CanvasPtr canvas = MakeCanvas(kW, kH);
        DrawRoundSegment(*canvas, p0, p1, r);
        ASSERT_EQ(Image(*canvas), Reference(kW, kH, p0, p1, r))
            << "case " << i << ": (" << p0.x << ", " << p0.y << ") - (" << p1.x << ", " << p1.y
            << ") r " << r;
        ASSERT_TRUE(CanariesIntact(*canvas));
    }
}

// Segments shifted so that one margin of the fast condition is just met or
// just missed (r + 1 columns, 2r rows): wherever the fast variant runs it
// writes the bytes of the clipping steps, padding included.
TEST(RoundStroke, FastVariantWritesTheBytesOfTheClippingSteps) {
    const Vertex shapes[][2] = {
        {{0, 0}, {14, 0}},  {{0, 0}, {0, 9}},   {{0, 0}, {11, 9}},  {{11, 9}, {0, 0}},
        {{0, 9}, {13, 0}},  {{13, 1}, {0, 8}},  {{0, 0}, {17, 2}},  {{2, 0}, {0, 11}},
        {{0, 3}, {6, 0}},   {{6, 0}, {0, 3}},
    };
    enum Side { kLeft, kRight, kBottom, kTop };
    int fast = 0, clipped = 0;
    for (const auto &shape : shapes) {
        const int32_t minX = std::min(shape[0].x, shape[1].x), maxX = std::max(shape[0].x, shape[1].x);
        const int32_t minY = std::min(shape[0].y, shape[1].y), maxY = std::max(shape[0].y, shape[1].y);
        for (int32_t r : {2, 3, 5}) {
            for (Side side : {kLeft, kRight, kBottom, kTop}) {
                for (int32_t margin : {-1, 0, 1}) {
                    // Centred, then moved so the chosen margin is `margin`.
                    int32_t sx = (kW - 1 - minX - maxX) / 2, sy = (kH - 1 - minY - maxY) / 2;
                    if (side == kLeft) sx = r + 1 + margin - minX;
                    if (side == kRight) sx = kW - 2 - r - margin - maxX;
                    if (side == kBottom) sy = 2 * r + margin - minY;
                    if (side == kTop) sy = kH - 1 - 2 * r - margin - maxY;
                    const Vertex p0{shape[0].x + sx, shape[0].y + sy};
                    const Vertex p1{shape[1].x + sx, shape[1].y + sy};
                    SCOPED_TRACE(::testing::Message() << "(" << p0.x << ", " << p0.y << ") - ("
                                                      << p1.x << ", " << p1.y << ") r " << r);
                    CanvasPtr a = MakeCanvas(kW, kH), b = MakeCanvas(kW, kH);
                    const SegmentPath path = DrawRoundSegment(*a, p0, p1, r);
                    EXPECT_EQ(path, margin >= 0 ? SegmentPath::kFast : SegmentPath::kClipped);
                    EXPECT_EQ(DrawRoundSegmentPlain(*b, p0, p1, r), SegmentPath::kClipped);
                    ASSERT_TRUE(SameImageBytes(*a, *b))
                        << Picture(kW, kH, SetPixels(*b), nullptr);
                    EXPECT_FALSE(SetPixels(*a).empty());
                    (path == SegmentPath::kFast ? fast : clipped)++;
                }
            }
        }
    }
    EXPECT_GT(fast, 0);
    EXPECT_GT(clipped, 0);
}

// Seeded segments of every direction and length on a larger canvas, most
// of them wholly inside it, drawn both ways: the same bytes. Radii run past
// the largest that the caps' table holds, where the clipping steps draw.
TEST(RoundStroke, FastVariantMatchesTheClippingStepsOnSeededSegments) {
    constexpr int kBigW = 203, kBigH = 157;
    std::mt19937 rng(7031);
    std::uniform_int_distribution<int32_t> x(0, kBigW - 1), y(0, kBigH - 1), radius(2, 14);
    int fast = 0;
    for (int i = 0; i < 4000; ++i) {
        const Vertex p0{x(rng), y(rng)};
        Vertex p1{x(rng), y(rng)};
        if (i % 3 == 0) p1 = {p0.x + x(rng) % 9 - 4, p0.y + y(rng) % 9 - 4};  // short ones
        const int64_t r = radius(rng);
        CanvasPtr a = MakeCanvas(kBigW, kBigH), b = MakeCanvas(kBigW, kBigH);
        ScribbleSpanRows(*a, {3, 30});  // an earlier segment's rows, which must not show
        if (DrawRoundSegment(*a, p0, p1, r) == SegmentPath::kFast) ++fast;
        DrawRoundSegmentPlain(*b, p0, p1, r);
        ASSERT_TRUE(SameImageBytes(*a, *b))
            << "case " << i << ": (" << p0.x << ", " << p0.y << ") - (" << p1.x << ", " << p1.y
            << ") r " << r;
    }
    EXPECT_GT(fast, 1000);
    for (int64_t r : {kMaxProfiledRadius, kMaxProfiledRadius + 1}) {
        const int side = static_cast<int>(4 * r + 30);
        CanvasPtr a = MakeCanvas(side, side), b = MakeCanvas(side, side);
        const Vertex p0{side / 2 - 3, side / 2 - 5}, p1{side / 2 + 4, side / 2 + 2};
        EXPECT_EQ(DrawRoundSegment(*a, p0, p1, r),
                  r == kMaxProfiledRadius ? SegmentPath::kFast : SegmentPath::kClipped);
        DrawRoundSegmentPlain(*b, p0, p1, r);
        EXPECT_TRUE(SameImageBytes(*a, *b)) << r;
    }
}

// The caps' two-rows-a-step widening against its plain loop, for every
// radius the profile holds (so both parities of the row count), on rows
// whose values lie on both sides of the cap's, and the rows around the
// cap's untouched.
TEST(RoundStroke, CapWideningMatchesThePlainLoop) {
    std::mt19937 rng(515);
    std::uniform_int_distribution<int32_t> column(-300, 300);
    CapProfile cap;
    for (int64_t r = 2; r <= kMaxProfiledRadius; ++r) {
        MakeCapProfile(r, cap);
        ASSERT_EQ(cap.r, r);
        const size_t rows = static_cast<size_t>(2 * r + 1) + 2;
        std::vector<SpanRow> a(rows), b;
        for (SpanRow &row : a) {
            const int32_t x = column(rng), y = column(rng);
            row = {std::min(x, y), std::max(x, y)};
        }
        b = a;
        const int32_t cx = column(rng);
        WidenByCap(a.data() + 1, cap, cx);
        WidenByCapPlain(b.data() + 1, cap, cx);
        for (size_t i = 0; i < rows; ++i) {
            ASSERT_EQ(a[i].start, b[i].start) << "r " << r << " row " << i;
            ASSERT_EQ(a[i].end, b[i].end) << "r " << r << " row " << i;
        }
    }
}

// The caps from the profile against the stepped caps, on cleared rows and
// on rows holding spans of both orders: every radius the profile holds,
// centres on the canvas, across each border, just within and just beyond
// the reach at which the profile's columns are clamped, and at the 32-bit
// extremes.
TEST(RoundStroke, ProfiledCapsWidenAsTheSteppedCaps) {
    constexpr int kSide = 90;
    std::mt19937 rng(8087);
    std::uniform_int_distribution<int32_t> column(0, kSide + 1);
    CapProfile cap;
    const int32_t reach = kMaxProfiledRadius + 1;
    const int32_t columns[] = {INT32_MIN, -reach - 1, -reach, -reach + 1, -3, 0, 40, kSide - 1,
                               kSide + 2, kSide + reach - 1, kSide + reach, kSide + reach + 1,
                               INT32_MAX};
    const int32_t rows[] = {INT32_MIN, -200, -5, 0, 45, kSide - 1, kSide + 4, kSide + 200, INT32_MAX};
    for (int64_t r = 2; r <= kMaxProfiledRadius; r += (r < 12 ? 1 : 23)) {
        MakeCapProfile(r, cap);
        for (const int32_t cx : columns) {
            for (const int32_t cy : rows) {
                for (const bool cleared : {true, false}) {
                    CanvasPtr a = MakeCanvas(kSide, kSide), b = MakeCanvas(kSide, kSide);
                    ClearSpanRows(*a, 0, kSide - 1);
                    if (!cleared) {
                        for (int y = 0; y < kSide; ++y) {
                            const int32_t u = column(rng), v = column(rng);
                            a->spanRows[y] = {std::min(u, v) + 1, std::max(u, v)};
                        }
                    }
                    std::memcpy(b->spanRows, a->spanRows, sizeof(SpanRow) * kSide);
                    WidenRoundCapByProfile(*a, cx, cy, cap);
                    WidenRoundCap(*b, cx, cy, r);
                    for (int y = 0; y < kSide; ++y) {
                        ASSERT_EQ(a->spanRows[y].start, b->spanRows[y].start)
                            << "r " << r << " centre " << cx << ", " << cy << " row " << y;
                        ASSERT_EQ(a->spanRows[y].end, b->spanRows[y].end)
                            << "r " << r << " centre " << cx << ", " << cy << " row " << y;
                    }
                }
            }
        }
    }
}

TEST(RoundStroke, FarEndsCostOnlyTheRowsOnTheCanvas) {
    constexpr int32_t kFar = 1000000000;
    auto rowsFrom = [](auto columns) {
        PixelSet s;
        for (int y = 0; y < kH; ++y) {
            const auto [lo, hi] = columns(y);
            for (int x = lo; x <= hi; ++x) s.insert({x, y});
        }
        return s;
    };
    struct Case {
        const char *name;
        std::vector<Vertex> v;
        int32_t pw;
        PixelSet expected;
    } cases[] = {
        {"horizontal", {{-kFar, 5}, {kFar, 5}}, 3,
         Runs({{3, 0, 59}, {4, 0, 59}, {5, 0, 59}, {6, 0, 59}, {7, 0, 59}})},
        {"horizontal, 32-bit extremes", {{INT32_MIN, 5}, {INT32_MAX, 5}}, 3,
         Runs({{3, 0, 59}, {4, 0, 59}, {5, 0, 59}, {6, 0, 59}, {7, 0, 59}})},
        {"vertical", {{30, -kFar}, {30, kFar}}, 5,
         Boxes({{27, 0, 33, kH - 1}})},
        // Offset (-2, -2), side (-2, 2): row y runs from column y - 4 to y + 4.
        {"diagonal", {{-kFar, -kFar}, {kFar, kFar}}, 5,
         rowsFrom([](int y) { return std::make_pair(std::max(0, y - 4), std::min(kW - 1, y + 4)); })},
        // A pen of 2^31 - 1 pixels: radius 2^30, its caps' rows on the canvas
        // lie deep in the steps; the band's left side is at column 26.
        {"widest pen", {{1073741850, 20}, {1073741850, 2000}}, INT32_MAX,
         Boxes({{26, 0, 59, kH - 1}})},
        {"widest pen over the canvas", {{30, 20}, {31, 20}}, INT32_MAX,
         Boxes({{0, 0, 59, kH - 1}})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CanvasPtr canvas = MakeCanvas(kW, kH);
        std::vector<Vertex> v = c.v;
        DrawRoundPolyline(*canvas, v.data(), static_cast<int32_t>(v.size()), c.pw);
        EXPECT_TRUE(SamePixels(*canvas, c.expected));
        EXPECT_TRUE(CanariesIntact(*canvas));
    }
}

TEST(RoundStroke, ExportConvertsTheWidthAndMapsTheVerticesInPlace) {
    struct Case {
        int32_t width, count;
        PixelSet expected;
    } cases[] = {
        // trunc(25 / 10 + 0.5) = 3
        {25, 2, Runs({{19, 8, 32}, {20, 8, 32}, {21, 8, 32}, {18, 9, 31}, {22, 9, 31}})},
        {24, 2, Runs({{20, 10, 30}})},  // 2 pixels: the thin line
        {250, 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.width);
        CanvasPtr canvas = MakeCanvas(kW, kH);
        SetScale(*canvas, 10);
        Vertex v[3] = {{100, 200}, {300, 209}, {7, 7}};
        AK(reinterpret_cast<PeldrinHandle>(canvas.get()), v, c.count, c.width);
        EXPECT_EQ(v[0].x, 10);
        EXPECT_EQ(v[0].y, 20);
        EXPECT_EQ(v[1].x, c.count > 1 ? 30 : 300);
        EXPECT_EQ(v[2].x, 7) << "nothing written behind the last vertex";
        EXPECT_TRUE(SamePixels(*canvas, c.expected));
    }
}

}  // namespace
}  // namespace peldrin::test
