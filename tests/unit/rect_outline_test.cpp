/*
 * Checks the outline that a rectangular pen leaves along a polyline, from whole drawings down to
 * the corners of a single segment. FrameRectPenPolyline is compared with pixel sets built from
 * rings around the vertices and the figures between them, while SegmentFigure is checked point by
 * point without a canvas. A last test strokes between the 32-bit extremes with pens of up to
 * INT32_MAX pixels.
 */
#include "stroke/rect_outline.h"

#include <cstdint>
#include <vector>

#include "test_support.h"

namespace peldrin::test {
namespace {

// The outline of a box: its two rows and its two columns.
PixelSet Ring(int x1, int y1, int x2, int y2) {
    // The corners belong to two boxes each, which does no harm because a set keeps one copy of a
    // pixel.
    return Boxes({{x1, y1, x2, y1}, {x1, y2, x2, y2}, {x1, y1, x1, y2}, {x2, y1, x2, y2}});
}

PixelSet Union(std::initializer_list<PixelSet> sets) {
    PixelSet out;
    for (const PixelSet &s : sets) out.insert(s.begin(), s.end());
    return out;
}

// The expected sets follow from how far the pen reaches from its centre: 1 pixel for a size of 2,
// and 2 pixels for a size of 3. A 2 x 2 pen at (10, 10) thus rings columns and rows 9..11. A size
// of 1 in either direction gives the thin line instead.
struct OutlineCase {
    const char *name;
    std::vector<Vertex> vertices;
    int w, h;  // pen in pixels
    PixelSet expected;
};

// Canvas 40 x 40.
const OutlineCase kOutlines[] = {
    {"pen width 1 falls back to the thin line", {{10, 10}, {12, 11}}, 1, 5,
     Pixels({{10, 10}, {11, 10}, {12, 11}})},
    {"pen height 1 falls back to the thin line", {{10, 10}, {12, 11}}, 5, 1,
     Pixels({{10, 10}, {11, 10}, {12, 11}})},
    {"no vertices", {}, 4, 4, {}},
    {"one vertex, 2 x 2: the eight pixels around it", {{10, 10}}, 2, 2, Ring(9, 9, 11, 11)},
    {"vertical, 3 x 3: two rings and the figure", {{10, 10}, {10, 16}}, 3, 3,
     Union({Boxes({{8, 8, 8, 18}, {12, 8, 12, 18}}),
            Boxes({{8, 8, 12, 8}, {8, 10, 12, 10}, {8, 12, 12, 12}, {8, 14, 12, 14},
                   {8, 16, 12, 16}, {8, 18, 12, 18}})})},
    {"horizontal, 3 x 3", {{10, 10}, {20, 10}}, 3, 3,
     Union({Ring(8, 8, 12, 12), Ring(18, 8, 22, 12), Ring(10, 8, 20, 12)})},
    {"slanted, 2 x 2: figure (9, 11), (11, 9), (15, 11), (13, 13)", {{10, 10}, {14, 12}}, 2, 2,
     Union({Ring(9, 9, 11, 11), Ring(13, 11, 15, 13),
            Pixels({{10, 10}, {12, 9}, {13, 10}, {14, 10}, {14, 12}, {11, 12}, {12, 12}})})},
    {"a zero-length segment adds the centre row", {{10, 10}, {10, 10}}, 3, 3,
     Union({Ring(8, 8, 12, 12), Boxes({{8, 10, 12, 10}})})},
    {"no left side where it is off the canvas", {{1, 10}, {1, 30}}, 3, 3,
     Boxes({{3, 8, 3, 32}, {0, 8, 3, 8}, {0, 10, 3, 10}, {0, 12, 3, 12}, {0, 28, 3, 28},
            {0, 30, 3, 30}, {0, 32, 3, 32}})},
    {"wholly beyond the left edge", {{-5, 10}, {-3, 30}}, 3, 3, {}},
    {"across the canvas from +-1e9", {{-1000000000, 5}, {1000000000, 5}}, 3, 3,
     Boxes({{0, 3, 39, 3}, {0, 7, 39, 7}})},
    {"steeply across from +-1e9", {{5, -1000000000}, {5, 1000000000}}, 3, 3,
     Boxes({{3, 0, 3, 39}, {7, 0, 7, 39}})},
};

TEST(RectPenOutline, DrawsThePixelsOfEachCase) {
    for (const OutlineCase &c : kOutlines) {
        SCOPED_TRACE(c.name);
        CanvasPtr canvas = MakeCanvas(40, 40);
        // Exactly as long as the polyline: unlike the polygon fill, this stroke gets no spare slot
        // behind the last vertex.
        std::vector<Vertex> v = c.vertices;
        FrameRectPenPolyline(*canvas, v.data(), static_cast<int32_t>(v.size()), c.w, c.h);
        EXPECT_TRUE(SamePixels(*canvas, c.expected));
        EXPECT_TRUE(CanariesIntact(*canvas));
    }
}

TEST(RectPenOutline, FigureCornersFollowTheDirection) {
    const RectPen pen = MakeRectPen(2, 4);  // hx = 1, hy = 2
    // The figure starts at p, crosses to its other side, goes on to q and returns to its first
    // point. Rising right from (10, 10) to (14, 12), the offsets are (-1, +2) and (+1, -2), giving
    // (9, 12) and (11, 8). When falling, both offsets change sign in y. Vertical and zero-length
    // segments use hx alone, horizontal ones hy alone.
    const struct {
        const char *name;
        Vertex p, q;
        LinePoint figure[5];
    } cases[] = {
        {"rising right", {10, 10}, {14, 12}, {{9, 12}, {11, 8}, {15, 10}, {13, 14}, {9, 12}}},
        {"falling left", {14, 12}, {10, 10}, {{13, 14}, {15, 10}, {11, 8}, {9, 12}, {13, 14}}},
        {"falling right", {10, 12}, {14, 10}, {{9, 10}, {11, 14}, {15, 12}, {13, 8}, {9, 10}}},
        {"rising left", {14, 10}, {10, 12}, {{13, 8}, {15, 12}, {11, 14}, {9, 10}, {13, 8}}},
        {"vertical", {10, 10}, {10, 3}, {{9, 10}, {11, 10}, {11, 3}, {9, 3}, {9, 10}}},
        {"horizontal", {10, 10}, {3, 10}, {{10, 12}, {10, 8}, {3, 8}, {3, 12}, {10, 12}}},
        {"zero length", {10, 10}, {10, 10}, {{9, 10}, {11, 10}, {11, 10}, {9, 10}, {9, 10}}},
        {"kept beyond 32 bits", {INT32_MIN, INT32_MAX}, {INT32_MAX, INT32_MIN},
         {{INT32_MIN - 1LL, INT32_MAX - 2LL}, {INT32_MIN + 1LL, INT32_MAX + 2LL},
          {INT32_MAX + 1LL, INT32_MIN + 2LL}, {INT32_MAX - 1LL, INT32_MIN - 2LL},
          {INT32_MIN - 1LL, INT32_MAX - 2LL}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PenFigure f = SegmentFigure(c.p, c.q, pen);
        // The fifth point must repeat the first, since the figure is stored as a closed line.
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(f.points[i].x, c.figure[i].x) << "point " << i;
            EXPECT_EQ(f.points[i].y, c.figure[i].y) << "point " << i;
        }
    }
}

// Strokes between the 32-bit extremes, with pens up to INT32_MAX pixels:
// under the sanitizers any overflow or stray write fails here.
TEST(RectPenOutline, ExtremeCoordinatesAndPens) {
    // Just one vertex, (20, 20), lies on the canvas. Its neighbours are at the extremes, so
    // coordinate differences and pen offsets both go beyond 32 bits.
    const Vertex v[] = {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MAX},
                        {20, 20}, {INT32_MAX, INT32_MIN}};
    // Starts at 2 because a size of 1 would take the thin-line route and miss the pen arithmetic.
    for (const int pen : {2, 5, 1000000, INT32_MAX}) {
        SCOPED_TRACE(pen);
        CanvasPtr canvas = MakeCanvas(40, 40);
        FrameRectPenPolyline(*canvas, v, 5, pen, pen);
        // An overflow could also push the whole stroke off the canvas, which intact borders alone
        // would not reveal.
        EXPECT_FALSE(SetPixels(*canvas).empty());
        EXPECT_TRUE(CanariesIntact(*canvas));
    }
}

}  // namespace
}  // namespace peldrin::test
