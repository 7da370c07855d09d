// The rectangle, circle, disk and origin exports, driven as a host would:
// world units in, pixels read back through the DIB descriptor.
#include <gtest/gtest.h>

#include "peldrin.h"
#include "test_support.h"

namespace peldrin::test {
namespace {

struct Host {
    PeldrinHandle handle;
    const DibDescriptor *dib;

    // 100 x 50 pixels, 10 world units a pixel, world (0, 0) on pixel (0, 0).
    Host() : handle(AB(100, 50)), dib(AC(handle)) {
        AW(handle, 0, 0, 1000, 500);
        AH(handle);
    }
    ~Host() { BA(handle); }
    Host(const Host &) = delete;
    Host &operator=(const Host &) = delete;

    uint8_t At(int x, int y) const { return dib->bits[y * dib->stride + x]; }
    PixelSet Set() const { return SetPixels(*dib); }
};

TEST(ShapeExports, DiameterBecomesARoundedRadius) {
    struct Case {
        int32_t diameter;
        size_t circle, disk;  // pixels of r = -1, 0, 1 or 2
    } cases[] = {
        {4, 1, 1}, {9, 1, 1}, {10, 4, 5}, {25, 4, 5}, {30, 12, 21}, {-20, 1, 1}, {-30, 0, 0},
    };
    for (const Case &c : cases) {
        Host circle, disk;
        AR(circle.handle, 200, 200, c.diameter);
        AM(disk.handle, 200, 200, c.diameter);
        EXPECT_EQ(circle.Set().size(), c.circle) << "diameter " << c.diameter;
        EXPECT_EQ(disk.Set().size(), c.disk) << "diameter " << c.diameter;
        if (c.circle == 1) {
            EXPECT_EQ(circle.Set(), Pixels({{20, 20}}));
        }
    }
}

TEST(ShapeExports, RectanglesMapTheirCornersByTruncation) {
    Host fill, frame, dot;
    AN(fill.handle, 100, 100, 209, 159);  // pixels (10, 10) to (20, 15)
    AS(frame.handle, 100, 100, 209, 159);
    AN(dot.handle, 101, 101, 109, 109);   // both corners in pixel (10, 10)
    EXPECT_EQ(fill.Set().size(), 11u * 6);
    EXPECT_EQ(frame.Set().size(), 11u + 11 + 4 + 4);
    EXPECT_EQ(dot.Set(), Pixels({{10, 10}}));
}

TEST(ShapeExports, OriginCrossLeavesPenIndexOne) {
    Host host;
    AI(host.handle, 0x000000FF);
    AN(host.handle, 500, 300, 509, 309);  // pixel (50, 30) in the new colour
    const uint8_t red = host.At(50, 30);
    ASSERT_GT(red, 1);
    AZ(host.handle);
    AN(host.handle, 600, 300, 609, 309);
    EXPECT_EQ(host.At(0, 0), 1);
    EXPECT_EQ(host.At(10, 0), 1);
    EXPECT_EQ(host.At(0, 10), 1);
    EXPECT_EQ(host.At(60, 30), 1);
    EXPECT_EQ(host.Set().size(), 21u + 1 + 1);
    EXPECT_EQ(AJ(host.handle), 0x000000FFu);
}

TEST(ShapeExports, NullHandleAndReleasedRastersDoNothing) {
    AN(nullptr, 0, 0, 10, 10);
    AS(nullptr, 0, 0, 10, 10);
    AR(nullptr, 0, 0, 100);
    AM(nullptr, 0, 0, 100);
    AZ(nullptr);

    PeldrinHandle handle = AB(100, 50);
    AI(handle, 0x000000FF);
    AY(handle, 100, 50, 0, 0, 1000, 500);
    const auto *canvas = reinterpret_cast<const Canvas *>(handle);
    const uint32_t penWord = canvas->penWord;
    // Under the sanitizers any write here would touch released memory.
    AN(handle, 0, 0, 1000, 500);
    AS(handle, 0, 0, 1000, 500);
    AR(handle, 500, 250, 200);
    AM(handle, 500, 250, 200);
    AZ(handle);
    EXPECT_EQ(canvas->penWord, penWord);
    BA(handle);
}

}  // namespace
}  // namespace peldrin::test
