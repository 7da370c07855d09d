// AL and AQ as a host drives them: world units in, the vertex array mapped
// in place, pixels read back through the DIB descriptor.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "peldrin.h"
#include "test_support.h"

namespace peldrin::test {
namespace {

using StrokeExport = void (*)(PeldrinHandle, Vertex *, int32_t, int32_t, int32_t);

struct Host {
    CanvasPtr canvas;
    PeldrinHandle handle;
    const DibDescriptor *dib;

    // 98 x 50 pixels (so the rows have padding for the canaries), 10 world
    // units a pixel, world (0, 0) on pixel (0, 0).
    Host()
        : canvas(MakeCanvas(98, 50)),
          handle(reinterpret_cast<PeldrinHandle>(canvas.get())),
          dib(AC(handle)) {
        AW(handle, 0, 0, 980, 500);
    }

    PixelSet Set() const { return SetPixels(*dib); }
};

TEST(RectPenExports, PenSizesConvertByTruncationAndVerticesMapInPlace) {
    // The pen width and height each become trunc(length / 10 + 0.5) pixels.
    const struct {
        const char *name;
        StrokeExport draw;
        int32_t penWidth, penHeight;
        PixelSet expected;
    } cases[] = {
        {"AL, 25 x 35 world units: 3 x 4 pixels", AL, 25, 35, Boxes({{8, 8, 22, 12}})},
        {"AL, 24 wide: 2 pixels, the thin line", AL, 24, 35, Boxes({{10, 10, 20, 10}})},
        {"AL, 35 x 24: the thin line", AL, 35, 24, Boxes({{10, 10, 20, 10}})},
        {"AL, 45 x 64: 5 x 6 pixels", AL, 45, 64, Boxes({{7, 7, 23, 13}})},
        {"AQ, 15 x 15: 2 x 2 pixels", AQ, 15, 15,
         Boxes({{9, 9, 21, 9}, {9, 11, 21, 11}, {9, 10, 9, 10}, {11, 10, 11, 10},
                {19, 10, 19, 10}, {21, 10, 21, 10}, {10, 10, 10, 10}, {20, 10, 20, 10}})},
        {"AQ, 14 high: 1 pixel, the thin line", AQ, 15, 14, Boxes({{10, 10, 20, 10}})},
        {"AQ, negative sizes: the thin line", AQ, -100, -100, Boxes({{10, 10, 20, 10}})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Host host;
        Vertex v[3] = {{100, 105}, {209, 109}, {777, 888}};
        c.draw(host.handle, v, 2, c.penWidth, c.penHeight);
        EXPECT_EQ(v[0].x, 10);
        EXPECT_EQ(v[0].y, 10);
        EXPECT_EQ(v[1].x, 20);
        EXPECT_EQ(v[1].y, 10);
        EXPECT_EQ(v[2].x, 777) << "nothing is written behind the last vertex";
        EXPECT_EQ(host.Set(), c.expected);
    }
}

// Pens whose width and height differ in pixels, either way round: the
// width runs along x and the height along y, for the stroke and the
// outline alike. (Pens of 3 and 4, or 5 and 6, pixels cover the same
// square, so they cannot tell.)
TEST(RectPenExports, PenWidthRunsAlongXAndHeightAlongY) {
    const struct {
        const char *name;
        StrokeExport draw;
        int32_t penWidth, penHeight;
        int minX, minY, maxX, maxY;
    } cases[] = {
        {"AL, 3 x 7 pixels: 5 columns by 9 rows", AL, 30, 70, 8, 6, 22, 14},
        {"AL, 7 x 3 pixels: 9 columns by 5 rows", AL, 70, 30, 6, 8, 24, 12},
        {"AQ, 3 x 7 pixels", AQ, 30, 70, 8, 6, 22, 14},
        {"AQ, 7 x 3 pixels", AQ, 70, 30, 6, 8, 24, 12},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Host host;
        Vertex v[3] = {{100, 100}, {200, 100}, {0, 0}};
        c.draw(host.handle, v, 2, c.penWidth, c.penHeight);
        const PixelSet set = host.Set();
        ASSERT_FALSE(set.empty());
        int minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
        for (const Pixel &p : set) {
            minX = std::min(minX, p.first), maxX = std::max(maxX, p.first);
            minY = std::min(minY, p.second), maxY = std::max(maxY, p.second);
        }
        EXPECT_EQ(minX, c.minX);
        EXPECT_EQ(maxX, c.maxX);
        EXPECT_EQ(minY, c.minY);
        EXPECT_EQ(maxY, c.maxY);
        if (c.draw == AL) {
            EXPECT_EQ(set, Boxes({{c.minX, c.minY, c.maxX, c.maxY}})) << "the stroke fills its box";
        }
    }
}

TEST(RectPenExports, NullHandleReleasedRastersAndNullVerticesDoNothing) {
    Vertex v[2] = {{0, 0}, {500, 250}};
    AL(nullptr, v, 2, 50, 50);
    AQ(nullptr, v, 2, 50, 50);
    EXPECT_EQ(v[1].x, 500) << "nothing mapped without a canvas";

    Host host;
    AL(host.handle, nullptr, 2, 50, 50);
    AQ(host.handle, nullptr, 2, 50, 50);
    EXPECT_TRUE(host.Set().empty());

    PeldrinHandle released = AB(100, 50);
    AY(released, 100, 50, 0, 0, 1000, 500);
    // Under the sanitizers any write here would touch released memory.
    AL(released, v, 2, 50, 50);
    AQ(released, v, 2, 50, 50);
    EXPECT_EQ(v[1].x, 500) << "nothing mapped without rasters";
    BA(released);
}

}  // namespace
}  // namespace peldrin::test
