#include "raster/polygon.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>
#include <thread>
#include <vector>

#include "canvas/arith.h"
#include "raster/polygon_edge.h"
#include "raster/polygon_slots.h"
#include "raster/thin_line.h"
#include "test_support.h"
#include "wide_int.h"

namespace peldrin::test {
namespace {

// Must differ from vertex 0 of any shape whose slot is checked, since a closing fill puts vertex 0
// there and the two outcomes could otherwise not be told apart.
constexpr Vertex kUnwritten{12345, -54321};

// Span values no fill leaves behind, so a fill that read a row it had not
// cleared would go wrong.
SpanRow NoFillLeaves(const Canvas &canvas) { return {0x2222, canvas.width + 1}; }

// The vertices with one spare slot behind them, marked so that a write to
// it shows.
std::vector<Vertex> WithSpareSlot(const std::vector<Vertex> &vertices) {
    // Works on a copy, so the fill's write to the slot does not reach the shared case tables. The
    // count handed to the fill must be the size of the original list, one less than the size of
    // the result.
    std::vector<Vertex> out = vertices;
    out.push_back(kUnwritten);
    return out;
}

bool SameVertex(Vertex a, Vertex b) { return a.x == b.x && a.y == b.y; }

// One worked example: the path is the value FillPolygon must return, and the expected set is the
// full result, so an extra pixel fails just as a lost one does.
struct PolygonCase {
    const char *name;
    int width, height;
    std::vector<Vertex> vertices;
    PolygonPath path;
    PixelSet expected;
};

PixelSet BowTie() {
    // Rows 3..11: columns 2 .. min(y, 13 - y) and max(14 - y, y + 1) .. 12.
    PixelSet out;
    // Row 8 shows where the bounds come from: the diagonals cross at columns 8 and 6, giving runs
    // 2..8 and 6..12. The shared columns 6..8 toggle twice and vanish, leaving 2..5 and 9..12. Row
    // 12 toggles 2..12 twice and ends empty, and row 2 is the lower end of its edges, which gets
    // no crossing.
    for (int y = 3; y <= 11; ++y) {
        for (int x = 2; x <= std::min(y, 13 - y); ++x) out.insert({x, y});
        for (int x = std::max(14 - y, y + 1); x <= 12; ++x) out.insert({x, y});
    }
    return out;
}

// Rows 3..17 reach the last column, 19, because the slanted edges are already near column 5004 one
// row away from their ends at column 5. In row 18 both edges meet at column 5, so one pixel is
// left.
PixelSet FarCrossing() { return Boxes({{5, 3, 19, 17}, {5, 18, 5, 18}}); }

// Runs take {row, first column, last column} and Boxes take {x1, y1, x2, y2}. Truncation shows in
// the triangle with bottom vertex (5, 2): in row 3 its sides lie at 5 - 5/8 = 4.375 and 5.625,
// giving columns 4..5. Other tests use entry 0 as the expected square, so it must stay first.
const PolygonCase kCases[] = {
    {"square: edge pass fills rows 3..10, the bottom edge's thin line row 2", 20, 14,
     {{2, 2}, {10, 2}, {10, 10}, {2, 10}}, PolygonPath::kNormal,
     Runs({{2, 2, 10}, {3, 2, 10}, {4, 2, 10}, {5, 2, 10}, {6, 2, 10}, {7, 2, 10}, {8, 2, 10},
           {9, 2, 10}, {10, 2, 10}})},
    {"square whose bottom is the closing edge", 20, 14, {{10, 2}, {10, 10}, {2, 10}, {2, 2}},
     PolygonPath::kNormal,
     Runs({{2, 2, 10}, {3, 2, 10}, {4, 2, 10}, {5, 2, 10}, {6, 2, 10}, {7, 2, 10}, {8, 2, 10},
           {9, 2, 10}, {10, 2, 10}})},
    {"bottom vertex stays unset; crossings truncate", 14, 14, {{5, 2}, {10, 10}, {0, 10}},
     PolygonPath::kNormal,
     Runs({{3, 4, 5}, {4, 3, 6}, {5, 3, 6}, {6, 2, 7}, {7, 1, 8}, {8, 1, 8}, {9, 0, 9},
           {10, 0, 10}})},
    {"apex pairs with itself: a single pixel", 14, 14, {{5, 10}, {10, 2}, {0, 2}},
     PolygonPath::kNormal,
     Runs({{2, 0, 10}, {3, 0, 9}, {4, 1, 8}, {5, 1, 8}, {6, 2, 7}, {7, 3, 6}, {8, 3, 6},
           {9, 4, 5}, {10, 5, 5}})},
    {"bow-tie: complex mode, column 7 of rows 6 and 7 cancels", 15, 15,
     {{2, 2}, {12, 12}, {12, 2}, {2, 12}}, PolygonPath::kComplex, BowTie()},
    {"U shape: the notch's side columns cancel", 17, 14,
     {{2, 2}, {14, 2}, {14, 12}, {10, 12}, {10, 6}, {6, 6}, {6, 12}, {2, 12}},
     PolygonPath::kComplex,
     Runs({{2, 2, 14}, {3, 2, 14}, {4, 2, 14}, {5, 2, 14}, {6, 2, 14}, {7, 2, 5}, {7, 11, 14},
           {8, 2, 5}, {8, 11, 14}, {9, 2, 5}, {9, 11, 14}, {10, 2, 5}, {10, 11, 14},
           {11, 2, 5}, {11, 11, 14}, {12, 2, 6}, {12, 10, 14}})},
    {"below the canvas: general edges leave row 0 empty", 20, 17, {{-5, -5}, {15, -5}, {5, 15}},
     PolygonPath::kNormal,
     Runs({{1, 0, 12}, {2, 0, 11}, {3, 0, 11}, {4, 0, 10}, {5, 0, 10}, {6, 0, 9}, {7, 1, 9},
           {8, 1, 8}, {9, 2, 8}, {10, 2, 7}, {11, 3, 7}, {12, 3, 6}, {13, 4, 6}, {14, 4, 5},
           {15, 5, 5}})},
    {"left and right edges fill row 0", 20, 14, {{-5, -5}, {25, -5}, {25, 10}, {-5, 10}},
     PolygonPath::kNormal, Boxes({{0, 0, 19, 10}})},
    {"a right side at x = W is general: row 0 stays empty", 20, 14,
     {{-5, -5}, {20, -5}, {20, 10}, {-5, 10}}, PolygonPath::kNormal, Boxes({{0, 1, 19, 10}})},
    {"far crossings wait as W + 1", 20, 20, {{40000, 10}, {5, 2}, {5, 18}}, PolygonPath::kNormal,
     FarCrossing()},
    {"crossings at 2^30 cost no more and give the same", 20, 20, {{1 << 30, 10}, {5, 2}, {5, 18}},
     PolygonPath::kNormal, FarCrossing()},
    {"top row of the canvas", 12, 8, {{1, 3}, {10, 3}, {10, 7}, {1, 7}}, PolygonPath::kNormal,
     Runs({{3, 1, 10}, {4, 1, 10}, {5, 1, 10}, {6, 1, 10}, {7, 1, 10}})},
    {"above the canvas: the top row fills from the edges", 12, 8, {{1, 3}, {10, 3}, {10, 30}, {1, 30}},
     PolygonPath::kNormal,
     Runs({{3, 1, 10}, {4, 1, 10}, {5, 1, 10}, {6, 1, 10}, {7, 1, 10}})},
    {"two vertices: one segment, no closing edge", 20, 14, {{2, 2}, {6, 4}}, PolygonPath::kOpenPolyline,
     Pixels({{2, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 4}})},
    {"one vertex draws nothing", 20, 14, {{2, 2}}, PolygonPath::kOpenPolyline, {}},
    {"no vertex draws nothing", 20, 14, {}, PolygonPath::kOpenPolyline, {}},
    {"visible box two columns wide: the closed outline", 20, 14,
     {{-100, 2}, {1, 2}, {1, 10}, {-100, 10}}, PolygonPath::kThinOutline,
     Runs({{2, 0, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}, {8, 1, 1},
           {9, 1, 1}, {10, 0, 1}})},
    {"visible box two rows high: the closed outline", 20, 14, {{3, 12}, {9, 13}, {15, 20}},
     PolygonPath::kThinOutline, Runs({{12, 3, 8}, {13, 5, 5}, {13, 9, 9}})},
    {"wholly right of the canvas: rejected", 20, 14, {{30, 3}, {40, 10}, {35, 12}},
     PolygonPath::kOffCanvas, {}},
    {"minX = W is not rejected: an outline off the canvas", 20, 14, {{20, 3}, {40, 10}, {35, 12}},
     PolygonPath::kThinOutline, {}},
    {"wholly below", 20, 14, {{3, -3}, {10, -9}, {5, -1}}, PolygonPath::kOffCanvas, {}},
    {"wholly above (minY > H)", 20, 14, {{3, 15}, {10, 19}, {5, 22}}, PolygonPath::kOffCanvas, {}},
    {"wholly left", 20, 14, {{-3, 3}, {-10, 9}, {-5, 1}}, PolygonPath::kOffCanvas, {}},
};

TEST(FillPolygon, DrawsTheWorkedExamplesExactly) {
    for (const PolygonCase &c : kCases) {
        SCOPED_TRACE(c.name);
        CanvasPtr canvas = MakeCanvas(c.width, c.height);
        // Dirty span storage makes the test notice a fill that relies on what an earlier call left
        // in a row.
        ScribbleSpanRows(*canvas, NoFillLeaves(*canvas));
        // Remembered because a fill may work through both tables but has to leave the canvas
        // pointing at the same rows as before.
        const RowTable rows = canvas->rowTable, scratchRows = canvas->scratchRowTable;
        std::vector<Vertex> v = WithSpareSlot(c.vertices);
        const auto n = static_cast<int32_t>(c.vertices.size());
        EXPECT_EQ(FillPolygon(*canvas, v.data(), n), c.path);
        EXPECT_TRUE(SamePixels(*canvas, c.expected));
        EXPECT_TRUE(EveryLayerCanariesIntact(*canvas));
        // The open and off-canvas paths return before the polygon is closed, so the marker must
        // survive there. This also keeps the empty case from reading vertices[0], as its path is
        // kOpenPolyline.
        const bool slotWritten = c.path != PolygonPath::kOpenPolyline && c.path != PolygonPath::kOffCanvas;
        EXPECT_TRUE(SameVertex(v[n], slotWritten ? c.vertices[0] : kUnwritten));
        EXPECT_EQ(canvas->rowTable, rows);
        EXPECT_EQ(canvas->scratchRowTable, scratchRows);
        EXPECT_EQ(canvas->penWord, 0x01010101u);
    }
}

TEST(FillPolygon, ComplexModeTogglesOnlyTheScratchBoxAndPaintsWithThePen) {
    CanvasPtr canvas = MakeCanvas(15, 15);
    // A byte of 0x55 is neither 0 nor 1, so a scratch pixel the fill did not touch stays
    // distinguishable from one it cleared or toggled.
    std::memset(canvas->scratchBits, 0x55, LayerBytes(*canvas));
    canvas->penWord = ReplicatePenIndex(7);
    std::vector<Vertex> v = WithSpareSlot({{2, 2}, {12, 12}, {12, 2}, {2, 12}});
    ASSERT_EQ(FillPolygon(*canvas, v.data(), 4), PolygonPath::kComplex);
    EXPECT_EQ(canvas->penWord, ReplicatePenIndex(7));
    const PixelSet painted = BowTie();
    EXPECT_TRUE(SamePixels(*canvas, painted));
    for (int y = 0; y < 15; ++y) {
        for (int x = 0; x < 15; ++x) {
            // The box is that of the vertices, 2..12 both ways. It includes rows 2 and 12, where
            // nothing is painted but the scratch bytes must still end as 0.
            const bool inBox = x >= 2 && x <= 12 && y >= 2 && y <= 12;
            const bool set = painted.count({x, y}) != 0;
            const int want = inBox ? (set ? 1 : 0) : 0x55;
            ASSERT_EQ(canvas->scratchRowTable[y][x], want) << "scratch (" << x << ", " << y << ")";
            if (set) {
                ASSERT_EQ(canvas->rowTable[y][x], 7);
            }
        }
    }
}

TEST(FillPolygon, DrawsIntoTheLayerThatRowTableNames) {
    // As mask mode leaves the canvas: the fill follows rowTable, normal and complex alike.
    for (const std::vector<Vertex> &shape :
         {std::vector<Vertex>{{2, 2}, {10, 2}, {10, 10}, {2, 10}},
          std::vector<Vertex>{{2, 2}, {12, 12}, {12, 2}, {2, 12}}}) {
        CanvasPtr canvas = MakeCanvas(15, 15);
        CanvasPtr reference = MakeCanvas(15, 15);
        std::vector<Vertex> v = WithSpareSlot(shape), w = WithSpareSlot(shape);
        FillPolygon(*reference, w.data(), static_cast<int32_t>(shape.size()));
        // After the swap rowTable names the mask layer and parkedRowTable the image. The reference
        // canvas keeps the usual order, so its image shows which pixels the mask should now hold.
        std::swap(canvas->rowTable, canvas->parkedRowTable);
        FillPolygon(*canvas, v.data(), static_cast<int32_t>(shape.size()));
        EXPECT_EQ(SetPixels(*canvas, canvas->rowTable), SetPixels(*reference));
        EXPECT_TRUE(SetPixels(*canvas, canvas->parkedRowTable).empty()) << "the image is untouched";
    }
}

TEST(FillPolygon, TheModeIsDecidedByEachCall) {
    CanvasPtr canvas = MakeCanvas(15, 15);
    std::vector<Vertex> bowTie = WithSpareSlot({{2, 2}, {12, 12}, {12, 2}, {2, 12}});
    std::vector<Vertex> square = WithSpareSlot({{2, 2}, {10, 2}, {10, 10}, {2, 10}});
    // The complex shape goes first, so a mode carried over from one call to the next would show in
    // the path returned for the square.
    EXPECT_EQ(FillPolygon(*canvas, bowTie.data(), 4), PolygonPath::kComplex);
    ClearCanvas(*canvas);
    std::memset(canvas->scratchBits, 1, LayerBytes(*canvas));  // a normal fill never reads it
    EXPECT_EQ(FillPolygon(*canvas, square.data(), 4), PolygonPath::kNormal);
    EXPECT_TRUE(SamePixels(*canvas, kCases[0].expected));
}

// A plain transcription of the fill: per-row vectors instead of the span
// storage, every run pixel by pixel, the counting pass counted in full.
PolygonPath ReferenceFill(Canvas &canvas, std::vector<Vertex> v, int n) {
    const int64_t w = canvas.width, h = canvas.height;
    const uint8_t pen = PenIndex(canvas);
    if (n < 3) {
        for (int i = 0; i + 1 < n; ++i) DrawThinSegment(canvas, v[i], v[i + 1]);
        return PolygonPath::kOpenPolyline;
    }
    int64_t minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
    for (int i = 1; i < n; ++i) {
        minX = std::min<int64_t>(minX, v[i].x);
        maxX = std::max<int64_t>(maxX, v[i].x);
        minY = std::min<int64_t>(minY, v[i].y);
        maxY = std::max<int64_t>(maxY, v[i].y);
    }
    minX = std::max<int64_t>(minX, 0), maxX = std::min(maxX, w - 1);
    minY = std::max<int64_t>(minY, 0), maxY = std::min(maxY, h - 1);
    if (maxX < 0 || minX > w || maxY < 0 || minY > h) return PolygonPath::kOffCanvas;
    v[n] = v[0];
    if (maxX - minX < 2 || maxY - minY < 2) {
        for (int i = 0; i < n; ++i) DrawThinSegment(canvas, v[i], v[i + 1]);
        return PolygonPath::kThinOutline;
    }
    std::vector<int> count(static_cast<size_t>(h), 0);
    bool complex = false;
    auto countEdge = [&](Vertex p, Vertex q) {
        int64_t lo = q.y < p.y ? int64_t{q.y} + 1 : p.y, hi = q.y < p.y ? p.y : int64_t{q.y} - 1;
        for (int64_t y = std::max<int64_t>(lo, 1); y <= std::min(hi, h - 1); ++y)
            if (++count[static_cast<size_t>(y)] == 3) complex = true;
    };
    countEdge(v[n - 1], v[0]);
    for (int i = 1; i < n && !complex; ++i) countEdge(v[i - 1], v[i]);

    std::vector<uint8_t> scratch(static_cast<size_t>(w * h), 0);
    std::vector<int64_t> pending(static_cast<size_t>(h), 0);
    auto scan = [&](Vertex a, Vertex b) {
        const Vertex lower = a.y < b.y ? a : b, upper = a.y < b.y ? b : a;
        const bool left = a.x < 0 && b.x < 0, right = !left && a.x > w && b.x > w;
        int64_t first = left || right ? std::max<int64_t>(int64_t{lower.y} + 1, 0)
                                      : (lower.y >= 0 ? int64_t{lower.y} + 1 : 1);
        for (int64_t y = first; y <= std::min<int64_t>(upper.y, h - 1); ++y) {
            int64_t waiting, column;
            if (left) {
                waiting = -1, column = 0;
            } else if (right) {
                waiting = w + 1, column = w - 1;
            } else {
                const double k = static_cast<double>(y - lower.y);
                const double dx = static_cast<double>(int64_t{upper.x} - lower.x);
                const double dy = static_cast<double>(int64_t{upper.y} - lower.y);
                const auto x = static_cast<int64_t>(std::trunc(k * dx / dy + lower.x));
                waiting = x < 0 ? -1 : std::min(x, w) + 1;
                column = std::clamp<int64_t>(x, 0, w - 1);
            }
            int64_t &slot = pending[static_cast<size_t>(y)];
            if (slot == 0) {
                slot = waiting;
                continue;
            }
            const int64_t p = std::clamp<int64_t>(slot - 1, 0, w - 1);
            for (int64_t x = std::min(p, column); x <= std::max(p, column); ++x) {
                if (complex) {
                    uint8_t &s = scratch[static_cast<size_t>(y * w + x)];
                    s = s == 1 ? 0 : 1;
                } else {
                    canvas.rowTable[y][x] = pen;
                }
            }
            slot = 0;
        }
    };
    scan(v[0], v[n - 1]);
    for (int i = 1; i < n; ++i) scan(v[i - 1], v[i]);
    if (complex) {
        for (int64_t y = minY; y <= maxY; ++y)
            for (int64_t x = minX; x <= maxX; ++x)
                if (scratch[static_cast<size_t>(y * w + x)]) canvas.rowTable[y][x] = pen;
    }
    for (int i = 1; i <= n; ++i)
        if (v[i].y == v[i - 1].y) DrawThinSegment(canvas, v[i - 1], v[i]);
    return complex ? PolygonPath::kComplex : PolygonPath::kNormal;
}

TEST(FillPolygon, MatchesAPlainTranscriptionOnRandomPolygons) {
    // The fixed seed repeats the same shapes on each run, so the case number in a failure message
    // is enough to find the shape again.
    std::mt19937 rng(90210);
    std::uniform_int_distribution<int> count(0, 9), nearX(-8, 31), nearY(-8, 27),
        far(-100000, 100000), pick(0, 9);
    for (int i = 0; i < 4000; ++i) {
        std::vector<Vertex> shape(count(rng));
        for (Vertex &p : shape) {
            p = {nearX(rng), nearY(rng)};
            // The near ranges reach 8 pixels beyond the 23 x 19 canvas. About one coordinate in
            // ten is then moved far away, independently for x and y, so edges may leave the canvas
            // steeply or almost flat.
            if (pick(rng) == 0) p.x = far(rng);
            if (pick(rng) == 0) p.y = far(rng);
        }
        const auto n = static_cast<int32_t>(shape.size());
        CanvasPtr canvas = MakeCanvas(23, 19), reference = MakeCanvas(23, 19);
        // The reference needs no dirty rows, as it keeps its waiting crossings in a vector of its
        // own.
        ScribbleSpanRows(*canvas, NoFillLeaves(*canvas));
        std::vector<Vertex> v = WithSpareSlot(shape);
        const PolygonPath path = FillPolygon(*canvas, v.data(), n);
        ASSERT_EQ(path, ReferenceFill(*reference, WithSpareSlot(shape), n)) << "case " << i;
        ASSERT_EQ(SetPixels(*canvas), SetPixels(*reference))
            << "case " << i << "\n" << Picture(23, 19, SetPixels(*reference), nullptr);
        ASSERT_TRUE(CanariesIntact(*canvas));
    }
}

// The fill against its plain twin, byte for byte over the image, the
// scratch layer and the waiting crossings, and its pixels against the
// transcription. The path both took.
PolygonPath ExpectTheBytesOfThePlainFill(const std::vector<Vertex> &shape, int32_t width, int32_t height) {
    const auto n = static_cast<int32_t>(shape.size());
    CanvasPtr fast = MakeCanvas(width, height), plain = MakeCanvas(width, height);
    for (Canvas *c : {fast.get(), plain.get()}) {
        c->penWord = ReplicatePenIndex(7);
        std::memset(c->scratchBits, 0x55, LayerBytes(*c));
        ScribbleSpanRows(*c, NoFillLeaves(*c));
    }
    std::vector<Vertex> v = WithSpareSlot(shape), w = WithSpareSlot(shape);
    const PolygonPath path = FillPolygon(*fast, v.data(), n);
    EXPECT_EQ(path, FillPolygonPlain(*plain, w.data(), n));
    EXPECT_TRUE(SameVertex(v[n], w[n]));
    EXPECT_TRUE(SameImageBytes(*fast, *plain))
        << Picture(width, height, SetPixels(*plain), nullptr);
    EXPECT_EQ(std::memcmp(fast->scratchBits, plain->scratchBits, LayerBytes(*fast)), 0);
    for (int y = 0; y < height; ++y) EXPECT_EQ(PendingCrossing(*fast, y), PendingCrossing(*plain, y)) << "row " << y;
    // Far vertices included.
    CanvasPtr reference = MakeCanvas(width, height);
    reference->penWord = ReplicatePenIndex(7);
    ReferenceFill(*reference, WithSpareSlot(shape), n);
    EXPECT_EQ(SetPixels(*fast), SetPixels(*reference));
    return path;
}

// The fill against its plain twin, byte for byte over the image, the
// scratch layer and the waiting crossings: convex shapes (which skip the
// count and walk their sides), stars and other self-crossing ones (complex
// mode, with lists of run ends or, for many edges or narrow boxes, marks),
// and vertices near the canvas, at the bound of the integer stepping
// (+-2^24) and just beyond it.
TEST(FillPolygon, WritesTheBytesOfThePlainFill) {
    std::mt19937 rng(6060);
    std::uniform_int_distribution<int> count(3, 9), nearX(-20, 90), nearY(-20, 60), pick(0, 9), jitter(-2, 2);
    std::uniform_real_distribution<double> radius(2, 50), angle(0, 6.2832);
    const int32_t bound = 1 << 24;
    for (int i = 0; i < 3000; ++i) {
        // Now and then more edges than a row's list of run ends may hold.
        const int n = i % 50 == 0 ? 71 : count(rng);
        std::vector<Vertex> shape(n);
        if (i % 3 == 0) {
            // A regular polygon or star around a point of the canvas.
            const double cx = nearX(rng), cy = nearY(rng), r = radius(rng), a0 = angle(rng);
            // Step 1 visits the corners in order and gives a convex shape. The larger step skips
            // corners: with n = 5 it is 2 and visits 0, 2, 4, 1, 3, a five-pointed star.
            const int step = i % 2 == 0 ? 1 : (n - 1) / 2;
            for (int k = 0; k < n; ++k) {
                const double a = a0 + 6.283185307 * k * step / n;
                shape[k] = {static_cast<int32_t>(cx + r * std::cos(a)), static_cast<int32_t>(cy + r * std::sin(a))};
            }
        } else {
            for (Vertex &p : shape) {
                p = {nearX(rng), nearY(rng)};
                // The jitter of up to 2 places a coordinate just inside, on or just outside the
                // bound, with both signs about equally likely.
                if (pick(rng) == 0) p.x = (pick(rng) < 5 ? bound : -bound) + jitter(rng);
                if (pick(rng) == 0) p.y = (pick(rng) < 5 ? bound : -bound) + jitter(rng);
            }
        }
        SCOPED_TRACE(i);
        ExpectTheBytesOfThePlainFill(shape, 67, 45);
        if (HasFailure()) return;
    }
}

// Self-crossing polygons with an edge that reaches far off the canvas, whose
// crossing in doubles rounds one column past the nearer end, at the box's
// left column: a run then sticks out of the box, which the lists of run
// ends (boxes of 8 columns or more) and the marks (narrower boxes) must
// cut, toggling what lies outside as the plain fill does.
TEST(FillPolygon, RunsOfFarEdgesPastTheBoxWriteTheBytesOfThePlainFill) {
    const struct {
        int32_t width, height;
        std::vector<Vertex> shape;
    } cases[] = {
        {48, 11, {{12, 3}, {23, 12}, {268435436, -268435450}, {2, 4}}},
        {7, 16, {{21, 3}, {195225793, -169072852}, {3, 3}, {195225793, -195225759}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(ExpectTheBytesOfThePlainFill(c.shape, c.width, c.height), PolygonPath::kComplex);
    }
}

// Convex shapes whose sides walk short edges (fewer than 256 rows, ends on
// the canvas's columns) as fixed-point sums, and the others by the stepper:
// long sides of 254 to 257 rows, left ends on column -1, 0 or 1 and right
// ends on W - 2, W - 1 or W, so that one side, both or neither take the
// sums, with the runs starting at every column modulo 16, either side on
// the left; sides that cross, so that the rows of one stretch pair both
// ways round; a side whose sum
// would go wrong past the bound; and the widest canvas, whose sums come
// closest to 2^32.
TEST(FillPolygon, SidesWalkedAsSumsWriteTheBytesOfThePlainFill) {
    constexpr int32_t kW = 67, kH = 300;
    for (const int32_t dy : {1, 254, 255, 256, 257}) {
        for (const int32_t left : {-1, 0, 1}) {
            for (const int32_t right : {kW - 2, kW - 1, kW}) {
                for (int32_t a = 0; a < 16; ++a) {
                    SCOPED_TRACE(testing::Message() << "rows " << dy << ", columns " << left << " .. " << right
                                                    << ", offset " << a);
                    // Up the right from the bottom, down the left from the
                    // top, and the other way round.
                    std::vector<Vertex> shape{{left, 1}, {right, 1 + dy}, {right - 5 - a, 11 + dy}, {left + a, 11}};
                    ASSERT_EQ(ExpectTheBytesOfThePlainFill(shape, kW, kH), PolygonPath::kNormal);
                    std::reverse(shape.begin(), shape.end());
                    ASSERT_EQ(ExpectTheBytesOfThePlainFill(shape, kW, kH), PolygonPath::kNormal);
                    if (HasFailure()) return;
                }
            }
        }
    }
    // A side one column across 257 rows: a sum would put row 256 a column
    // too far right.
    for (const int32_t dy : {255, 256, 257}) {
        for (const int32_t dx : {1, -1}) {
            SCOPED_TRACE(testing::Message() << "rows " << dy << ", one column " << dx);
            const std::vector<Vertex> sliver{{20, 1}, {20 + dx, 1 + dy}, {2, 11 + dy}, {2, 11}};
            ExpectTheBytesOfThePlainFill(sliver, kW, kH);
        }
    }
    // Sides that cross half-way up an edge each: the rows before and after
    // the crossing pair the other way round.
    for (const int32_t shift : {0, 1, 7}) {
        const std::vector<Vertex> crossing{{10, 1}, {60, 100 + shift}, {30, 200}, {5, 150}, {50, 10 + shift}};
        SCOPED_TRACE(testing::Message() << "crossing sides, shift " << shift);
        ExpectTheBytesOfThePlainFill(crossing, kW, kH);
    }
    constexpr int32_t kWidest = 65532;
    const std::vector<Vertex> wide{{0, 0}, {kWidest - 1, 30}, {kWidest - 3, 39}, {kWidest - 200, 35}, {5, 2}};
    ExpectTheBytesOfThePlainFill(wide, kWidest, 40);
}

// Complex polygons of four and five vertices, whose crossings the fast fill
// keeps four to a row when every vertex lies at row 0 or above and within
// the stepped range: on both sides of that (a vertex below row 0 or beyond
// the range, or a sixth vertex), with edges wholly left or right of the
// canvas or above it, edges on both sides of 2^16 rows high, and boxes
// wider than the widest stores of a run.
TEST(FillPolygon, SmallComplexPolygonsWriteTheBytesOfThePlainFill) {
    std::mt19937 rng(4455);
    std::uniform_int_distribution<int> pick(0, 15), jitter(-2, 2);
    const int32_t bound = 1 << 24;
    int slotted = 0, other = 0;
    for (int i = 0; i < 3000; ++i) {
        // Parity picks both the canvas and the vertex count: even cases are 67 wide with four
        // vertices, odd ones 300 wide with five. Each seventh case has six vertices instead.
        const int32_t width = i % 2 == 0 ? 67 : 300, height = i % 2 == 0 ? 45 : 23;
        std::uniform_int_distribution<int> nearX(-40, width + 40), nearY(0, height + 8);
        std::vector<Vertex> shape(i % 7 == 0 ? 6 : 4 + i % 2);
        for (Vertex &p : shape) {
            p = {nearX(rng), nearY(rng)};
            // Four of the sixteen values change the vertex, so about a quarter of the vertices
            // leave the near range and most shapes mix near and special ones.
            switch (pick(rng)) {
                case 0: p.y = -1 - pick(rng) % 3; break;
                case 1: p.x = (pick(rng) < 8 ? bound : -bound) + jitter(rng); break;
                case 2: p.y = bound + jitter(rng); break;
                case 3: p.y = (1 << 16) + jitter(rng); break;  // as high as fixed-point steps go
                default: break;
            }
        }
        SCOPED_TRACE(i);
        if (ExpectTheBytesOfThePlainFill(shape, width, height) == PolygonPath::kComplex)
            ++(SlotsHoldCrossings(shape.data(), static_cast<int32_t>(shape.size())) ? slotted : other);
        if (HasFailure()) return;
    }
    // Guards the test itself: if the random shapes drifted to one side of the slot condition, the
    // byte comparisons would still pass while leaving the other route nearly untested.
    EXPECT_GT(slotted, 500);
    EXPECT_GT(other, 300);
}

// The slotted edges step their columns in fixed point up to 2^16 rows
// high, and only that far is it exact: an edge one column across 2^16 + 1
// rows would put row 2^16 a column too far right. Self-crossing polygons
// of four vertices on a tall canvas, their edges 2^16 rows high (at the
// bound), 2^16 + 1 (past it) and 2^17 - 1, whose crossings in fixed point
// would go wrong on a few rows each: the fill against its plain twin, byte
// for byte over the image and the scratch layer.
TEST(FillPolygon, SlottedEdgesAtTheBoundOfTheFixedPointSteps) {
    constexpr int32_t kW = 72, kH = (1 << 17) + 8, kBound = 1 << 16;
    const std::vector<Vertex> shapes[] = {
        {{1, 0}, {2, kBound}, {9, 0}, {8, kBound}},
        {{1, 0}, {2, kBound + 1}, {9, 0}, {8, kBound + 1}},
        {{1, 3}, {2, kBound + 4}, {40, 3}, {20, kBound + 4}},
        {{67, 0}, {1, (1 << 17) - 1}, {70, 0}, {3, (1 << 17) - 1}},
        {{2, 0}, {53, (1 << 17) - 1}, {60, 0}, {5, (1 << 17) - 1}},
    };
    CanvasPtr fast = MakeCanvas(kW, kH), plain = MakeCanvas(kW, kH);
    for (const std::vector<Vertex> &shape : shapes) {
        const auto n = static_cast<int32_t>(shape.size());
        SCOPED_TRACE(testing::Message() << "edges up to row " << shape[1].y);
        ASSERT_TRUE(SlotsHoldCrossings(shape.data(), n));
        for (Canvas *c : {fast.get(), plain.get()}) {
            c->penWord = ReplicatePenIndex(7);
            std::memset(c->dib.bits, 0, LayerBytes(*c));
            std::memset(c->scratchBits, 0x55, LayerBytes(*c));
        }
        std::vector<Vertex> v = WithSpareSlot(shape), w = WithSpareSlot(shape);
        ASSERT_EQ(FillPolygon(*fast, v.data(), n), PolygonPath::kComplex);
        ASSERT_EQ(FillPolygonPlain(*plain, w.data(), n), PolygonPath::kComplex);
        int differing = 0, firstRow = -1;
        for (int32_t y = 0; y < kH; ++y) {
            if (std::memcmp(fast->rowTable[y], plain->rowTable[y], static_cast<size_t>(kW)) == 0) continue;
            ++differing;
            if (firstRow < 0) firstRow = y;
        }
        EXPECT_EQ(differing, 0) << "rows differing, the first " << firstRow;
        EXPECT_TRUE(SameImageBytes(*fast, *plain));
        EXPECT_EQ(std::memcmp(fast->scratchBits, plain->scratchBits, LayerBytes(*fast)), 0);
    }
}

// ceil(dx * 2^32 / dy) by the tests' own long division, one bit a step,
// of |dx| * 2^32: rounded up for dx >= 0, and for dx < 0 the negated floor
// of the magnitude's quotient.
int64_t CeilingOfTheQuotient(int32_t dx, int32_t dy) {
    const WideQuotient q = DivideUnsigned(ProductOfUnsigned(Magnitude(dx), uint64_t{1} << 32),
                                          static_cast<uint64_t>(dy));
    if (dx < 0) return -static_cast<int64_t>(q.quotient);
    return static_cast<int64_t>(q.quotient + (q.remainder != 0 ? 1 : 0));
}

// The fixed-point step of the slotted edges, from 32-bit divisions on
// 32-bit x86 and 64-bit ones elsewhere (where FixedStep is its plain twin),
// against the quotient worked out here: whole and fractional quotients,
// remainders of 1 and dy - 1, both signs, at the ends of the ranges of dx
// (2^25) and dy (2^16).
TEST(SlotSteps, FixedStepIsTheCeilingOfTheQuotient) {
    EXPECT_EQ(CeilingOfTheQuotient(1, 3), 1431655766);  // 2^32 / 3 = 1431655765.33
    EXPECT_EQ(CeilingOfTheQuotient(-1, 3), -1431655765);
    EXPECT_EQ(CeilingOfTheQuotient(1 << 25, 1 << 16), int64_t{1} << 41);
    const int32_t heights[] = {1, 2, 3, 7, 255, 256, 40503, 65535, 65536};
    std::mt19937 rng(77);
    for (const int32_t dy : heights) {
        std::vector<int32_t> widths = {0, 1, dy - 1, dy, dy + 1, 2 * dy - 1, 2 * dy + 1, 1 << 25, (1 << 25) - 1,
                                       (1 << 25) / dy * dy, 12345};
        for (int i = 0; i < 20; ++i) widths.push_back(std::uniform_int_distribution<int32_t>(0, 1 << 25)(rng));
        for (const int32_t width : widths) {
            for (const int32_t dx : {width, -width}) {
                const int64_t exact = CeilingOfTheQuotient(dx, dy);
                ASSERT_EQ(FixedStep(dx, dy), exact) << "dx " << dx << " dy " << dy;
                ASSERT_EQ(FixedStepPlain(dx, dy), exact) << "dx " << dx << " dy " << dy;
            }
        }
    }
}

// The records of RecordSteps written out: on row i the row's word, shifted
// up by 16 bits, takes the whole part of at + i * step.
void RecordRowByRow(SpanRow *rows, int32_t count, uint64_t at, uint64_t step) {
    for (int32_t i = 0; i < count; ++i) {
        uint64_t word;
        std::memcpy(&word, &rows[i], sizeof word);
        word = word << 16 | (at + static_cast<uint64_t>(i) * step) >> 32;
        std::memcpy(&rows[i], &word, sizeof word);
    }
}

// The paired records and the plain loop against the records written out
// here, over rows that start at every 8-byte offset from a 16-byte
// boundary, counts odd and even, steps rising and falling, with carries
// out of the fraction; the rows around the edge's stay as they were. The
// clearing of the words goes by the same pairs.
TEST(SlotSteps, PairedRecordsWriteTheWordsOfThePlainLoop) {
    std::mt19937_64 rng(99);
    for (int offset = 0; offset < 4; ++offset) {
        for (int32_t count = 0; count <= 41; count += count < 9 ? 1 : 8) {
            for (const int64_t step : {int64_t{0}, int64_t{1} << 31, int64_t{3} << 32 | 12345,
                                       int64_t{1} << 32 | 0xFFFFFFFF, -(int64_t{5} << 32 | 999), -int64_t{1}}) {
                std::vector<SpanRow> fast(static_cast<size_t>(count) + 9);
                for (SpanRow &row : fast) row = {static_cast<int32_t>(rng()), static_cast<int32_t>(rng())};
                ASSERT_EQ(reinterpret_cast<uintptr_t>(fast.data()) % 8, 0u);
                // Rows counted from the first 16-byte boundary in the buffer.
                const size_t start = (reinterpret_cast<uintptr_t>(fast.data()) & 8 ? 1 : 0) + offset;
                std::vector<SpanRow> plain = fast, expected = fast;
                // The whole part stays within 1 .. 1000 + 5 * 41.
                const auto at = static_cast<uint64_t>(int64_t{step < 0 ? 1000 : 1} << 32 | (rng() & 0xFFFFFFFFu));
                RecordSteps(fast.data() + start, count, at, static_cast<uint64_t>(step));
                RecordStepsPlain(plain.data() + start, count, at, static_cast<uint64_t>(step));
                RecordRowByRow(expected.data() + start, count, at, static_cast<uint64_t>(step));
                ASSERT_EQ(std::memcmp(fast.data(), expected.data(), fast.size() * sizeof(SpanRow)), 0)
                    << "offset " << offset << " count " << count << " step " << step;
                ASSERT_EQ(std::memcmp(plain.data(), expected.data(), plain.size() * sizeof(SpanRow)), 0)
                    << "plain, offset " << offset << " count " << count << " step " << step;
            }
            // And the clearing in the same pairs: those rows only.
            std::vector<SpanRow> cleared(static_cast<size_t>(count) + 9, SpanRow{7, 9}), expected = cleared;
            const size_t start = (reinterpret_cast<uintptr_t>(cleared.data()) & 8 ? 1 : 0) + offset;
            ClearSlotRows(cleared.data() + start, count);
            for (int32_t i = 0; i < count; ++i) expected[start + static_cast<size_t>(i)] = {0, 0};
            ASSERT_EQ(std::memcmp(cleared.data(), expected.data(), cleared.size() * sizeof(SpanRow)), 0)
                << "clearing, offset " << offset << " count " << count;
        }
    }
}

// Pixels of the fill lie in the visible box, and nothing is written
// outside the layer, however far the vertices lie.
TEST(FillPolygon, ExtremeCoordinatesStayInsideTheBox) {
    // Besides the 32-bit limits, the list holds the canvas borders: for 21 x 17 pixels, 20 is the
    // last column, 21 is one past it, and 17 is one past the last row.
    const int32_t extremes[] = {INT32_MIN, INT32_MIN + 1, -1000000000, -1, 0, 3, 17, 20,
                                21, 1000000000, INT32_MAX - 1, INT32_MAX};
    std::mt19937 rng(1234);
    std::uniform_int_distribution<size_t> pick(0, std::size(extremes) - 1);
    std::uniform_int_distribution<int> count(3, 7);
    for (int i = 0; i < 3000; ++i) {
        std::vector<Vertex> shape(count(rng));
        for (Vertex &p : shape) p = {extremes[pick(rng)], extremes[pick(rng)]};
        CanvasPtr canvas = MakeCanvas(21, 17);
        std::vector<Vertex> v = WithSpareSlot(shape);
        const PolygonPath path = FillPolygon(*canvas, v.data(), static_cast<int32_t>(shape.size()));
        ASSERT_TRUE(EveryLayerCanariesIntact(*canvas)) << "case " << i;
        // The box check applies to real fills; outlines and rejected shapes have had their layer
        // borders checked above.
        if (path != PolygonPath::kNormal && path != PolygonPath::kComplex) continue;
        int32_t minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
        for (const Vertex &p : shape) {
            // The raw vertices are compared but not subtracted, so 32 bits suffice even at the
            // limits.
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        for (const Pixel &p : SetPixels(*canvas)) {
            ASSERT_TRUE(p.first >= minX && p.first <= maxX && p.second >= minY && p.second <= maxY)
                << "case " << i << " pixel (" << p.first << ", " << p.second << ")";
        }
    }
}

// A vertex exactly at column W or row H lies one past the canvas. The
// visible box stops at W - 1 before the thin-box test, so a polygon over
// columns W - 2 .. W is a thin outline; and no fill, into the image or the
// mask, normal or complex, writes the padding of any layer, at every width
// of padding.
TEST(FillPolygon, AVertexAtColumnWOrRowHStaysOnTheCanvas) {
    constexpr int32_t kH = 14;
    // DIB rows are padded to a multiple of four bytes, so widths 17, 18, 19 and 20 have 3, 2, 1
    // and 0 bytes of padding at one byte a pixel.
    for (int32_t w = 17; w <= 20; ++w) {
        SCOPED_TRACE(w);
        CanvasPtr canvas = MakeCanvas(w, kH);
        CanvasPtr reference = MakeCanvas(w, kH);
        const std::vector<Vertex> sliver{{w - 2, 3}, {w, 10}, {w - 2, 12}};
        std::vector<Vertex> v = WithSpareSlot(sliver), r = WithSpareSlot(sliver);
        EXPECT_EQ(FillPolygon(*canvas, v.data(), 3), PolygonPath::kThinOutline);
        DrawThinOutline(*reference, r.data(), 3);
        EXPECT_TRUE(SamePixels(*canvas, SetPixels(*reference)));
        EXPECT_TRUE(EveryLayerCanariesIntact(*canvas));

        const std::vector<Vertex> shapes[] = {{{1, 1}, {w, 1}, {w, kH}, {1, kH}},
                                              {{0, 0}, {w, kH}, {w, 0}, {0, kH}}};
        for (const bool mask : {false, true}) {
            for (const std::vector<Vertex> &shape : shapes) {
                CanvasPtr c = MakeCanvas(w, kH);
                if (mask) std::swap(c->rowTable, c->parkedRowTable);
                std::vector<Vertex> s = WithSpareSlot(shape);
                FillPolygon(*c, s.data(), static_cast<int32_t>(shape.size()));
                EXPECT_TRUE(EveryLayerCanariesIntact(*c)) << (mask ? "into the mask" : "into the image");
                // Guards against passing by drawing too little. With w = 17 the crossed shape has
                // runs 0..14 and 2..16 in row 12, so column 16 is toggled once and must be set.
                EXPECT_EQ(SetPixels(*c, c->rowTable).count({w - 1, kH - 2}), 1u) << "the fill reaches column W - 1";
            }
        }
    }
}

TEST(FillPolygon, CanvasesOnDifferentThreadsShareNothing) {
    // Every thread fills its own canvas again and again, with shapes that
    // cross its rows differently; shared per-row state would mix them up.
    const std::vector<std::vector<Vertex>> shapes = {
        {{2, 2}, {40, 40}, {40, 2}, {2, 40}},
        {{1, 3}, {44, 5}, {30, 41}, {6, 20}, {38, 12}},
        {{-5, -5}, {50, 10}, {20, 45}},
        {{3, 40}, {3, 2}, {41, 2}, {41, 40}, {30, 40}, {30, 10}, {14, 10}, {14, 40}},
    };
    // Filled on this thread before any other starts; afterwards the threads just read it.
    std::vector<PixelSet> expected;
    for (const auto &shape : shapes) {
        CanvasPtr canvas = MakeCanvas(47, 43);
        std::vector<Vertex> v = WithSpareSlot(shape);
        FillPolygon(*canvas, v.data(), static_cast<int32_t>(shape.size()));
        expected.push_back(SetPixels(*canvas));
    }
    // Sized in advance, with one element per thread, so the threads need no lock. The checks wait
    // until all have joined.
    std::vector<int> mismatches(shapes.size(), 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < shapes.size(); ++t) {
        // The index is captured by value because the loop changes it while earlier threads are
        // still running.
        threads.emplace_back([&, t] {
            CanvasPtr canvas = MakeCanvas(47, 43);
            for (int round = 0; round < 150; ++round) {
                ClearCanvas(*canvas);
                std::vector<Vertex> v = WithSpareSlot(shapes[t]);
                FillPolygon(*canvas, v.data(), static_cast<int32_t>(shapes[t].size()));
                if (SetPixels(*canvas) != expected[t]) ++mismatches[t];
            }
        });
    }
    for (std::thread &thread : threads) thread.join();
    for (size_t t = 0; t < shapes.size(); ++t) EXPECT_EQ(mismatches[t], 0) << "shape " << t;
}

TEST(AOExport, MapsTheHostArrayThenFills) {
    PeldrinHandle handle = AB(20, 14);
    ASSERT_NE(handle, nullptr);
    AH(handle);
    AW(handle, 0, 0, 200, 140);  // 10 world units a pixel, origin 0
    // Some coordinates are not multiples of 10, so the mapping has to truncate: 29 becomes 2 and
    // 109 becomes 10. The fifth element is the slot for the closing vertex.
    Vertex v[5] = {{20, 29}, {109, 20}, {100, 100}, {20, 100}, kUnwritten};
    AO(handle, v, 4);
    // The last entry is (2, 2), not (20, 29), so the closing copy must be taken after the mapping.
    const Vertex mapped[5] = {{2, 2}, {10, 2}, {10, 10}, {2, 10}, {2, 2}};
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(SameVertex(v[i], mapped[i])) << "slot " << i;
    EXPECT_TRUE(SamePixels(*reinterpret_cast<Canvas *>(handle), kCases[0].expected));
    BA(handle);
}

TEST(AOExport, DoesNothingWithoutACanvasRastersOrVertices) {
    // Any mapping would change these values in place, so an unchanged vertex 0 shows that AO
    // returned before it, and an unchanged last slot that no closing vertex was written.
    Vertex v[4] = {{20, 20}, {100, 20}, {100, 100}, kUnwritten};
    AO(nullptr, v, 3);
    EXPECT_TRUE(SameVertex(v[0], {20, 20}));
    PeldrinHandle handle = AB(20, 14);
    AO(handle, nullptr, 3);
    AY(handle, 20, 14, 0, 0, 200, 140);
    AO(handle, v, 3);
    EXPECT_TRUE(SameVertex(v[0], {20, 20}));
    EXPECT_TRUE(SameVertex(v[3], kUnwritten));
    BA(handle);
}

}  // namespace
}  // namespace peldrin::test
