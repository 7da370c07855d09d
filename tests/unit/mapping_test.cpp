// The world mapping as a host sees it: through the exports, on real canvases.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "canvas/canvas.h"
#include "canvas/mapping.h"
#include "peldrin.h"
#include "test_support.h"

namespace peldrin::test {
namespace {

HandlePtr Make(int32_t w, int32_t h) { return HandlePtr(AB(w, h)); }

// The scale is the larger of w / width and h / height, kept between 3 and 130000. The origin is
// half the slack, width * scale - w, less x0, divided by the scale. In the first row 5600000 / 600
// gives 9333, the slack is 7466400 - 5600000 = 1866400, and (933200 + 2800000) / 9333 = 400.
TEST(FitWindow, ScaleAndOrigin) {
    struct Case {
        int32_t x0, y0, w, h;
        int32_t scale, originX, originY;
    } cases[] = {
        {-2800000, -2800000, 5600000, 5600000, 9333, 400, 300},
        {0, 0, 8000000, 6000000, 10000, 0, 0},
        {0, 0, 100, 100, 3, 383, 283},
        // Lowered to 130000: the slack is negative, the window cropped about its centre.
        {0, 0, 200000000, 150000000, 130000, -369, -276},
        {0, 0, 0, 0, 3, 400, 300},
        {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 130000, 8659, 8559},
        // Slacks of -1 and -3: their halves truncate toward zero (0 and -1),
        // not down (-1 and -2), which would move both origins by one.
        {129999, 129998, 104000001, 78000003, 130000, 0, 0},
    };
    for (const Case &c : cases) {
        HandlePtr h = Make(800, 600);
        AW(h.get(), c.x0, c.y0, c.w, c.h);
        const Canvas &r = *reinterpret_cast<const Canvas *>(h.get());
        EXPECT_EQ(r.penScale, c.scale) << c.w << " x " << c.h;
        EXPECT_EQ(r.divX, c.scale);
        EXPECT_EQ(r.divY, c.scale);
        EXPECT_EQ(r.originX, c.originX) << c.w << " x " << c.h;
        EXPECT_EQ(r.originY, c.originY) << c.w << " x " << c.h;
        EXPECT_EQ(AD(h.get(), c.scale), 1);
    }
}

// At scale 10000 the last world unit inside the window, 7999999, truncates to 799, the last
// column. One unit more would map to 800, outside the raster.
TEST(FitWindow, CornersLandOnTheRaster) {
    HandlePtr h = Make(800, 600);
    AW(h.get(), 0, 0, 8000000, 6000000);
    Vertex v[3] = {{7999999, 5999999}, {0, 0}, {0, 0}};
    AU(h.get(), v, 2);  // maps in place before drawing
    EXPECT_EQ(v[0].x, 799);
    EXPECT_EQ(v[0].y, 599);
    EXPECT_EQ(v[1].x, 0);
    EXPECT_EQ(v[1].y, 0);
}

TEST(MapVertices, TruncatesTowardZero) {
    HandlePtr h = Make(800, 600);
    AW(h.get(), 0, 0, 80000, 60000);  // scale 100, origin (0, 0)
    // AE multiplies by the scale, so a length of 1 reads the scale back and confirms the setup.
    ASSERT_EQ(AE(h.get(), 1), 100);
    const int32_t xs[] = {-99, 0, 99, -100, 100, -199, -200};
    const int32_t want[] = {0, 0, 0, -1, 1, -1, -2};
    for (size_t i = 0; i < sizeof xs / sizeof xs[0]; ++i) {
        Vertex v[2] = {{xs[i], xs[i]}, {0, 0}};
        AU(h.get(), v, 1);  // a single vertex is mapped and draws nothing
        EXPECT_EQ(v[0].x, want[i]) << xs[i];
        EXPECT_EQ(v[0].y, want[i]) << xs[i];
    }
}

// AD adds half the scale and then truncates, for negative lengths too: (149 + 50) / 100 is 1, (150
// + 50) / 100 is 2, but (-150 + 50) / 100 is -1. For INT32_MAX the sum exceeds 32 bits and must
// not wrap before the division.
TEST(Lengths, RoundingOfLengthsAndDiameters) {
    HandlePtr h = Make(800, 600);
    AW(h.get(), 0, 0, 80000, 60000);  // scale 100
    const struct {
        int32_t length, pixels;
    } lengths[] = {{149, 1}, {150, 2}, {-150, -1}, {-151, -1}, {0, 0}, {-120, 0},
                   {INT32_MAX, 21474836}, {INT32_MIN, -21474835}};
    for (const auto &c : lengths) EXPECT_EQ(AD(h.get(), c.length), c.pixels) << c.length;
    EXPECT_EQ(AE(h.get(), 3), 300);
    EXPECT_EQ(AE(h.get(), -3), -300);
    // The expected product is formed unsigned because signed overflow is undefined in C++. It
    // comes to -100.
    EXPECT_EQ(AE(h.get(), INT32_MAX), static_cast<int32_t>(0x7FFFFFFFu * 100u));  // wraps

    const Canvas &r = *reinterpret_cast<const Canvas *>(h.get());
    const struct {
        int32_t diameter, radius;
    } diameters[] = {{250, 1}, {300, 2}, {0, 0}, {99, 0}, {100, 1}, {-300, -1}};
    // An odd number of whole pixels rounds the radius up: 300 is three pixels and gives 2, whereas
    // 250 gives 1.
    for (const auto &c : diameters) EXPECT_EQ(DiameterToRadius(r, c.diameter), c.radius) << c.diameter;
}

TEST(ScreenConversion, WorldToScreenAndBack) {
    HandlePtr h = Make(800, 600);
    AW(h.get(), -2800000, -2800000, 5600000, 5600000);  // scale 9333, origin (400, 300)
    Vertex v[2] = {{0, 0}, {9333, -9333}};
    // AG divides by the scale, adds the origin and flips y against the height. For -9333 that is
    // row -1 + 300 = 299, then 600 - 299 = 301.
    AG(h.get(), v, 2);
    EXPECT_EQ(v[0].x, 400);
    EXPECT_EQ(v[0].y, 300);
    EXPECT_EQ(v[1].x, 401);
    EXPECT_EQ(v[1].y, 301);

    Vertex s[2] = {{400, 300}, {401, 299}};
    // AF undoes the flip and the origin before it multiplies: screen y 299 is row 301, one above
    // the origin, hence 9333.
    AF(h.get(), s, 2);
    EXPECT_EQ(s[0].x, 0);
    EXPECT_EQ(s[0].y, 0);
    EXPECT_EQ(s[1].x, 9333);
    EXPECT_EQ(s[1].y, 9333);

    // A round trip truncates toward zero to a multiple of the scale.
    Vertex t[1] = {{20000, -20000}};
    // 20000 / 9333 truncates to 2 pixels, and 2 * 9333 is 18666.
    AG(h.get(), t, 1);
    AF(h.get(), t, 1);
    EXPECT_EQ(t[0].x, 18666);
    EXPECT_EQ(t[0].y, -18666);

    AW(h.get(), 0, 0, 8000000, 6000000);  // origin (0, 0): row 0 is screen y = height
    Vertex o[1] = {{0, 0}};
    AG(h.get(), o, 1);
    EXPECT_EQ(o[0].x, 0);
    EXPECT_EQ(o[0].y, 600);
}

TEST(Pan, AxisOneMovesXAnyOtherMovesY) {
    HandlePtr h = Make(800, 600);
    AW(h.get(), 0, 0, 8000000, 6000000);
    const Canvas &r = *reinterpret_cast<const Canvas *>(h.get());
    BG(h.get(), 1, 5);
    EXPECT_EQ(r.originX, 5);
    EXPECT_EQ(r.originY, 0);
    BG(h.get(), 0, 5);
    BG(h.get(), 2, 5);
    BG(h.get(), -1, -3);
    // Axes 0, 2 and -1 all reach y: 5 + 5 - 3 = 7.
    EXPECT_EQ(r.originX, 5);
    EXPECT_EQ(r.originY, 7);
    BG(h.get(), 1, INT32_MAX);
    EXPECT_EQ(r.originX, static_cast<int32_t>(5u + 0x7FFFFFFFu));  // wraps
    EXPECT_EQ(r.penScale, 10000);
}

TEST(FitWindow, OtherRasterSizeKeepsTheCanvasSize) {
    HandlePtr h = Make(800, 600);
    // The fit divides by the size passed in, so 8000000 / 1600 gives 5000, half the scale that the
    // canvas's own 800 columns would need.
    AX(h.get(), 1600, 1200, 0, 0, 8000000, 6000000);
    const Canvas &r = *reinterpret_cast<const Canvas *>(h.get());
    EXPECT_EQ(r.penScale, 5000);
    EXPECT_EQ(r.width, 800);
    EXPECT_EQ(r.height, 600);
    Vertex o[1] = {{0, 0}};
    AG(h.get(), o, 1);
    EXPECT_EQ(o[0].y, 600);  // still flips against the canvas's own height
}

TEST(FitWindow, EmptiesTheZoomHistory) {
    HandlePtr h = Make(800, 600);
    Canvas &r = *reinterpret_cast<Canvas *>(h.get());
    // The depth is written straight into the record, as the test needs no real zoom steps to see
    // both fits reset it.
    r.zoomDepth = 3;
    AW(h.get(), 0, 0, 8000000, 6000000);
    EXPECT_EQ(r.zoomDepth, 0);
    r.zoomDepth = 2;
    AX(h.get(), 400, 300, 0, 0, 8000000, 6000000);
    EXPECT_EQ(r.zoomDepth, 0);
}

TEST(FitWindow, NonPositiveRasterSizeChangesNothing) {
    HandlePtr h = Make(800, 600);
    AW(h.get(), -2800000, -2800000, 5600000, 5600000);
    // Copied by value, since the canvas is changed in place and a reference would compare it with
    // itself.
    const Canvas before = *reinterpret_cast<const Canvas *>(h.get());
    const int32_t sizes[][2] = {{0, 600}, {800, 0}, {-1, 600}, {800, INT32_MIN}};
    for (const auto &s : sizes) {
        AX(h.get(), s[0], s[1], 0, 0, 100, 100);
        AY(h.get(), s[0], s[1], 0, 0, 100, 100);
        const Canvas &r = *reinterpret_cast<const Canvas *>(h.get());
        EXPECT_EQ(r.penScale, before.penScale);
        EXPECT_EQ(r.originX, before.originX);
        EXPECT_EQ(r.originY, before.originY);
        EXPECT_EQ(r.width, 800);
        EXPECT_EQ(r.height, 600);
        // AY has to check the size before it frees anything, or a refused call would cost the host
        // its image.
        EXPECT_NE(r.dib.block, nullptr) << "rasters released by a refused AY";
    }
}

TEST(MapVertices, ExtremeValuesWrapWithoutFault) {
    HandlePtr h = Make(800, 600);
    AW(h.get(), 0, 0, 2400, 1800);  // scale 3, origin (0, 0)
    BG(h.get(), 1, INT32_MAX);
    BG(h.get(), 0, INT32_MIN);
    Vertex v[3] = {{INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}, {0, 0}};
    AG(h.get(), v, 2);
    // INT32_MAX / 3 is 715827882, and adding the panned origin INT32_MAX wraps to -1431655767.
    EXPECT_EQ(v[0].x, static_cast<int32_t>(0x7FFFFFFFu / 3u + 0x7FFFFFFFu));
    Vertex w[2] = {{INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MIN}};
    AF(h.get(), w, 2);  // products wrap
    // The wrapped products go on to the line drawing, which has to clip them instead of writing
    // outside the raster.
    AU(h.get(), w, 2);
    SUCCEED();
}

}  // namespace
}  // namespace peldrin::test
