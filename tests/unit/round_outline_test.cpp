#include "stroke/round_outline.h"

#include <vector>

#include "peldrin.h"
#include "raster/circle.h"
#include "raster/thin_line.h"
#include "test_support.h"

namespace peldrin::test {
namespace {

constexpr int kW = 40, kH = 24;

struct Circle {
    int32_t cx, cy, r;
};

// The pieces a stroke is expected to be made of, drawn directly.
PixelSet Pieces(const std::vector<Circle> &circles, const std::vector<std::vector<Vertex>> &lines) {
    CanvasPtr canvas = MakeCanvas(kW, kH);
    for (const Circle &c : circles) DeviceCircle(*canvas, c.cx, c.cy, c.r);
    for (const auto &line : lines)
        DrawThinPolyline(*canvas, line.data(), static_cast<int32_t>(line.size()));
    return SetPixels(*canvas);
}

TEST(RoundOutline, IsItsCirclesAndFigures) {
    struct Case {
        const char *name;
        std::vector<Vertex> v;
        int32_t w;
        std::vector<Circle> circles;
        std::vector<std::vector<Vertex>> lines;
    } cases[] = {
        {"horizontal", {{10, 10}, {20, 10}}, 4, {{10, 10, 2}, {20, 10, 2}},
         {{{20, 12}, {20, 8}, {10, 8}, {10, 12}, {20, 12}}}},
        {"diagonal", {{10, 10}, {20, 20}}, 6, {{10, 10, 3}, {20, 20, 3}},
         {{{18, 22}, {22, 18}, {12, 8}, {8, 12}, {18, 22}}}},
        // (dx, dy) = (-15, -6) with r = 3: offset (-3, -1), side (-1, 3).
        {"shallow", {{10, 10}, {25, 16}}, 5, {{10, 10, 3}, {25, 16, 3}},
         {{{24, 19}, {26, 13}, {11, 7}, {9, 13}, {24, 19}}}},
        {"repeated vertex", {{10, 10}, {20, 10}, {20, 10}, {20, 18}}, 2,
         {{10, 10, 1}, {20, 10, 1}, {20, 18, 1}},
         {{{20, 11}, {20, 9}, {10, 9}, {10, 11}, {20, 11}},
          {{19, 18}, {21, 18}, {21, 10}, {19, 10}, {19, 18}}}},
        // With r = 1 the offset (-1, 0) wins its tie, so the side runs along
        // the segment and the figure collapses onto it.
        {"collapsed figure", {{10, 2}, {11, 20}}, 2, {{10, 2, 1}, {11, 20, 1}},
         {{{11, 21}, {11, 19}, {10, 1}, {10, 3}, {11, 21}}}},
        {"one vertex", {{15, 12}}, 4, {{15, 12, 2}}, {}},
        // The middle segment lies beyond the right border: no figure, and no
        // circle about (60, 10) either.
        {"culled middle segment", {{10, 10}, {50, 10}, {60, 10}, {30, 20}}, 4,
         {{10, 10, 2}, {50, 10, 2}, {30, 20, 2}},
         {{{50, 12}, {50, 8}, {10, 8}, {10, 12}, {50, 12}},
          {{30, 18}, {30, 22}, {60, 12}, {60, 8}, {30, 18}}}},
        {"off the canvas", {{50, 5}, {60, 5}}, 4, {}, {}},
        {"one end on the canvas", {{30, 10}, {300, 10}}, 4, {{30, 10, 2}},
         {{{300, 12}, {300, 8}, {30, 8}, {30, 12}, {300, 12}}}},
        // Radius 2^30: the circles pass far around the canvas and the long
        // sides cross it as two columns.
        {"widest pen", {{20, 12}, {25, 12}}, INT32_MAX, {}, {{{20, -5}, {20, 30}}, {{25, -5}, {25, 30}}}},
        {"narrow pen", {{3, 3}, {30, 20}, {35, 2}}, 1, {}, {{{3, 3}, {30, 20}, {35, 2}}}},
        {"no pen", {{3, 3}, {30, 20}}, 0, {}, {{{3, 3}, {30, 20}}}},
        {"negative pen", {{3, 3}, {30, 20}}, -5, {}, {{{3, 3}, {30, 20}}}},
        {"narrow pen, one vertex", {{3, 3}}, 1, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CanvasPtr canvas = MakeCanvas(kW, kH);
        DrawRoundOutline(*canvas, c.v.data(), static_cast<int32_t>(c.v.size()), c.w);
        const PixelSet expected = Pieces(c.circles, c.lines);
        EXPECT_TRUE(SamePixels(*canvas, expected));
        EXPECT_TRUE(CanariesIntact(*canvas));
    }
}

TEST(RoundOutline, CornersBeyondThirtyTwoBitsAreNotWrapped) {
    // The corner q - s lies past 2^31 in x. Wrapped, the side from it to
    // p - s would come back across the canvas; in truth every piece of this
    // stroke passes the canvas by.
    CanvasPtr canvas = MakeCanvas(kW, kH);
    const Vertex v[2] = {{868, 855}, {-2147483430, 2147482971}};
    DrawRoundOutline(*canvas, v, 2, 2000);
    EXPECT_TRUE(SamePixels(*canvas, {}));
    EXPECT_TRUE(CanariesIntact(*canvas));
}

TEST(RoundOutline, ExportConvertsTheWidthWithThePenScale) {
    CanvasPtr canvas = MakeCanvas(kW, kH);
    SetScale(*canvas, 2);
    Vertex v[3] = {{10, 10}, {20, 10}, {77, 77}};
    // trunc(3 / 2 + 0.5) = 2: r = 1 about the mapped vertices.
    AP(reinterpret_cast<PeldrinHandle>(canvas.get()), v, 2, 3);
    EXPECT_EQ(v[0].x, 5);
    EXPECT_EQ(v[1].x, 10);
    EXPECT_EQ(v[1].y, 5);
    EXPECT_EQ(v[2].x, 77) << "nothing written behind the last vertex";
    EXPECT_TRUE(SamePixels(*canvas, Pieces({{5, 5, 1}, {10, 5, 1}},
                                           {{{10, 6}, {10, 4}, {5, 4}, {5, 6}, {10, 6}}})));
}

}  // namespace
}  // namespace peldrin::test
