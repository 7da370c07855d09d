/*
 * Draws the origin marker on small canvases and compares the layer with a separately computed
 * pixel set, then checks the pen state that drawing leaves behind.
 */
#include "raster/origin_marker.h"

#include "test_support.h"

namespace peldrin::test {
namespace {

// Coordinates are 64-bit so that an origin at INT32_MAX plus ten is clipped instead of
// overflowing. The set keeps the shared centre once, so an unclipped cross has 21 + 21 - 1 = 41
// pixels.
PixelSet Cross(int64_t cx, int64_t cy, int64_t w, int64_t h) {
    PixelSet out;
    auto put = [&](int64_t x, int64_t y) {
        if (x >= 0 && x < w && y >= 0 && y < h) out.insert({int(x), int(y)});
    };
    for (int k = -10; k <= 10; ++k) put(cx + k, cy), put(cx, cy + k);
    return out;
}

TEST(OriginMarker, CrossOnTheOriginPixelClippedToTheCanvas) {
    struct Case {
        int32_t originX, originY;
        // Counts worked by hand check the model itself: origin (3, 45) keeps columns 0 to 13 and
        // rows 35 to 49, less the shared centre, 28.
        size_t pixels;
    } cases[] = {
        {50, 25, 41},  {3, 45, 14 + 15 - 1},  {0, 0, 21},   {99, 49, 21},
        {-1, 25, 10},  {-11, 25, 0},          {110, 49, 0}, {50, 60, 0},
        {INT32_MAX, INT32_MAX, 0},             {INT32_MIN, 25, 0},
    };
    for (const Case &c : cases) {
        CanvasPtr canvas = MakeCanvas(100, 50);
        canvas->originX = c.originX;
        canvas->originY = c.originY;
        DrawOriginMarker(*canvas);
        const PixelSet expected = Cross(c.originX, c.originY, 100, 50);
        EXPECT_TRUE(SamePixels(*canvas, expected)) << c.originX << ", " << c.originY;
        EXPECT_EQ(expected.size(), c.pixels) << c.originX << ", " << c.originY;
        EXPECT_TRUE(CanariesIntact(*canvas));
    }
}

TEST(OriginMarker, SwitchesThePenToIndexOneAndKeepsTheColour) {
    CanvasPtr canvas = MakeCanvas(40, 40);
    SelectPenColour(*canvas, 0x000000FF);
    const uint32_t colour = PenColour(*canvas);
    ASSERT_NE(PenIndex(*canvas), 1);
    canvas->originX = 20;
    canvas->originY = 20;
    DrawOriginMarker(*canvas);
    EXPECT_EQ(canvas->penWord, 0x01010101u);
    EXPECT_EQ(canvas->rowTable[20][30], 1);
    EXPECT_EQ(canvas->rowTable[10][20], 1);
    EXPECT_EQ(PenColour(*canvas), colour);
}

}  // namespace
}  // namespace peldrin::test
