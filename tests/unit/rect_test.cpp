/*
 * Checks the filled and the outlined device rectangle in two ways: against tables of hand-worked
 * cases, and against pixel sets or a plain reference fill computed at run time. Corners are
 * inclusive, and y1 names the bottom row. Each comparison starts on a fresh canvas, so no result
 * depends on an earlier one, except in the pen index test, which deliberately draws several shapes
 * on one canvas.
 */
#include "raster/rect.h"

#include <random>

#include "test_support.h"

namespace peldrin::test {
namespace {

struct RectCase {
    const char *name;
    Box rect;
    PixelSet expected;
};

// Canvas 100 x 50.
const RectCase kFills[] = {
    {"equal corners", {7, 8, 7, 8}, Boxes({{7, 8, 7, 8}})},
    {"the whole layer", {0, 0, 99, 49}, Boxes({{0, 0, 99, 49}})},
    {"crossed columns", {10, 5, 3, 20}, {}},
    {"crossed rows", {3, 20, 10, 5}, {}},
    {"clamped on three sides", {-10, -10, 5, 200}, Boxes({{0, 0, 5, 49}})},
    {"clamped on the right", {95, 3, 1000, 4}, Boxes({{95, 3, 99, 4}})},
    {"wholly left", {-20, 0, -1, 49}, {}},
    {"wholly right", {100, 0, 120, 49}, {}},
    {"wholly below", {0, -9, 99, -1}, {}},
    {"wholly above", {0, 50, 99, 60}, {}},
    {"the 32-bit extremes", {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, Boxes({{0, 0, 99, 49}})},
};

// Outline edges are dropped when off the canvas, not clamped to its border: (-5, -5) - (10, 10)
// leaves just row 10 and column 10, each starting at 0. Crossed rows also differ from the fill,
// which draws nothing: y1 = 30, y2 = 20 still gives both horizontal edges, but with y1 = 60 even
// row 20, which is on the canvas, stays empty.
const RectCase kFrames[] = {
    {"inside", {10, 10, 20, 15},
     Boxes({{10, 10, 20, 10}, {10, 15, 20, 15}, {10, 10, 10, 15}, {20, 10, 20, 15}})},
    {"crossed columns draw nothing", {20, 10, 10, 15}, {}},
    {"crossed rows draw the edges only", {10, 30, 20, 20},
     Boxes({{10, 20, 20, 20}, {10, 30, 20, 30}})},
    {"crossed rows with the bottom edge above the canvas", {10, 60, 20, 20}, {}},
    {"no bottom edge and no left side", {-5, -5, 10, 10},
     Boxes({{0, 10, 10, 10}, {10, 0, 10, 10}})},
    {"no top edge and no right side", {90, 40, 120, 60},
     Boxes({{90, 40, 99, 40}, {90, 40, 90, 49}})},
    {"one column", {30, 5, 30, 25}, Boxes({{30, 5, 30, 25}})},
    {"one row", {30, 5, 60, 5}, Boxes({{30, 5, 60, 5}})},
    {"one pixel", {0, 0, 0, 0}, Boxes({{0, 0, 0, 0}})},
    {"around the canvas", {-1, -1, 100, 50}, {}},
    {"the last column and row", {99, 49, 200, 100}, Boxes({{99, 49, 99, 49}})},
    {"wholly left", {-20, 0, -1, 49}, {}},
    {"wholly above", {0, 50, 99, 60}, {}},
};

using DrawRect = void (*)(const Canvas &, int32_t, int32_t, int32_t, int32_t);

// Taking the table by reference lets N be deduced, so cases can be added without updating a count.
template <size_t N>
void ExpectCases(DrawRect draw, const RectCase (&cases)[N]) {
    for (const RectCase &c : cases) {
        SCOPED_TRACE(c.name);
        CanvasPtr canvas = MakeCanvas(100, 50);
        draw(*canvas, c.rect.x1, c.rect.y1, c.rect.x2, c.rect.y2);
        EXPECT_TRUE(SamePixels(*canvas, c.expected));
        // The pixel comparison covers canvas positions; a write outside them has to be caught
        // here.
        EXPECT_TRUE(CanariesIntact(*canvas));
    }
}

TEST(FillDeviceRect, FillsTheClampedRectangle) { ExpectCases(FillDeviceRect, kFills); }

TEST(FrameDeviceRect, DrawsTheClippedOutline) { ExpectCases(FrameDeviceRect, kFrames); }

TEST(Rectangles, WriteThePenIndexOnly) {
    CanvasPtr canvas = MakeCanvas(37, 9);
    canvas->penWord = ReplicatePenIndex(0xC3);
    FillDeviceRect(*canvas, 1, 1, 30, 2);
    FrameDeviceRect(*canvas, 1, 4, 35, 8);
    // Drawing the same outline again must change nothing; a pen that combined with the old pixels
    // instead of replacing them would show in the checks below.
    FrameDeviceRect(*canvas, 1, 4, 35, 8);
    for (const Pixel &p : SetPixels(*canvas)) EXPECT_EQ(canvas->rowTable[p.second][p.first], 0xC3);
    // Fill: columns 1 to 30 on 2 rows. Outline: columns 1 to 35 on rows 4 and 8, plus rows 5 to 7
    // on both sides, the corners counted once. Together 60 + 70 + 6 = 136.
    EXPECT_EQ(SetPixels(*canvas).size(), 30u * 2 + 35 * 2 + 3 * 2);
    EXPECT_TRUE(CanariesIntact(*canvas));
}

// Corners in order, anywhere: the fill is every canvas pixel of the
// rectangle, the outline every canvas pixel on its border.
TEST(Rectangles, OrderedCornersMatchTheirGeometry) {
    std::mt19937 rng(7031);
    // The range overshoots the 37 x 23 canvas on every side, so rectangles also fall partly or
    // wholly outside.
    std::uniform_int_distribution<int> coord(-12, 52);
    const int w = 37, h = 23;  // the width leaves row padding
    for (int n = 0; n < 3000; ++n) {
        int x1 = coord(rng), x2 = coord(rng), y1 = coord(rng), y2 = coord(rng);
        // Crossed corners follow rules of their own, covered by the tables, so they are sorted out
        // here.
        if (x1 > x2) std::swap(x1, x2);
        if (y1 > y2) std::swap(y1, y2);
        PixelSet fill, frame;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (x < x1 || x > x2 || y < y1 || y > y2) continue;
                fill.insert({x, y});
                // Compared with the unclamped corners: with x1 = -5 no x matches, so that side
                // adds no pixels.
                if (x == x1 || x == x2 || y == y1 || y == y2) frame.insert({x, y});
            }
        }
        const std::string rect = "(" + std::to_string(x1) + ", " + std::to_string(y1) + ") - (" +
                                 std::to_string(x2) + ", " + std::to_string(y2) + ")";
        CanvasPtr canvas = MakeCanvas(w, h);
        FillDeviceRect(*canvas, x1, y1, x2, y2);
        ASSERT_TRUE(SamePixels(*canvas, fill)) << "fill " << rect;
        ASSERT_TRUE(CanariesIntact(*canvas));
        // The outline lies inside the filled area, so it needs an empty canvas to be seen.
        canvas = MakeCanvas(w, h);
        FrameDeviceRect(*canvas, x1, y1, x2, y2);
        ASSERT_TRUE(SamePixels(*canvas, frame)) << "frame " << rect;
        ASSERT_TRUE(CanariesIntact(*canvas));
    }
}

// The whole-rows path needs the full width and no row padding; on both
// sides of that, the fill writes the bytes of the row-by-row byte loop, the
// padding untouched. Widths 40 and 600 have no padding, 37 has.
TEST(FillDeviceRect, WritesTheBytesOfTheRowByRowLoop) {
    const int widths[] = {40, 37, 600};
    for (int w : widths) {
        // Full width directly and by clamping, one column short on either side, and single rows,
        // including the last.
        const Box rects[] = {{0, 0, w - 1, 9},   {-5, 2, w + 5, 7},  {0, 3, w - 2, 8},
                             {1, 3, w - 1, 8},   {0, 4, w - 1, 4},   {0, -3, w, 20},
                             {-1, 9, w - 1, 9}};
        for (const Box &r : rects) {
            CanvasPtr canvas = MakeCanvas(w, 10), reference = MakeCanvas(w, 10);
            canvas->penWord = reference->penWord = ReplicatePenIndex(0x3C);
            FillDeviceRect(*canvas, r.x1, r.y1, r.x2, r.y2);
            FillDeviceRectPlain(*reference, r.x1, r.y1, r.x2, r.y2);
            ASSERT_TRUE(SameImageBytes(*canvas, *reference))
                << "width " << w << " rect (" << r.x1 << ", " << r.y1 << ") - (" << r.x2 << ", " << r.y2 << ")";
        }
    }
}

}  // namespace
}  // namespace peldrin::test
