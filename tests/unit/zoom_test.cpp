#include "canvas/zoom.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "peldrin.h"
#include "test_support.h"

namespace peldrin::test {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// 800 x 600 after fitting (0, 0, 8000000, 6000000): scale 10000, origin 0,
// empty history; the middle pixel is (400, 300).
CanvasPtr FittedCanvas() {
    CanvasPtr canvas(CreateCanvas(800, 600));
    FitWindow(*canvas, 800, 600, 0, 0, 8000000, 6000000);
    return canvas;
}

struct View {
    int32_t scale, originX, originY, depth;
};

::testing::AssertionResult HasView(const Canvas &c, View v) {
    if (c.penScale == v.scale && c.divX == v.scale && c.divY == v.scale &&
        c.originX == v.originX && c.originY == v.originY && c.zoomDepth == v.depth)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "scale " << c.penScale << "/" << c.divX << "/" << c.divY << ", origin (" << c.originX
           << ", " << c.originY << "), depth " << c.zoomDepth << "; want scale " << v.scale
           << ", origin (" << v.originX << ", " << v.originY << "), depth " << v.depth;
}

bool SameEntry(const ZoomEntry &a, const ZoomEntry &b) {
    return a.direction == b.direction && a.scale == b.scale && a.originX == b.originX &&
           a.originY == b.originY;
}

TEST(Zoom, CentralPixelIsWithinOneOfTheMiddle) {
    struct Case {
        int32_t width, height, x, y;
        bool central;
    } cases[] = {
        {800, 600, 400, 300, true},  {800, 600, 399, 299, true},  {800, 600, 401, 301, true},
        {800, 600, 398, 300, false}, {800, 600, 402, 299, false}, {800, 600, 400, 298, false},
        {800, 600, 400, 302, false}, {801, 601, 401, 301, true},  {801, 601, 402, 300, false},
        {5, 5, 1, 3, true},          {5, 5, 0, 2, false},
        {800, 600, INT32_MIN, 300, false}, {800, 600, 400, INT32_MAX, false},
    };
    for (const Case &c : cases) {
        CanvasPtr canvas(CreateCanvas(c.width, c.height));
        EXPECT_EQ(IsCentralPixel(*canvas, c.x, c.y), c.central)
            << c.width << " x " << c.height << " at (" << c.x << ", " << c.y << ")";
    }
}

TEST(Zoom, CommonComputationCentresThePixelsWorldPoint) {
    // AV(1.0, 402, 299) is not central: it re-centres on the pixel and
    // restarts the history with one entry.
    CanvasPtr canvas = FittedCanvas();
    Zoom(*canvas, 1.0, 402, 299);
    EXPECT_TRUE(HasView(*canvas, {10000, -2, -1, 1}));
    EXPECT_TRUE(SameEntry(canvas->zoomHistory[0], {kZoomedOut, 10000, -2, -1}));
    // The world point that was under the pixel now lies on device (400, 300).
    int32_t x = 402 * 10000, y = 301 * 10000;
    MapPoint(*canvas, x, y);
    EXPECT_EQ(x, 400);
    EXPECT_EQ(y, 300);
}

TEST(Zoom, WorldPointProductsWrapIn32Bits) {
    // (x - originX) * scale leaves 32 bits; the product wraps before the
    // division, as the 32-bit arithmetic of the mapping does.
    struct Case {
        int32_t originX, wantOriginX;
    } cases[] = {{-99600, -485}, {20400, -12638}};
    for (const Case &c : cases) {
        CanvasPtr canvas = FittedCanvas();
        SetScale(*canvas, 130000);
        canvas->originX = c.originX;
        Zoom(*canvas, 1.0, 400, 300);
        EXPECT_TRUE(HasView(*canvas, {130000, c.wantOriginX, 0, 1})) << c.originX;
    }
}

TEST(Zoom, CentralZoomsPushAndTheOppositeDirectionUndoes) {
    CanvasPtr canvas = FittedCanvas();
    ZoomAboutCentre(*canvas, 0.5);  // n = 0: pushed
    EXPECT_TRUE(HasView(*canvas, {5000, -400, -300, 1}));
    EXPECT_TRUE(SameEntry(canvas->zoomHistory[0], {kZoomedOut, 5000, -400, -300}));
    ZoomAboutCentre(*canvas, 0.5);  // n = 1: no undo, pushed
    EXPECT_TRUE(HasView(*canvas, {2500, -1200, -900, 2}));
    EXPECT_TRUE(SameEntry(canvas->zoomHistory[1], {kZoomedOut, 2500, -1200, -900}));
    ZoomAboutCentre(*canvas, 2.0);  // newest went out, this goes in: undo
    EXPECT_TRUE(HasView(*canvas, {5000, -400, -300, 1}));
    ZoomAboutCentre(*canvas, 2.0);  // n = 1: undo needs two entries, so a new zoom
    EXPECT_TRUE(HasView(*canvas, {10000, 0, 0, 2}));
    EXPECT_TRUE(SameEntry(canvas->zoomHistory[1], {kZoomedIn, 10000, 0, 0}));
    ZoomAboutCentre(*canvas, 0.25);  // newest went in: undo, whatever the factor
    EXPECT_TRUE(HasView(*canvas, {5000, -400, -300, 1}));
}

TEST(Zoom, FactorOneNeverUndoes) {
    for (double first : {0.5, 2.0}) {
        CanvasPtr canvas = FittedCanvas();
        ZoomAboutCentre(*canvas, first);
        ZoomAboutCentre(*canvas, first);
        const int32_t scale = canvas->penScale;
        ZoomAboutCentre(*canvas, 1.0);
        EXPECT_EQ(canvas->zoomDepth, 3) << first;
        EXPECT_EQ(canvas->penScale, scale);
        EXPECT_EQ(canvas->zoomHistory[2].direction, kZoomedOut);
    }
}

TEST(Zoom, UndoRestoresTheRecordedOriginAndDropsAPan) {
    CanvasPtr canvas = FittedCanvas();
    ZoomAboutCentre(*canvas, 2.0);
    ZoomAboutCentre(*canvas, 2.0);
    Pan(*canvas, 1, 37);
    Pan(*canvas, 0, -5);
    ZoomAboutCentre(*canvas, 0.5);
    EXPECT_TRUE(HasView(*canvas, {20000, 200, 150, 1}));
}

TEST(Zoom, AWindowFitEmptiesTheHistory) {
    CanvasPtr canvas = FittedCanvas();
    ZoomAboutCentre(*canvas, 0.5);
    ZoomAboutCentre(*canvas, 0.5);
    FitWindow(*canvas, 800, 600, 0, 0, 8000000, 6000000);
    ZoomAboutCentre(*canvas, 2.0);
    EXPECT_TRUE(HasView(*canvas, {20000, 200, 150, 1}));
}

TEST(Zoom, ZoomElsewhereRestartsTheHistory) {
    CanvasPtr canvas = FittedCanvas();
    ZoomAboutCentre(*canvas, 0.5);
    ZoomAboutCentre(*canvas, 0.5);
    ZoomAboutCentre(*canvas, 0.5);
    Zoom(*canvas, 2.0, 0, 0);  // not central: no undo although the direction is opposite
    // World under screen (0, 0) at scale 1250, origin (-2800, -2100):
    // (2800 * 1250, (600 + 2100) * 1250), now centred at scale 2500.
    EXPECT_TRUE(HasView(*canvas, {2500, 400 - 1400, 300 - 1350, 1}));
    EXPECT_TRUE(SameEntry(canvas->zoomHistory[0], {kZoomedIn, 2500, -1000, -1050}));
    // One entry: the opposite central zoom cannot undo it.
    ZoomAboutCentre(*canvas, 0.5);
    EXPECT_EQ(canvas->zoomDepth, 2);
    EXPECT_EQ(canvas->penScale, 1250);
    // Entry 0 is as far back as undo goes.
    ZoomAboutCentre(*canvas, 2.0);
    EXPECT_TRUE(HasView(*canvas, {2500, -1000, -1050, 1}));
}

TEST(Zoom, RefusalTestsTheScaleBeforeTheZoom) {
    struct Case {
        int32_t scale;
        double factor;
        int32_t wantScale;  // the scale before means refused
        int32_t wantDepth;
    } cases[] = {
        {6, 0.5, 6, 0},           {6, 1.0, 6, 0},          {6, 0.0, 6, 0},
        {6, 2.0, 12, 1},          {5, 1.1, 6, 1},          {7, 0.5, 6, 1},
        {7, 1.0, 7, 1},           {110000, 2.0, 110000, 0}, {110000, 1.0001, 110000, 0},
        {110000, 1.0, 110000, 1}, {110000, 0.5, 55000, 1}, {109999, 2.0, 130000, 1},
        {130000, kInf, 130000, 0},
    };
    for (const Case &c : cases) {
        CanvasPtr canvas = FittedCanvas();
        SetScale(*canvas, c.scale);
        ZoomAboutCentre(*canvas, c.factor);
        EXPECT_EQ(canvas->penScale, c.wantScale) << c.scale << " by " << c.factor;
        EXPECT_EQ(canvas->zoomDepth, c.wantDepth) << c.scale << " by " << c.factor;
        if (c.wantDepth == 0) {
            EXPECT_EQ(canvas->originX, 0);
            EXPECT_EQ(canvas->originY, 0);
        }
    }
}

TEST(Zoom, AClampedZoomInIsFollowedByARefusedOne) {
    CanvasPtr canvas = FittedCanvas();
    SetScale(*canvas, 100000);
    ZoomAboutCentre(*canvas, 2.0);
    EXPECT_EQ(canvas->penScale, 130000);
    EXPECT_EQ(canvas->zoomDepth, 1);
    ZoomAboutCentre(*canvas, 2.0);
    EXPECT_EQ(canvas->zoomDepth, 1);
    // Zooming out is not refused: the rule looks at the direction too.
    ZoomAboutCentre(*canvas, 0.5);
    EXPECT_EQ(canvas->penScale, 65000);
    EXPECT_EQ(canvas->zoomDepth, 2);
}

TEST(Zoom, UndoIsTestedBeforeRefusal) {
    // At scale 6 with a zoom in on top of the history, zooming out undoes
    // instead of being refused.
    CanvasPtr canvas = FittedCanvas();
    FitWindow(*canvas, 800, 600, 0, 0, 100, 100);  // scale 3, origin (383, 283)
    ZoomAboutCentre(*canvas, 2.0);                 // 6, pushed
    Pan(*canvas, 1, 10);
    ZoomAboutCentre(*canvas, 1.01);  // trunc(6.06) = 6, pushed with direction 2
    ASSERT_EQ(canvas->zoomDepth, 2);
    const ZoomEntry first = canvas->zoomHistory[0];
    ZoomAboutCentre(*canvas, 0.5);
    EXPECT_TRUE(HasView(*canvas, {6, first.originX, first.originY, 1}));
    ZoomAboutCentre(*canvas, 0.5);  // one entry left: refused at 6
    EXPECT_TRUE(HasView(*canvas, {6, first.originX, first.originY, 1}));
}

TEST(Zoom, ZoomElsewhereIsNeverRefused) {
    for (auto c : {std::pair{130000, 2.0}, {6, 0.5}, {6, 1.0}}) {
        CanvasPtr canvas = FittedCanvas();
        SetScale(*canvas, c.first);
        Zoom(*canvas, c.second, 0, 0);
        EXPECT_EQ(canvas->penScale, c.first);
        EXPECT_EQ(canvas->zoomDepth, 1);
        EXPECT_EQ(canvas->originX, 400) << "world x 0 is centred";
    }
}

TEST(Zoom, OddFactorsSaturateToTheScaleLimits) {
    // From scale 10000 about the centre, nothing refused.
    struct Case {
        double factor;
        int32_t scale, direction;
    } cases[] = {
        {kInf, 130000, kZoomedIn},        {1e300, 130000, kZoomedIn},
        {3e5, 130000, kZoomedIn},         {13.0, 130000, kZoomedIn},
        {12.99995, 129999, kZoomedIn},    {1.00000001, 10000, kZoomedIn},
        {0.99999999, 9999, kZoomedOut},   {0.0, 6, kZoomedOut},
        {-0.0, 6, kZoomedOut},            {-2.0, 6, kZoomedOut},
        {-kInf, 6, kZoomedOut},           {-1e300, 6, kZoomedOut},
        {5e-324, 6, kZoomedOut},          {0.0006, 6, kZoomedOut},
    };
    for (const Case &c : cases) {
        CanvasPtr canvas = FittedCanvas();
        ZoomAboutCentre(*canvas, c.factor);
        EXPECT_EQ(canvas->penScale, c.scale) << c.factor;
        ASSERT_EQ(canvas->zoomDepth, 1) << c.factor;
        EXPECT_EQ(canvas->zoomHistory[0].direction, c.direction) << c.factor;
        EXPECT_EQ(canvas->zoomHistory[0].scale, c.scale) << c.factor;
    }
}

TEST(Zoom, NaNChangesNothingAtAll) {
    // Neither a push, nor an undo, nor a restart.
    CanvasPtr canvas = FittedCanvas();
    ZoomAboutCentre(*canvas, 0.5);
    ZoomAboutCentre(*canvas, 2.5);
    Canvas before;
    std::memcpy(&before, canvas.get(), sizeof(Canvas));
    for (double nan : {kNaN, -kNaN, std::numeric_limits<double>::signaling_NaN()}) {
        ZoomAboutCentre(*canvas, nan);
        Zoom(*canvas, nan, 0, 0);
        Zoom(*canvas, nan, 401, 299);
    }
    EXPECT_EQ(std::memcmp(&before, canvas.get(), sizeof(Canvas)), 0);
}

TEST(Zoom, AFullHistoryDropsItsOldestEntry) {
    // Each push records the panned origin, so the entries tell which are kept.
    CanvasPtr canvas = FittedCanvas();
    const DibDescriptor dib = canvas->dib;
    for (int i = 1; i <= kZoomHistorySize + 1; ++i) {
        Pan(*canvas, 1, 1);
        ZoomAboutCentre(*canvas, 1.0);
        ASSERT_EQ(canvas->zoomDepth, i <= kZoomHistorySize ? i : kZoomHistorySize);
    }
    EXPECT_EQ(canvas->zoomHistory[0].originX, 2);
    EXPECT_EQ(canvas->zoomHistory[kZoomHistorySize - 1].originX, kZoomHistorySize + 1);
    EXPECT_EQ(std::memcmp(&dib, &canvas->dib, sizeof(dib)), 0) << "nothing written past the history";
    // Undo steps back through all 39 older entries and stops at entry 0.
    for (int i = kZoomHistorySize - 1; i >= 1; --i) {
        ZoomAboutCentre(*canvas, 2.0);
        EXPECT_TRUE(HasView(*canvas, {10000, i + 1, 0, i}));
    }
    ZoomAboutCentre(*canvas, 2.0);
    EXPECT_TRUE(HasView(*canvas, {20000, 201, 150, 2}));
}

// The worked sequence on 800 x 600, seen only through the exports: AE(1)
// reads the scale, AD a world length in pixels, and AG the world origin on
// the screen (originX, 600 - originY).
TEST(ZoomExports, WorkedSequence) {
    struct Step {
        const char *call;
        double factor;
        int32_t x, y;
        int32_t scale, pixelsPerMillion, originX, originY, depth;
    } steps[] = {
        {"ZZ", 0.5, 0, 0, 5000, 200, -400, -300, 1},
        {"ZZ", 0.5, 0, 0, 2500, 400, -1200, -900, 2},
        {"ZZ", 2.0, 0, 0, 5000, 200, -400, -300, 1},    // undo
        {"ZZ", 2.0, 0, 0, 10000, 100, 0, 0, 2},         // one entry: a new zoom
        {"AV", 1.0, 402, 299, 10000, 100, -2, -1, 1},   // not central: restart
        {"AV", 2.0, 401, 301, 20000, 50, 199, 150, 2},  // central
        {"AV", 0.5, 399, 299, 10000, 100, -2, -1, 1},   // central: undo
    };
    PeldrinHandle h = AB(800, 600);
    ASSERT_NE(h, nullptr);
    AW(h, 0, 0, 8000000, 6000000);
    EXPECT_EQ(AE(h, 1), 10000);
    for (const Step &s : steps) {
        SCOPED_TRACE(::testing::Message() << s.call << "(" << s.factor << ", " << s.x << ", " << s.y << ")");
        if (s.call[0] == 'Z') {
            ZZ(h, s.factor, s.x, s.y);
        } else {
            AV(h, s.factor, s.x, s.y);
        }
        EXPECT_EQ(AE(h, 1), s.scale);
        EXPECT_EQ(AD(h, 1000000), s.pixelsPerMillion);
        Vertex origin[] = {{0, 0}};
        AG(h, origin, 1);
        EXPECT_EQ(origin[0].x, s.originX);
        EXPECT_EQ(origin[0].y, 600 - s.originY);
        EXPECT_EQ(reinterpret_cast<const Canvas *>(h)->zoomDepth, s.depth);
    }
    BA(h);
}

TEST(ZoomExports, ZZIgnoresItsTrailingArguments) {
    PeldrinHandle a = AB(800, 600), b = AB(800, 600);
    AW(a, 0, 0, 8000000, 6000000);
    AW(b, 0, 0, 8000000, 6000000);
    ZZ(a, 0.5, 0, 0);
    ZZ(b, 0.5, 12345, -999);
    Vertex pa[] = {{0, 0}}, pb[] = {{0, 0}};
    AG(a, pa, 1);
    AG(b, pb, 1);
    EXPECT_EQ(pa[0].x, pb[0].x);
    EXPECT_EQ(pa[0].y, pb[0].y);
    EXPECT_EQ(AE(a, 1), AE(b, 1));
    BA(a);
    BA(b);
}

TEST(ZoomExports, WorkAfterTheRastersAreReleased) {
    // The zoom uses the size that AY took: 2000 x 1000, centre (1000, 500).
    PeldrinHandle h = AB(800, 600);
    AY(h, 2000, 1000, 0, 0, 2000000, 1000000);
    ZZ(h, 2.0, 0, 0);
    EXPECT_EQ(AE(h, 1), 2000);
    Vertex origin[] = {{0, 0}};
    AG(h, origin, 1);
    EXPECT_EQ(origin[0].x, 500);
    EXPECT_EQ(origin[0].y, 1000 - 250);
    AV(h, 0.5, 1000, 500);  // central: undo needs two entries, so a new zoom
    EXPECT_EQ(AE(h, 1), 1000);
    BA(h);
}

TEST(ZoomExports, NullHandleDoesNothing) {
    AV(nullptr, 2.0, 0, 0);
    ZZ(nullptr, 2.0, 0, 0);
}

}  // namespace
}  // namespace peldrin::test
