#include "raster/circle.h"

#include <map>
#include <random>

#include "raster/disk.h"
#include "raster/midpoint_circle.h"
#include "test_support.h"
#include "wide_int.h"

namespace peldrin::test {
namespace {

// The plain walk: every step of the first octant, no jumps. Slow for huge
// radii, which is why the library jumps.
template <typename Visit>
void PlainWalk(int64_t r, Visit visit) {
    int64_t i = 0, j = r, d = 3 - 2 * r;
    while (j >= i) {
        visit(i, j, d >= 0);
        if (d < 0) {
            d += 4 * i + 6;
        } else {
            d += 4 * (i - j) + 10;
            --j;
        }
        ++i;
    }
}

// The outline and the disk by the plain walk, every point or run tested
// against a w x h canvas.
PixelSet WalkCircle(int64_t w, int64_t h, int64_t cx, int64_t cy, int64_t r) {
    PixelSet out;
    auto put = [&](int64_t x, int64_t y) {
        if (x >= 0 && x < w && y >= 0 && y < h) out.insert({int(x), int(y)});
    };
    PlainWalk(r, [&](int64_t i, int64_t j, bool) {
        put(cx - i, cy + j), put(cx + i, cy + j), put(cx - i, cy - j), put(cx + i, cy - j);
        put(cx - j, cy + i), put(cx + j, cy + i), put(cx - j, cy - i), put(cx + j, cy - i);
    });
    return out;
}

PixelSet WalkDisk(int64_t w, int64_t h, int64_t cx, int64_t cy, int64_t r) {
    PixelSet out;
    auto run = [&](int64_t y, int64_t left, int64_t right) {
        if (y < 0 || y >= h) return;
        for (int64_t x = std::max<int64_t>(left, 0); x <= std::min<int64_t>(right, w - 1); ++x)
            out.insert({int(x), int(y)});
    };
    PlainWalk(r, [&](int64_t i, int64_t j, bool shrinks) {
        run(cy + i, cx - j, cx + j), run(cy - i, cx - j, cx + j);
        if (shrinks) run(cy + j, cx - i, cx + i), run(cy - j, cx - i, cx + i);
    });
    return out;
}

// Zeroes the pixels and leaves the canaries in the padding.
void ClearPixels(const Canvas &canvas) {
    for (int y = 0; y < canvas.height; ++y) std::memset(canvas.rowTable[y], 0, canvas.width);
}

using Draw = void (*)(const Canvas &, int32_t, int32_t, int32_t);

struct Shape {
    const char *name;
    Draw draw, inside, clipped;
    PixelSet (*walk)(int64_t, int64_t, int64_t, int64_t, int64_t);
};
const Shape kShapes[] = {
    {"circle", DeviceCircle, DeviceCircleInside, DeviceCircleClipped, WalkCircle},
    {"disk", FillDeviceDisk, FillDeviceDiskInside, FillDeviceDiskClipped, WalkDisk},
};
// The fast paths' plain twins, in the order of kShapes.
const Draw kInsideWalks[] = {DeviceCircleInsidePlain, FillDeviceDiskInsidePlain};

std::string Where(const Shape &shape, int64_t cx, int64_t cy, int64_t r) {
    return std::string(shape.name) + " at (" + std::to_string(cx) + ", " + std::to_string(cy) +
           ") r " + std::to_string(r);
}

PixelSet Drawn(const Shape &shape, int w, int h, int32_t cx, int32_t cy, int32_t r) {
    CanvasPtr canvas = MakeCanvas(w, h);
    shape.draw(*canvas, cx, cy, r);
    EXPECT_TRUE(CanariesIntact(*canvas)) << Where(shape, cx, cy, r);
    return SetPixels(*canvas);
}

TEST(Circles, WorkedSizes) {
    struct Size {
        int32_t r;
        size_t outline, disk;
    } sizes[] = {{0, 1, 1}, {1, 4, 5}, {2, 12, 21}, {3, 16, 37}, {5, 28, 97}};
    for (const Size &s : sizes) {
        EXPECT_EQ(Drawn(kShapes[0], 40, 40, 20, 20, s.r).size(), s.outline) << "r " << s.r;
        EXPECT_EQ(Drawn(kShapes[1], 40, 40, 20, 20, s.r).size(), s.disk) << "r " << s.r;
    }
}

PixelSet FromPicture(std::initializer_list<const char *> rows, int x0, int yTop) {
    PixelSet out;
    int y = yTop;
    for (const char *row : rows) {
        for (int x = 0; row[x] != '\0'; ++x)
            if (row[x] == '#') out.insert({x0 + x, y});
        --y;
    }
    return out;
}

TEST(Circles, SmallRadiiToThePixel) {
    struct Case {
        const char *name;
        const Shape &shape;
        int32_t r;
        PixelSet expected;
    } cases[] = {
        {"outline r 1 leaves the centre", kShapes[0], 1,
         FromPicture({".#.", "#.#", ".#."}, 9, 11)},
        {"disk r 1 is a plus sign", kShapes[1], 1, FromPicture({".#.", "###", ".#."}, 9, 11)},
        {"outline r 3", kShapes[0], 3,
         FromPicture({"..###..", ".#...#.", "#.....#", "#.....#", "#.....#", ".#...#.", "..###.."},
                     7, 13)},
        {"disk r 3", kShapes[1], 3,
         FromPicture({"..###..", ".#####.", "#######", "#######", "#######", ".#####.", "..###.."},
                     7, 13)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CanvasPtr canvas = MakeCanvas(20, 20);
        c.shape.draw(*canvas, 10, 10, c.r);
        EXPECT_TRUE(SamePixels(*canvas, c.expected));
    }
}

TEST(Disk, RowsOfRadiusFive) {
    std::map<int, int> rowLengths;
    for (const Pixel &p : Drawn(kShapes[1], 40, 40, 20, 20, 5)) ++rowLengths[p.second];
    const int want[] = {5, 7, 9, 11, 11, 11, 11, 11, 9, 7, 5};  // from row 25 down to 15
    for (int k = 0; k < 11; ++k) EXPECT_EQ(rowLengths[25 - k], want[k]) << "row " << 25 - k;
}

// Every row of a disk runs from the leftmost to the rightmost pixel of the
// outline with the same centre and radius.
TEST(Disk, SpansTheOutlineRowByRow) {
    for (int32_t r = 0; r <= 200; ++r) {
        const int side = 2 * r + 1;
        CanvasPtr outline = MakeCanvas(side, side), disk = MakeCanvas(side, side);
        DeviceCircle(*outline, r, r, r);
        FillDeviceDisk(*disk, r, r, r);
        for (int y = 0; y < side; ++y) {
            int left = side, right = -1;
            for (int x = 0; x < side; ++x) {
                if (outline->rowTable[y][x] == 0) continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
            ASSERT_LE(left, right) << "r " << r << " row " << y << " has no outline pixel";
            for (int x = 0; x < side; ++x)
                ASSERT_EQ(disk->rowTable[y][x] != 0, x >= left && x <= right)
                    << "r " << r << " pixel " << x << ", " << y;
        }
        ASSERT_TRUE(CanariesIntact(*disk));
    }
}

TEST(Circles, PlacementOfTheBoundingBox) {
    constexpr int32_t kReach = 1 << 29;
    struct Case {
        int32_t cx, cy, r;
        CirclePlacement placement;
    } cases[] = {
        {0, 20, 3, CirclePlacement::kClipped},   {3, 20, 3, CirclePlacement::kInside},
        {103, 20, 3, CirclePlacement::kOff},     {96, 20, 3, CirclePlacement::kInside},
        {97, 20, 3, CirclePlacement::kClipped},  {-4, 20, 3, CirclePlacement::kOff},
        {-3, 20, 3, CirclePlacement::kClipped},  {50, 46, 3, CirclePlacement::kInside},
        {50, 47, 3, CirclePlacement::kClipped},  {50, 53, 3, CirclePlacement::kOff},
        {50, -4, 3, CirclePlacement::kOff},      {50, 2, 3, CirclePlacement::kClipped},
        {50, 25, 0, CirclePlacement::kInside},   {-1, 25, 0, CirclePlacement::kOff},
        {50, 25, 30, CirclePlacement::kClipped}, {50, 25, INT32_MAX, CirclePlacement::kClipped},
        {INT32_MIN, 25, INT32_MAX, CirclePlacement::kOff},
        // Either side of the reach of the 32-bit sums, 2^29.
        {-kReach, 25, kReach, CirclePlacement::kClipped},     {-kReach - 1, 25, kReach, CirclePlacement::kOff},
        {-kReach, 25, kReach - 1, CirclePlacement::kOff},     {kReach, 25, kReach - 99, CirclePlacement::kClipped},
        {kReach, 25, kReach - 100, CirclePlacement::kOff},    {kReach + 1, 25, kReach, CirclePlacement::kClipped},
        {25, -kReach, kReach + 1, CirclePlacement::kClipped}, {25, kReach + 51, kReach + 1, CirclePlacement::kOff},
        {25, kReach + 49, kReach, CirclePlacement::kClipped}, {25, -kReach, kReach - 1, CirclePlacement::kOff},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(PlaceCircle(100, 50, c.cx, c.cy, c.r), c.placement)
            << "(" << c.cx << ", " << c.cy << ") r " << c.r;
        EXPECT_EQ(PlaceBox<int64_t>(100, 50, c.cx, c.cy, c.r), c.placement)
            << "(" << c.cx << ", " << c.cy << ") r " << c.r << ", in 64 bits";
    }
}

// Centres and radii inside, on and past the reach of the 32-bit sums, 2^29,
// up to 2^30, where cx + r or cy + r would pass 2^31 in 32 bits: the
// placement is that of the 64-bit sums, and each shape draws what its
// clipped path draws, the few pixels where the curve grazes the canvas.
TEST(Circles, PlacementAndDrawingEitherSideOfTheReachOf32BitSums) {
    constexpr int32_t kReach = 1 << 29, kTwice = 1 << 30;
    const struct {
        int32_t cx, cy, r;
    } cases[] = {
        {kReach - 1, 25, kReach - 1}, {kReach, 25, kReach},   {kReach + 1, 25, kReach + 1},
        {kTwice, 25, kTwice},         {25, kTwice, kTwice},   {kTwice, 10, kTwice - 1},
        {-kTwice, 25, kTwice},        {25, -kTwice + 40, kTwice},
    };
    for (const auto &c : cases) {
        const CirclePlacement expected = PlaceBox<int64_t>(100, 50, c.cx, c.cy, c.r);
        EXPECT_EQ(expected, CirclePlacement::kClipped);
        EXPECT_EQ(PlaceCircle(100, 50, c.cx, c.cy, c.r), expected) << "(" << c.cx << ", " << c.cy << ") r " << c.r;
        for (const Shape &shape : kShapes) {
            CanvasPtr clipped = MakeCanvas(100, 50);
            shape.clipped(*clipped, c.cx, c.cy, c.r);
            const PixelSet drawn = Drawn(shape, 100, 50, c.cx, c.cy, c.r);
            EXPECT_FALSE(drawn.empty()) << Where(shape, c.cx, c.cy, c.r);
            EXPECT_EQ(drawn, SetPixels(*clipped)) << Where(shape, c.cx, c.cy, c.r);
        }
    }
}

TEST(Circles, NegativeRadiusDrawsNothing) {
    for (const Shape &shape : kShapes) {
        for (int32_t r : {-1, -5, INT32_MIN}) {
            EXPECT_TRUE(Drawn(shape, 40, 40, 20, 20, r).empty()) << Where(shape, 20, 20, r);
            CanvasPtr canvas = MakeCanvas(40, 40);
            shape.clipped(*canvas, 0, 0, r);
            EXPECT_TRUE(SetPixels(*canvas).empty()) << Where(shape, 0, 0, r);
        }
    }
}

TEST(Disk, ClippedWorkedExamples) {
    struct Case {
        int32_t cx, cy, r;
        PixelSet expected;
    } cases[] = {
        {0, 20, 1, Pixels({{0, 19}, {0, 20}, {1, 20}, {0, 21}})},
        {-5, 20, 5, Pixels({{0, 18}, {0, 19}, {0, 20}, {0, 21}, {0, 22}})},
        {30, 20, 0, Pixels({{30, 20}})},
        {-1, 20, 0, {}},
    };
    for (const Case &c : cases) {
        CanvasPtr canvas = MakeCanvas(100, 50);
        FillDeviceDisk(*canvas, c.cx, c.cy, c.r);
        EXPECT_TRUE(SamePixels(*canvas, c.expected)) << Where(kShapes[1], c.cx, c.cy, c.r);
    }
}

// The shape slides across every edge and corner of a small canvas, from
// wholly inside to wholly off. Both the dispatching routine and the clipped
// path must write exactly the pixels of the same shape drawn by the fast
// path on a canvas of its own that fall on the small canvas.
TEST(Circles, ClippedPathWritesTheFastPathsPixelsOnTheCanvas) {
    const int w = 23, h = 17;
    for (const Shape &shape : kShapes) {
        for (int32_t r : {0, 1, 2, 3, 5, 8, 13, 21}) {
            const int side = 2 * r + 3, c0 = r + 1;  // the whole shape, a pixel of margin
            CanvasPtr whole = MakeCanvas(side, side);
            ASSERT_EQ(PlaceCircle(side, side, c0, c0, r), CirclePlacement::kInside);
            shape.inside(*whole, c0, c0, r);
            const PixelSet full = SetPixels(*whole);
            CanvasPtr small = MakeCanvas(w, h);
            CanvasPtr forced = MakeCanvas(w, h);
            for (int cy = -r - 2; cy <= h + r + 1; ++cy) {
                for (int cx = -r - 2; cx <= w + r + 1; ++cx) {
                    ClearPixels(*small);
                    ClearPixels(*forced);
                    shape.draw(*small, cx, cy, r);
                    shape.clipped(*forced, cx, cy, r);
                    // Byte by byte first; sets and pictures only to report.
                    bool same = true;
                    for (int y = 0; y < h; ++y) {
                        for (int x = 0; x < w; ++x) {
                            const int wx = x - cx + c0, wy = y - cy + c0;
                            const bool in = wx >= 0 && wx < side && wy >= 0 && wy < side &&
                                            whole->rowTable[wy][wx] != 0;
                            same = same && (small->rowTable[y][x] != 0) == in &&
                                   (forced->rowTable[y][x] != 0) == in;
                        }
                    }
                    if (same) continue;
                    PixelSet window;
                    for (const Pixel &p : full) {
                        const int x = p.first - c0 + cx, y = p.second - c0 + cy;
                        if (x >= 0 && x < w && y >= 0 && y < h) window.insert({x, y});
                    }
                    ASSERT_TRUE(SamePixels(*small, window)) << Where(shape, cx, cy, r);
                    ASSERT_TRUE(SamePixels(*forced, window)) << Where(shape, cx, cy, r) << ", clipped";
                }
            }
            EXPECT_TRUE(CanariesIntact(*small));
            EXPECT_TRUE(CanariesIntact(*forced));
        }
    }
}

// Across an edge, radii up to kMaxRecordedRadius take a 32-bit walk of
// every step and larger ones the jumping walk. On both sides of that bound
// the dispatch writes the bytes of the clipped path, with the curve
// crossing each edge and passing each corner.
TEST(Circles, AcrossAnEdgeBothWalksWriteTheClippedPathsBytes) {
    const int w = 64, h = 48;
    for (const Shape &shape : kShapes) {
        for (const int32_t r : {kMaxRecordedRadius, kMaxRecordedRadius + 1}) {
            const int32_t beyond = r - 10, diagonal = r * 707 / 1000 - 3;
            const int32_t centres[][2] = {{-beyond, 20},          {w - 1 + beyond, 20}, {30, -beyond},
                                          {30, h - 1 + beyond},   {-diagonal, -diagonal},
                                          {w - 1 + diagonal, h - 1 + diagonal}};
            for (const auto &c : centres) {
                CanvasPtr drawn = MakeCanvas(w, h), clipped = MakeCanvas(w, h);
                ASSERT_EQ(PlaceCircle(w, h, c[0], c[1], r), CirclePlacement::kClipped);
                shape.draw(*drawn, c[0], c[1], r);
                shape.clipped(*clipped, c[0], c[1], r);
                EXPECT_TRUE(SameImageBytes(*drawn, *clipped)) << Where(shape, c[0], c[1], r);
                EXPECT_FALSE(SetPixels(*drawn).empty()) << Where(shape, c[0], c[1], r);
            }
        }
    }
}

// Radii whose plain walk is still affordable, with the canvas placed on
// the curve at many angles: on the flat top and sides, where the library
// jumps far, and around the diagonals, where the walk leaves the closed
// form and has to be stepped.
TEST(Circles, JumpingMatchesThePlainWalkOnLargeRadii) {
    const int w = 64, h = 48;
    const double kPi = 3.14159265358979323846;
    for (int64_t r : {int64_t{1} << 22, int64_t{1000003}}) {
        for (double degrees : {90.0, 89.0, 60.0, 45.5, 45.0, 44.5, 1.0, 0.0, 135.0, 200.0, 315.0}) {
            const double a = degrees * kPi / 180.0;
            const auto cx = static_cast<int32_t>(32 - std::llround(static_cast<double>(r) * std::cos(a)));
            const auto cy = static_cast<int32_t>(24 - std::llround(static_cast<double>(r) * std::sin(a)));
            for (const Shape &shape : kShapes) {
                const PixelSet expected = shape.walk(w, h, cx, cy, r);
                ASSERT_FALSE(expected.empty()) << Where(shape, cx, cy, r);
                CanvasPtr canvas = MakeCanvas(w, h);
                shape.draw(*canvas, cx, cy, static_cast<int32_t>(r));
                ASSERT_TRUE(SamePixels(*canvas, expected)) << Where(shape, cx, cy, r);
                ASSERT_TRUE(CanariesIntact(*canvas));
            }
        }
    }
}

// Random radii and centres around a small canvas, so that windows start and
// end everywhere along the walk, near the diagonals too.
TEST(Circles, JumpingMatchesThePlainWalkAnywhere) {
    std::mt19937 rng(424242);
    const int w = 29, h = 19;
    for (int n = 0; n < 1500; ++n) {
        const int32_t r = std::uniform_int_distribution<int32_t>(0, n < 1000 ? 300 : 20000)(rng);
        std::uniform_int_distribution<int32_t> offset(-r - 5, r + 5);
        const int32_t cx = 14 + offset(rng), cy = 9 + offset(rng);
        for (const Shape &shape : kShapes) {
            CanvasPtr canvas = MakeCanvas(w, h);
            shape.clipped(*canvas, cx, cy, r);
            ASSERT_TRUE(SamePixels(*canvas, shape.walk(w, h, cx, cy, r))) << Where(shape, cx, cy, r);
        }
    }
}

// |p - c|^2 - r^2, exactly.
Wide Excess(int64_t x, int64_t y, int64_t cx, int64_t cy, int64_t r) {
    const int64_t dx = x - cx, dy = y - cy;
    return Product(dx, dx) + Product(dy, dy) - Product(r, r);
}

// Radii up to the 32-bit limit: too large for the plain walk, so the
// pixels are held against the true circle. A midpoint circle stays within
// half a pixel of it along the walked axis.
TEST(Circles, HugeRadiiStayOnTheCircleAndOnTheLayer) {
    const int w = 50, h = 40;
    for (int64_t r : {int64_t{1} << 30, int64_t{INT32_MAX}}) {
        struct Centre {
            int64_t cx, cy;
        } centres[] = {
            {25, 20},                   // the canvas inside, far from the curve
            {25, 20 - r},               // the top of the curve
            {25 + r - 3, 20},           // the left of the curve, slightly in
            {25 - r * 7071 / 10000, 20 - r * 7071 / 10000},  // near the diagonal
            {INT32_MAX, INT32_MIN},
            {INT32_MIN, 20},
        };
        for (const Centre &c : centres) {
            if (c.cx < INT32_MIN || c.cx > INT32_MAX || c.cy < INT32_MIN || c.cy > INT32_MAX)
                continue;
            const auto cx = static_cast<int32_t>(c.cx), cy = static_cast<int32_t>(c.cy);
            CanvasPtr outline = MakeCanvas(w, h);
            DeviceCircle(*outline, cx, cy, static_cast<int32_t>(r));
            EXPECT_TRUE(CanariesIntact(*outline));
            for (const Pixel &p : SetPixels(*outline)) {
                ASSERT_LE(Abs(Excess(p.first, p.second, cx, cy, r)), WideOf(2 * r + 1))
                    << Where(kShapes[0], cx, cy, r) << " pixel " << p.first << ", " << p.second;
            }
            CanvasPtr disk = MakeCanvas(w, h);
            FillDeviceDisk(*disk, cx, cy, static_cast<int32_t>(r));
            EXPECT_TRUE(CanariesIntact(*disk));
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const Wide e = Excess(x, y, cx, cy, r);
                    const bool in = e < WideOf(-2 * r - 1);
                    const bool out = e > WideOf(2 * r + 1);
                    if (in || out) {
                        ASSERT_EQ(disk->rowTable[y][x] != 0, in)
                            << Where(kShapes[1], cx, cy, r) << " pixel " << x << ", " << y;
                    }
                }
            }
        }
    }
    // The curve crossing the canvas draws an unbroken arc: one pixel per
    // column along its flat top.
    CanvasPtr canvas = MakeCanvas(w, h);
    DeviceCircle(*canvas, 25, 20 - (1 << 30), 1 << 30);
    std::set<int> columns;
    for (const Pixel &p : SetPixels(*canvas)) columns.insert(p.first);
    EXPECT_EQ(columns.size(), static_cast<size_t>(w));
}

// The fast paths against their plain twins, byte for byte: every radius to
// 70 at every centre column modulo 16, and the radii either side of the
// largest one the circle writes row by row.
TEST(Circles, RowOrderWritesTheWalksBytes) {
    for (size_t s = 0; s < 2; ++s) {
        const Shape &shape = kShapes[s];
        for (int32_t r = 0; r <= 70; ++r) {
            const int side = 2 * r + 18;
            CanvasPtr fast = MakeCanvas(side, side), walk = MakeCanvas(side, side);
            fast->penWord = walk->penWord = ReplicatePenIndex(3);
            for (int32_t cx = r; cx < r + 16; ++cx) {
                shape.inside(*fast, cx, r + 1, r);
                kInsideWalks[s](*walk, cx, r + 1, r);
                ASSERT_TRUE(SameImageBytes(*fast, *walk)) << Where(shape, cx, r + 1, r);
            }
        }
        for (int32_t r : {kMaxRecordedRadius, kMaxRecordedRadius + 1}) {
            const int side = 2 * r + 5;
            CanvasPtr fast = MakeCanvas(side, side), walk = MakeCanvas(side, side);
            shape.inside(*fast, r + 2, r + 1, r);
            kInsideWalks[s](*walk, r + 2, r + 1, r);
            ASSERT_TRUE(SameImageBytes(*fast, *walk)) << Where(shape, r + 2, r + 1, r);
        }
    }
}

}  // namespace
}  // namespace peldrin::test
