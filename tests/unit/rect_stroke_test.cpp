#include "stroke/rect_stroke.h"

#include <cstdint>
#include <vector>

#include "test_support.h"

namespace peldrin::test {
namespace {

struct Box {
    int x1, y1, x2, y2;  // inclusive
};
PixelSet Boxes(std::initializer_list<Box> boxes) {
    PixelSet out;
    for (const Box &b : boxes)
        for (int y = b.y1; y <= b.y2; ++y)
            for (int x = b.x1; x <= b.x2; ++x) out.insert({x, y});
    return out;
}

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

}  // namespace
}  // namespace peldrin::test
