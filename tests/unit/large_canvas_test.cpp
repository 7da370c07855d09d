// The polygon fill and the span operations on a canvas taller than 20480
// rows and wider than 32767 columns: beyond the reach of a 16-bit table of
// 20480 rows. The shapes are drawn near the top-right corner and compared
// with the same shapes on a small canvas whose right and top borders fall
// on the same place, so clipping is the same on both.
#include <cstring>
#include <vector>

#include "raster/polygon.h"
#include "stroke/rect_outline.h"
#include "stroke/rect_stroke.h"
#include "stroke/round_outline.h"
#include "stroke/round_stroke.h"
#include "stroke/span_edge.h"
#include "stroke/span_fill.h"
#include "test_support.h"

namespace peldrin::test {
namespace {

constexpr int kBigW = 32801;  // stride 32804: three canary bytes a row
constexpr int kBigH = 20500;
constexpr int kSmallW = 101;
constexpr int kSmallH = 80;
constexpr int kShiftX = kBigW - kSmallW;
constexpr int kShiftY = kBigH - kSmallH;

// Clears the image and puts the canaries back into its padding and slack.
void ClearLarge(Canvas &canvas) {
    ClearCanvas(canvas);
    PutCanaries(canvas);
}

// Like MakeCanvas, but clears only the image: the other layers are 670 MB
// each and the fill clears what it uses of the scratch layer.
CanvasPtr MakeLargeCanvas() {
    CanvasPtr canvas(CreateCanvas(kBigW, kBigH));
    if (!canvas) return canvas;
    SetScale(*canvas, 1);
    canvas->originX = 0;
    canvas->originY = 0;
    ClearLarge(*canvas);
    return canvas;
}

// The pixels of the big canvas's top-right window in small-canvas
// coordinates; fails if anything outside the window is set.
::testing::AssertionResult WindowEquals(const Canvas &big, const Canvas &small) {
    const std::vector<uint8_t> zeros(kBigW, 0);
    for (int y = 0; y < kBigH; ++y) {
        const uint8_t *row = big.rowTable[y];
        const bool windowRow = y >= kShiftY;
        const int outside = windowRow ? kShiftX : kBigW;
        if (std::memcmp(row, zeros.data(), static_cast<size_t>(outside)) != 0)
            return ::testing::AssertionFailure() << "pixel outside the window on row " << y;
        if (windowRow && std::memcmp(row + kShiftX, small.rowTable[y - kShiftY], kSmallW) != 0)
            return ::testing::AssertionFailure() << "window row " << y - kShiftY << " differs";
    }
    if (!CanariesIntact(big)) return ::testing::AssertionFailure() << "canaries overwritten";
    return ::testing::AssertionSuccess();
}

std::vector<Vertex> Shifted(const std::vector<Vertex> &shape, int dx, int dy) {
    std::vector<Vertex> out;
    for (const Vertex &p : shape) out.push_back({p.x + dx, p.y + dy});
    out.push_back({0, 0});  // the slot for the copy of vertex 0
    return out;
}

TEST(LargeCanvas, PolygonFillNearTheTopRightCorner) {
    CanvasPtr big = MakeLargeCanvas();
    ASSERT_TRUE(big);
    const std::vector<std::vector<Vertex>> shapes = {
        {{30, 40}, {90, 70}, {90, 40}, {30, 70}},                       // bow-tie: complex
        {{2, 2}, {98, 2}, {98, 60}, {60, 60}, {60, 20}, {30, 20}, {30, 60}, {2, 60}},  // U
        {{40000, 10}, {5, 2}, {5, 78}},           // crossings far right wait as W + 1
        {{50, 30}, {140, 50}, {120, 200}, {10, 120}},  // clipped at the right and the top
        {{10, 78}, {100, 79}, {60, 95}},          // a visible box two rows high
    };
    for (const auto &shape : shapes) {
        SCOPED_TRACE(::testing::Message() << "first vertex " << shape[0].x << ", " << shape[0].y);
        ClearLarge(*big);
        CanvasPtr small = MakeCanvas(kSmallW, kSmallH);
        std::vector<Vertex> vs = Shifted(shape, 0, 0), vb = Shifted(shape, kShiftX, kShiftY);
        const auto n = static_cast<int32_t>(shape.size());
        const PolygonPath path = FillPolygon(*small, vs.data(), n);
        EXPECT_EQ(FillPolygon(*big, vb.data(), n), path);
        EXPECT_FALSE(SetPixels(*small).empty());
        EXPECT_TRUE(WindowEquals(*big, *small));
    }
}

TEST(LargeCanvas, PolygonFillOverEveryRowAndColumn) {
    CanvasPtr big = MakeLargeCanvas();
    ASSERT_TRUE(big);
    // A U over every row, in the columns beyond 32767, in complex mode: rows
    // up to the notch are full, the notch's sides cancel, the top row comes
    // from thin lines.
    const int top = kBigH - 10, left = kBigW - 101, right = kBigW - 11, notch = 600;
    const int notchLeft = left + 30, notchRight = left + 60;
    std::vector<Vertex> v = {{left, 2},       {right, 2},         {right, top},
                             {notchRight, top}, {notchRight, notch}, {notchLeft, notch},
                             {notchLeft, top},  {left, top},         {0, 0}};
    ASSERT_EQ(FillPolygon(*big, v.data(), 8), PolygonPath::kComplex);
    std::vector<uint8_t> want(kBigW);
    for (int y = 0; y < kBigH; ++y) {
        std::fill(want.begin(), want.end(), 0);
        auto paint = [&](int x0, int x1) { std::fill(want.begin() + x0, want.begin() + x1 + 1, 1); };
        if (y >= 2 && y <= notch) {
            paint(left, right);
        } else if (y > notch && y < top) {
            paint(left, notchLeft - 1);
            paint(notchRight + 1, right);
        } else if (y == top) {
            paint(left, notchLeft);
            paint(notchRight, right);
        }
        ASSERT_EQ(std::memcmp(big->rowTable[y], want.data(), kBigW), 0) << "row " << y;
    }
    EXPECT_TRUE(CanariesIntact(*big));

    // Left and right edges deliver crossings on every row, row 0 included.
    ClearLarge(*big);
    std::vector<Vertex> all = {{-5, -5}, {40000, -5}, {40000, 30000}, {-5, 30000}, {0, 0}};
    ASSERT_EQ(FillPolygon(*big, all.data(), 4), PolygonPath::kNormal);
    std::fill(want.begin(), want.end(), 1);
    for (int y = 0; y < kBigH; ++y)
        ASSERT_EQ(std::memcmp(big->rowTable[y], want.data(), kBigW), 0) << "row " << y;
    EXPECT_TRUE(CanariesIntact(*big));
}

// A band recorded the way a wide stroke records one, then painted.
void DrawBand(Canvas &canvas, int64_t dx, int64_t dy, SpanPoint from, SpanPoint to) {
    const RowRange rows = ClearSpanRows(canvas, std::min(from.y, to.y) - 3 + dy,
                                        std::max(from.y, to.y) + 3 + dy);
    WalkSpanEdge(canvas, {from.x + dx, from.y + dy}, {to.x + dx, to.y + dy}, {7, -1});
    WidenSpan(canvas, from.y - 1 + dy, from.x - 2 + dx, from.x + 9 + dx);
    WidenSpan(canvas, to.y + 1 + dy, to.x - 2 + dx, to.x + 9 + dx);
    FillSpanRows(canvas, rows);
}

TEST(LargeCanvas, SpanOperationsNearTheTopRightCorner) {
    CanvasPtr big = MakeLargeCanvas();
    ASSERT_TRUE(big);
    const SpanPoint bands[][2] = {
        {{10, 10}, {80, 70}},     // inside
        {{60, 20}, {160, 40}},    // past the right border
        {{20, 50}, {70, 300}},    // past the top border
        {{95, 5}, {30, 79}},      // walked from the right
        {{99, 40}, {150, 41}},    // only the clamped border column left on some rows
    };
    for (const auto &band : bands) {
        SCOPED_TRACE(::testing::Message() << "band from " << band[0].x << ", " << band[0].y);
        ClearLarge(*big);
        CanvasPtr small = MakeCanvas(kSmallW, kSmallH);
        DrawBand(*small, 0, 0, band[0], band[1]);
        DrawBand(*big, kShiftX, kShiftY, band[0], band[1]);
        EXPECT_TRUE(WindowEquals(*big, *small));
    }
}

TEST(LargeCanvas, RectangularPenStrokesNearTheTopRightCorner) {
    CanvasPtr big = MakeLargeCanvas();
    ASSERT_TRUE(big);
    const struct {
        std::vector<Vertex> vertices;
        int w, h;
    } strokes[] = {
        {{{10, 10}, {80, 70}, {90, 20}}, 5, 3},
        {{{60, 20}, {160, 40}}, 7, 4},          // past the right border
        {{{20, 50}, {70, 300}}, 3, 9},          // past the top border
        {{{95, 5}, {30, 79}, {30, 20}}, 4, 4},  // walked from the right
        {{{40, 30}, {1000000000, 1000000040}}, 6, 6},
    };
    for (const auto &s : strokes) {
        for (const bool filled : {true, false}) {
            SCOPED_TRACE(::testing::Message() << (filled ? "filled" : "outlined") << ", from "
                                              << s.vertices[0].x << ", " << s.vertices[0].y);
            ClearLarge(*big);
            CanvasPtr small = MakeCanvas(kSmallW, kSmallH);
            std::vector<Vertex> vs = s.vertices, vb = s.vertices;
            for (Vertex &p : vb) p = {p.x + kShiftX, p.y + kShiftY};
            const auto n = static_cast<int32_t>(vs.size());
            if (filled) {
                FillRectPenPolyline(*small, vs.data(), n, s.w, s.h);
                FillRectPenPolyline(*big, vb.data(), n, s.w, s.h);
            } else {
                FrameRectPenPolyline(*small, vs.data(), n, s.w, s.h);
                FrameRectPenPolyline(*big, vb.data(), n, s.w, s.h);
            }
            EXPECT_FALSE(SetPixels(*small).empty());
            EXPECT_TRUE(WindowEquals(*big, *small));
        }
    }
}

TEST(LargeCanvas, RectangularPenStrokeOverEveryRow) {
    CanvasPtr big = MakeLargeCanvas();
    ASSERT_TRUE(big);
    // A vertical stroke beyond column 32767 from below the canvas to above
    // it: columns x - 2 .. x + 2 on every row.
    const int x = kBigW - 50;
    Vertex v[2] = {{x, -10}, {x, kBigH + 10}};
    FillRectPenPolyline(*big, v, 2, 3, 3);
    std::vector<uint8_t> want(kBigW, 0);
    std::fill(want.begin() + x - 2, want.begin() + x + 3, 1);
    for (int y = 0; y < kBigH; ++y)
        ASSERT_EQ(std::memcmp(big->rowTable[y], want.data(), kBigW), 0) << "row " << y;
    EXPECT_TRUE(CanariesIntact(*big));
}

TEST(LargeCanvas, RoundStrokesNearTheTopRightCorner) {
    CanvasPtr big = MakeLargeCanvas();
    ASSERT_TRUE(big);
    // Within the window's left and bottom borders, across its right and top.
    const std::vector<std::vector<Vertex>> paths = {
        {{20, 20}, {70, 60}, {40, 30}},   // inside: the fast variant
        {{30, 40}, {130, 50}},            // past the right border
        {{50, 20}, {60, 300}, {90, 75}},  // past the top border and back
        {{60, 70}, {200000, 78}},         // far past the right border
    };
    for (int32_t pw : {5, 12}) {
        for (const auto &path : paths) {
            for (bool outline : {false, true}) {
                SCOPED_TRACE(::testing::Message() << (outline ? "AP" : "AK") << " pw " << pw
                                                  << " from " << path[0].x << ", " << path[0].y);
                ClearLarge(*big);
                CanvasPtr small = MakeCanvas(kSmallW, kSmallH);
                std::vector<Vertex> vs = Shifted(path, 0, 0), vb = Shifted(path, kShiftX, kShiftY);
                const auto n = static_cast<int32_t>(path.size());
                if (outline) {
                    DrawRoundOutline(*small, vs.data(), n, pw);
                    DrawRoundOutline(*big, vb.data(), n, pw);
                } else {
                    DrawRoundPolyline(*small, vs.data(), n, pw);
                    DrawRoundPolyline(*big, vb.data(), n, pw);
                }
                EXPECT_FALSE(SetPixels(*small).empty());
                EXPECT_TRUE(WindowEquals(*big, *small));
            }
        }
    }
}

}  // namespace
}  // namespace peldrin::test
