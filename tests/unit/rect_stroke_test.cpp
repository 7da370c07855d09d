#include "stroke/rect_stroke.h"

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "stroke/half_width.h"
#include "stroke/rect_pen.h"
#include "test_support.h"

namespace peldrin::test {
namespace {

// Rows y0, y0 + step, ... with the given column spans.
PixelSet Spans(int y0, int step, std::initializer_list<std::pair<int, int>> spans) {
    PixelSet out;
    int y = y0;
    for (const auto &s : spans) {
        for (int x = s.first; x <= s.second; ++x) out.insert({x, y});
        y += step;
    }
    return out;
}

PixelSet Draw(int width, int height, std::vector<Vertex> v, int w, int h) {
    CanvasPtr canvas = MakeCanvas(width, height);
    FillRectPenPolyline(*canvas, v.data(), static_cast<int32_t>(v.size()), w, h);
    EXPECT_TRUE(CanariesIntact(*canvas));
    return SetPixels(*canvas);
}

struct StrokeCase {
    const char *name;
    std::vector<Vertex> vertices;
    int w, h;  // pen in pixels
    PixelSet expected;
};

// (10, 10) to (20, 14) with a 5 x 3 pen, rows 8 to 16.
const PixelSet kRisingShallow =
    Spans(8, 1, {{7, 13}, {7, 15}, {7, 18}, {7, 20}, {7, 23}, {9, 23}, {12, 23}, {14, 23}, {17, 23}});

// A 45-degree stroke through the whole canvas with a 3 x 3 pen: columns
// y - 4 .. y + 4 on every row y.
PixelSet DiagonalAcross() {
    PixelSet out;
    for (int y = 0; y < 40; ++y)
        for (int x = y - 4; x <= y + 4; ++x)
            if (x >= 0 && x < 40) out.insert({x, y});
    return out;
}
const PixelSet kDiagonalAcross = DiagonalAcross();

// Canvas 40 x 40.
const StrokeCase kStrokes[] = {
    {"pen width 2 falls back to the thin line", {{10, 10}, {12, 11}}, 2, 9,
     Pixels({{10, 10}, {11, 10}, {12, 11}})},
    {"pen height 2 falls back to the thin line", {{10, 10}, {12, 11}}, 9, 2,
     Pixels({{10, 10}, {11, 10}, {12, 11}})},
    {"a narrow pen on one vertex draws nothing", {{10, 10}}, 2, 2, {}},
    {"no vertices", {}, 5, 5, {}},
    {"one vertex: the pen's rectangle", {{10, 10}}, 3, 4, Boxes({{8, 8, 12, 12}})},
    {"pens of 3 and 4 pixels cover 5", {{10, 10}}, 4, 3, Boxes({{8, 8, 12, 12}})},
    {"pens of 5 and 6 pixels cover 7", {{10, 10}}, 6, 5, Boxes({{7, 7, 13, 13}})},
    {"horizontal", {{10, 10}, {20, 10}}, 3, 3, Boxes({{8, 8, 22, 12}})},
    {"horizontal, right to left", {{20, 10}, {10, 10}}, 3, 3, Boxes({{8, 8, 22, 12}})},
    {"vertical", {{10, 10}, {10, 20}}, 3, 3, Boxes({{8, 8, 12, 22}})},
    {"vertical, downwards", {{10, 20}, {10, 10}}, 3, 3, Boxes({{8, 8, 12, 22}})},
    {"diagonal", {{10, 10}, {20, 20}}, 3, 3,
     Spans(8, 1, {{8, 12}, {8, 13}, {8, 14}, {8, 15}, {8, 16}, {9, 17}, {10, 18}, {11, 19},
                  {12, 20}, {13, 21}, {14, 22}, {15, 22}, {16, 22}, {17, 22}, {18, 22}})},
    {"diagonal, backwards", {{20, 20}, {10, 10}}, 3, 3,
     Spans(8, 1, {{8, 12}, {8, 13}, {8, 14}, {8, 15}, {8, 16}, {9, 17}, {10, 18}, {11, 19},
                  {12, 20}, {13, 21}, {14, 22}, {15, 22}, {16, 22}, {17, 22}, {18, 22}})},
    {"rising, shallow, 5 x 3", {{10, 10}, {20, 14}}, 5, 3, kRisingShallow},
    {"falling, the mirror image", {{10, 20}, {20, 16}}, 5, 3,
     Spans(22, -1, {{7, 13}, {7, 15}, {7, 18}, {7, 20}, {7, 23}, {9, 23}, {12, 23}, {14, 23},
                    {17, 23}})},
    {"rising, shallow, backwards: other columns in rows 9, 11, 13, 15", {{20, 14}, {10, 10}}, 5, 3,
     Spans(8, 1, {{7, 13}, {7, 16}, {7, 18}, {7, 21}, {7, 23}, {10, 23}, {12, 23}, {15, 23},
                  {17, 23}})},
    {"a repeated vertex adds nothing", {{10, 10}, {10, 10}}, 3, 3, Boxes({{8, 8, 12, 12}})},
    {"vertical at x = -2: only the rectangles reach column 0", {{-2, 5}, {-2, 25}}, 3, 3,
     Boxes({{0, 3, 0, 7}, {0, 23, 0, 27}})},
    {"vertical at x = 41: only the rectangles reach column 39", {{41, 5}, {41, 25}}, 3, 3,
     Boxes({{39, 3, 39, 7}, {39, 23, 39, 27}})},
    {"wholly beyond the left edge", {{-5, 10}, {-3, 30}}, 3, 3, {}},
    {"through the bottom-left corner", {{-4, -4}, {6, 6}}, 3, 3,
     Spans(0, 1, {{0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}})},
    {"through the top-right corner", {{33, 33}, {43, 43}}, 3, 3,
     Spans(31, 1, {{31, 35}, {31, 36}, {31, 37}, {31, 38}, {31, 39}, {32, 39}, {33, 39},
                   {34, 39}, {35, 39}})},
    {"across the canvas from far away", {{-1000, 5}, {1000, 5}}, 3, 3, Boxes({{0, 3, 39, 7}})},
    {"across the canvas from +-1e9", {{-1000000000, 5}, {1000000000, 5}}, 3, 3,
     Boxes({{0, 3, 39, 7}})},
    {"diagonally across from +-1e9", {{-1000000000, -1000000000}, {1000000000, 1000000000}}, 3,
     3, kDiagonalAcross},
    {"diagonally across between the 32-bit extremes",
     {{INT32_MIN + 10, INT32_MIN + 10}, {INT32_MAX - 10, INT32_MAX - 10}}, 3, 3, kDiagonalAcross},
    {"a pen of INT32_MAX pixels covers everything", {{INT32_MAX, INT32_MIN}, {INT32_MIN, 7}},
     INT32_MAX, INT32_MAX, Boxes({{0, 0, 39, 39}})},
    {"steeply across from +-1e9", {{5, -1000000000}, {5, 1000000000}}, 3, 3,
     Boxes({{3, 0, 7, 39}})},
};

TEST(RectPenFill, DrawsThePixelsOfEachCase) {
    for (const StrokeCase &c : kStrokes) {
        SCOPED_TRACE(c.name);
        const PixelSet drawn = Draw(40, 40, c.vertices, c.w, c.h);
        EXPECT_TRUE(drawn == c.expected) << Picture(40, 40, c.expected, &drawn);
    }
}

// The parallelogram alone, without the vertex rectangles. Canvas 40 x 40,
// pen 5 x 3 (hx = 3, hy = 2).
TEST(RectPenFill, SegmentAloneIsTheParallelogram) {
    const struct {
        const char *name;
        Vertex p, q;
        PixelSet expected;
    } cases[] = {
        {"horizontal: the rectangle between the vertices", {10, 10}, {20, 10},
         Boxes({{10, 8, 20, 12}})},
        {"vertical: the rectangle between the vertices", {10, 10}, {10, 20},
         Boxes({{7, 10, 13, 20}})},
        {"zero length: one pixel at (P.x - hx, P.y)", {10, 10}, {10, 10}, Pixels({{7, 10}})},
        {"rising: corners (7, 12), (13, 8), (23, 12), (17, 16)", {10, 10}, {20, 14},
         Spans(8, 1, {{13, 13}, {11, 15}, {10, 18}, {8, 20}, {7, 23}, {9, 21}, {12, 20}, {14, 18},
                      {17, 17}})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CanvasPtr canvas = MakeCanvas(40, 40);
        FillRectPenSegment(*canvas, c.p, c.q, MakeRectPen(5, 3));
        EXPECT_TRUE(SamePixels(*canvas, c.expected));
    }
}

// The fast variant against the clipping steps, byte for byte: shapes moved
// so that one margin (a column between the pen and each side border, a row
// more than max(hx, hy) between the vertices and the bottom and top) is
// just met or just missed, and seeded segments of every direction on a
// larger canvas.
TEST(RectPenFill, FastVariantWritesTheBytesOfTheClippingSteps) {
    auto same = [](Vertex p, Vertex q, RectPen pen, int width, int height) {
        CanvasPtr a = MakeCanvas(width, height), b = MakeCanvas(width, height);
        // Rows left over from an earlier segment, in order, so that a row
        // the fast variant neither records nor skips would show.
        ScribbleSpanRows(*a, {3, 30});
        const SegmentPath path = FillRectPenSegment(*a, p, q, pen);
        EXPECT_EQ(FillRectPenSegmentPlain(*b, p, q, pen), SegmentPath::kClipped);
        EXPECT_TRUE(SameImageBytes(*a, *b))
            << "(" << p.x << ", " << p.y << ") - (" << q.x << ", " << q.y << ") pen " << pen.hx
            << " x " << pen.hy << "\n"
            << Picture(width, height, SetPixels(*b), nullptr);
        return path;
    };
    constexpr int kW = 40, kH = 40;
    const Vertex shapes[][2] = {{{0, 0}, {9, 0}}, {{0, 0}, {0, 7}},  {{0, 0}, {8, 5}},
                                {{8, 5}, {0, 0}}, {{0, 6}, {9, 0}},  {{9, 1}, {0, 6}},
                                {{0, 0}, {0, 0}}, {{0, 0}, {13, 1}}, {{1, 0}, {0, 12}}};
    int counts[3] = {};
    for (const auto &shape : shapes) {
        const int minX = std::min(shape[0].x, shape[1].x), maxX = std::max(shape[0].x, shape[1].x);
        const int minY = std::min(shape[0].y, shape[1].y), maxY = std::max(shape[0].y, shape[1].y);
        for (const RectPen pen : {RectPen{2, 2}, RectPen{3, 2}, RectPen{2, 4}}) {
            const int reach = std::max(pen.hx, pen.hy) + 1;
            for (int side = 0; side < 4; ++side) {
                for (int margin : {-1, 0, 1}) {
                    int sx = (kW - 1 - minX - maxX) / 2, sy = (kH - 1 - minY - maxY) / 2;
                    if (side == 0) sx = 1 + pen.hx + margin - minX;
                    if (side == 1) sx = kW - 2 - pen.hx - margin - maxX;
                    if (side == 2) sy = reach + margin - minY;
                    if (side == 3) sy = kH - 1 - reach - margin - maxY;
                    const Vertex p{shape[0].x + sx, shape[0].y + sy};
                    const Vertex q{shape[1].x + sx, shape[1].y + sy};
                    const SegmentPath path = same(p, q, pen, kW, kH);
                    EXPECT_EQ(path, margin >= 0 ? SegmentPath::kFast : SegmentPath::kClipped);
                    ++counts[static_cast<int>(path)];
                }
            }
        }
    }
    EXPECT_GT(counts[static_cast<int>(SegmentPath::kFast)], 0);

    std::mt19937 rng(4451);
    std::uniform_int_distribution<int32_t> x(0, 120), y(0, 90), half(2, 9);
    int fast = 0;
    for (int i = 0; i < 3000; ++i) {
        const Vertex p{x(rng), y(rng)};
        const Vertex q = i % 3 == 0 ? Vertex{p.x + x(rng) % 11 - 5, p.y + y(rng) % 11 - 5}
                                    : Vertex{x(rng), y(rng)};
        if (same(p, q, RectPen{half(rng), half(rng)}, 121, 91) == SegmentPath::kFast) ++fast;
        if (HasFailure()) return;
    }
    EXPECT_GT(fast, 1000);
}

// Culling is invisible in the pixels (a culled segment lies off the
// canvas), so it is seen in the span rows: a culled segment clears none.
TEST(RectPenFill, CulledSegmentsLeaveTheSpanRowsAlone) {
    const struct {
        const char *name;
        Vertex p, q;
        bool culled;
    } cases[] = {
        {"both ends more than hx right of the canvas", {43, 5}, {50, 20}, true},
        {"one end just hx right of the last column + 1", {42, 5}, {50, 20}, false},
        {"both ends more than hx left", {-3, 5}, {-10, 20}, true},
        {"one end at -hx", {-2, 5}, {-10, 20}, false},
        {"both ends more than hy above", {5, 33}, {20, 40}, true},
        {"one end hy above the last row + 1", {5, 32}, {20, 40}, false},
        {"both ends more than hy below", {5, -3}, {20, -9}, true},
        {"one end at -hy", {5, -2}, {20, -9}, false},
        {"far beyond two sides", {INT32_MAX, INT32_MIN}, {INT32_MAX, INT32_MIN}, true},
        // An end on the canvas keeps a segment without the sums; ends just
        // off it go by the rule.
        {"one end on the last pixel, the other far beyond", {39, 29}, {INT32_MAX, INT32_MAX}, false},
        {"ends just off two sides, within the pen", {-1, 30}, {40, -1}, false},
        {"far ends on opposite sides", {INT32_MIN, 5}, {INT32_MAX, 5}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CanvasPtr canvas = MakeCanvas(40, 30);
        ScribbleSpanRows(*canvas, {7, 7});
        Vertex v[2] = {c.p, c.q};
        FillRectPenPolyline(*canvas, v, 2, 3, 3);
        EXPECT_EQ(!SpanRowsHold(*canvas, {7, 7}), !c.culled);
    }
}

// The pen's rectangle saturates at the 32-bit limits exactly where the
// 64-bit corners would pass them: just inside, at and just beyond.
TEST(RectPenFill, PenRectangleSaturatesAsTheWideCorners) {
    for (const int32_t h : {0, 1, 4, int32_t{1} << 30}) {
        for (const int64_t v : {int64_t{INT32_MIN}, int64_t{INT32_MIN} + h - 1, int64_t{INT32_MIN} + h,
                                int64_t{INT32_MIN} + h + 1, int64_t{-1}, int64_t{0},
                                int64_t{INT32_MAX} - h - 1, int64_t{INT32_MAX} - h,
                                int64_t{INT32_MAX} - h + 1, int64_t{INT32_MAX}}) {
            if (v < INT32_MIN || v > INT32_MAX) continue;
            const auto c = static_cast<int32_t>(v);
            const PenBox box = PenRectangle({c, c}, RectPen{h, h});
            const int64_t lo = std::max<int64_t>(v - h, INT32_MIN), hi = std::min<int64_t>(v + h, INT32_MAX);
            EXPECT_EQ(box.x1, lo) << v << " " << h;
            EXPECT_EQ(box.y1, lo) << v << " " << h;
            EXPECT_EQ(box.x2, hi) << v << " " << h;
            EXPECT_EQ(box.y2, hi) << v << " " << h;
        }
    }
}

// (w + 1) div 2 without the 64-bit sum, about zero and at the limits.
TEST(RectPenFill, HalfWidthsAsThe64BitQuotient) {
    for (const int32_t w : {INT32_MIN, INT32_MIN + 1, -4, -3, -2, -1, 0, 1, 2, 3, 4,
                            INT32_MAX - 2, INT32_MAX - 1, INT32_MAX})
        EXPECT_EQ(PenHalfWidth(w), (int64_t{w} + 1) / 2) << w;
}

// Rows off the canvas are skipped arithmetically; that must not move the
// rows that are on it. Each stroke is drawn on a 40 x 40 canvas and on a
// 40 x 100 one, once with its bottom rows below the small canvas's bottom
// border, once with its top rows above the top border, and the rows the two
// canvases share must agree.
TEST(RectPenFill, BorderRowsMatchATallerCanvas) {
    const struct {
        std::vector<Vertex> vertices;
        int w, h;
    } strokes[] = {
        {{{10, 10}, {20, 14}}, 5, 3},
        {{{20, 14}, {10, 10}}, 5, 3},
        {{{3, 2}, {30, 30}, {35, 4}, {6, 16}}, 7, 4},
        {{{30, -300}, {12, 900}}, 6, 9},
        {{{-500, 12}, {600, 23}}, 3, 8},
        {{{-1000000000, 7}, {1000000000, 31}}, 4, 4},
        {{{2, -1000000000}, {37, 1000000000}}, 4, 4},
    };
    constexpr int kSmall = 40, kTall = 100;
    for (const auto &s : strokes) {
        for (int shift = -36; shift <= 36; shift += 4) {
            SCOPED_TRACE(::testing::Message() << "first vertex " << s.vertices[0].x << ", "
                                              << s.vertices[0].y << ", shift " << shift);
            std::vector<Vertex> v = s.vertices;
            for (Vertex &p : v) p.y += shift;
            const PixelSet small = Draw(kSmall, kSmall, v, s.w, s.h);
            // The tall canvas with the small one's rows at its bottom, then at its top.
            const PixelSet tallTop = Draw(kSmall, kTall, v, s.w, s.h);
            for (Vertex &p : v) p.y += kTall - kSmall;
            const PixelSet tallBottom = Draw(kSmall, kTall, v, s.w, s.h);
            PixelSet fromTop, fromBottom;
            for (const Pixel &p : tallTop)
                if (p.second < kSmall) fromTop.insert(p);
            for (const Pixel &p : tallBottom)
                if (p.second >= kTall - kSmall) fromBottom.insert({p.first, p.second - (kTall - kSmall)});
            EXPECT_TRUE(fromTop == small) << Picture(kSmall, kSmall, small, &fromTop);
            EXPECT_TRUE(fromBottom == small) << Picture(kSmall, kSmall, small, &fromBottom);
        }
    }
}

}  // namespace
}  // namespace peldrin::test
