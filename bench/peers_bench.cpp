// The same drawings made by peldrin and by two well-known libraries, in one
// run, so the figures can be read side by side. Every library draws on an
// 800 x 600 canvas of one byte a pixel without antialiasing: peldrin on its
// palettised canvas, libgd on a palette image, cairo on an A8 surface.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <gd.h>

#include <cmath>

#include "bench_canvas.h"

namespace {

using namespace peldrin::bench;

// peldrin takes world units; the peers take pixels.
int32_t World(int pixels) { return pixels * kScale; }

// Gives each peldrin benchmark its own canvas with the same settings, made before the timed loop
// starts.
PeldrinHandle PeldrinCanvas() {
    PeldrinHandle canvas = BenchCanvas();
    AI(canvas, 0x000000FF);
    return canvas;
}

// Owns one palette image for the length of a benchmark.
struct Gd {
    gdImagePtr image = gdImageCreate(kW, kH);
    int pen;
    Gd() {
        // The first colour allocated in a palette image becomes its background, so black has to
        // come before the pen's red.
        gdImageColorAllocate(image, 0, 0, 0);
        pen = gdImageColorAllocate(image, 255, 0, 0);
    }
    ~Gd() { gdImageDestroy(image); }
};

struct Cairo {
    // Declared before cr because members are initialised in declaration order and the context
    // needs the surface.
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kW, kH);
    cairo_t *cr = cairo_create(surface);
    Cairo() {
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        // An A8 surface stores only alpha, so the colour does not matter and alpha 1 writes full
        // coverage.
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
    }
    ~Cairo() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    // Called at the end of each pass, so that any drawing still pending is counted in that pass.
    void Done() { cairo_surface_flush(surface); }
};

// ---- 64 one-pixel lines from the middle to the bottom edge.

void Star_peldrin(benchmark::State &state) {
    PeldrinHandle canvas = PeldrinCanvas();
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) {
            // Rows count from the bottom here, so y = 0 is the row the peers call kH - 1. The ends
            // run from x = 0 to 756 in steps of 12.
            Vertex v[2] = {{World(400), World(300)}, {World(i * 12), 0}};
            AU(canvas, v, 2);
        }
        // Makes the compiler treat the written pixels as observed, so it cannot drop the drawing
        // as unused.
        benchmark::ClobberMemory();
    }
    BA(canvas);
}
void Star_libgd(benchmark::State &state) {
    Gd gd;
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) gdImageLine(gd.image, 400, 300, i * 12, kH - 1, gd.pen);
        benchmark::ClobberMemory();
    }
}
void Star_cairo(benchmark::State &state) {
    Cairo c;
    cairo_set_line_width(c.cr, 1.0);
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) {
            // Adding 0.5 aims at the pixel's centre, so a line of width 1 covers that pixel
            // instead of straddling two.
            cairo_move_to(c.cr, 400.5, 300.5);
            cairo_line_to(c.cr, i * 12 + 0.5, kH - 0.5);
            // Stroking also clears the path, so each line starts afresh and none is drawn twice.
            cairo_stroke(c.cr);
        }
        c.Done();
    }
}
BENCHMARK(Star_peldrin);
BENCHMARK(Star_libgd);
BENCHMARK(Star_cairo);

// ---- A filled concave polygon: a 9-pointed star over most of the canvas.

constexpr int kStarPoints = 18;
// Alternates between radius 290 and 120 every 20 degrees. Vertex 0 is (690, 300) and vertex 1 is
// (512, 341). All coordinates are positive, so the cast rounds down.
void StarPolygon(int out[kStarPoints][2]) {
    for (int i = 0; i < kStarPoints; ++i) {
        const double a = i * 2.0 * M_PI / kStarPoints;
        const double r = i % 2 == 0 ? 290.0 : 120.0;
        out[i][0] = static_cast<int>(400 + r * std::cos(a));
        out[i][1] = static_cast<int>(300 + r * std::sin(a));
    }
}

void Polygon_peldrin(benchmark::State &state) {
    PeldrinHandle canvas = PeldrinCanvas();
    int p[kStarPoints][2];
    StarPolygon(p);
    for (auto _ : state) {
        Vertex v[kStarPoints + 1];
        // The conversion to world units is inside the loop and therefore part of the measured
        // time.
        for (int i = 0; i < kStarPoints; ++i) v[i] = {World(p[i][0]), World(p[i][1])};
        AO(canvas, v, kStarPoints);
        benchmark::ClobberMemory();
    }
    BA(canvas);
}
void Polygon_libgd(benchmark::State &state) {
    Gd gd;
    int p[kStarPoints][2];
    StarPolygon(p);
    gdPoint points[kStarPoints];
    // Converted once before the loop, so only the filling is timed.
    for (int i = 0; i < kStarPoints; ++i) points[i] = {p[i][0], p[i][1]};
    for (auto _ : state) {
        gdImageFilledPolygon(gd.image, points, kStarPoints, gd.pen);
        benchmark::ClobberMemory();
    }
}
void Polygon_cairo(benchmark::State &state) {
    Cairo c;
    int p[kStarPoints][2];
    StarPolygon(p);
    for (auto _ : state) {
        cairo_move_to(c.cr, p[0][0], p[0][1]);
        for (int i = 1; i < kStarPoints; ++i) cairo_line_to(c.cr, p[i][0], p[i][1]);
        cairo_close_path(c.cr);
        // Filling uses up the path, which is why it is rebuilt in every iteration.
        cairo_fill(c.cr);
        c.Done();
    }
}
BENCHMARK(Polygon_peldrin);
BENCHMARK(Polygon_libgd);
BENCHMARK(Polygon_cairo);

// ---- A filled disk and a circle of radius 200 in the middle.

void Disk_peldrin(benchmark::State &state) {
    PeldrinHandle canvas = PeldrinCanvas();
    for (auto _ : state) {
        AM(canvas, World(400), World(300), World(400));
        benchmark::ClobberMemory();
    }
    BA(canvas);
}
void Disk_libgd(benchmark::State &state) {
    Gd gd;
    for (auto _ : state) {
        // gd takes a width and height, not radii: 401 is the centre pixel and 200 on either side.
        gdImageFilledEllipse(gd.image, 400, 300, 401, 401, gd.pen);
        benchmark::ClobberMemory();
    }
}
void Disk_cairo(benchmark::State &state) {
    Cairo c;
    for (auto _ : state) {
        // Radius 200.5 about a pixel centre spans 401 pixels, the same size as the gd ellipse.
        cairo_arc(c.cr, 400.5, 300.5, 200.5, 0, 2 * M_PI);
        cairo_fill(c.cr);
        c.Done();
    }
}
BENCHMARK(Disk_peldrin);
BENCHMARK(Disk_libgd);
BENCHMARK(Disk_cairo);

void Circle_peldrin(benchmark::State &state) {
    PeldrinHandle canvas = PeldrinCanvas();
    for (auto _ : state) {
        AR(canvas, World(400), World(300), World(400));
        benchmark::ClobberMemory();
    }
    BA(canvas);
}
void Circle_libgd(benchmark::State &state) {
    Gd gd;
    for (auto _ : state) {
        gdImageEllipse(gd.image, 400, 300, 401, 401, gd.pen);
        benchmark::ClobberMemory();
    }
}
void Circle_cairo(benchmark::State &state) {
    Cairo c;
    cairo_set_line_width(c.cr, 1.0);
    for (auto _ : state) {
        // The radius is 200 and not 200.5 as for the disk: the stroke adds half a pixel on each
        // side, so its outer edge reaches 200.5.
        cairo_arc(c.cr, 400.5, 300.5, 200, 0, 2 * M_PI);
        cairo_stroke(c.cr);
        c.Done();
    }
}
BENCHMARK(Circle_peldrin);
BENCHMARK(Circle_libgd);
BENCHMARK(Circle_cairo);

// ---- A filled rectangle of 600 x 400 pixels.

void Rect_peldrin(benchmark::State &state) {
    PeldrinHandle canvas = PeldrinCanvas();
    for (auto _ : state) {
        AN(canvas, World(101), World(101), World(700), World(500));
        benchmark::ClobberMemory();
    }
    BA(canvas);
}
void Rect_libgd(benchmark::State &state) {
    Gd gd;
    // Both corners are included, so 101 to 700 is 600 pixels and 101 to 500 is 400.
    for (auto _ : state) {
        gdImageFilledRectangle(gd.image, 101, 101, 700, 500, gd.pen);
        benchmark::ClobberMemory();
    }
}
void Rect_cairo(benchmark::State &state) {
    Cairo c;
    for (auto _ : state) {
        // cairo takes a width and height instead of a second corner, so the sizes are given
        // directly.
        cairo_rectangle(c.cr, 101, 101, 600, 400);
        cairo_fill(c.cr);
        c.Done();
    }
}
BENCHMARK(Rect_peldrin);
BENCHMARK(Rect_libgd);
BENCHMARK(Rect_cairo);

// ---- 16 wide lines, 9 pixels across, from the middle to the bottom edge.
// peldrin's round pen and cairo's round caps give round ends; libgd's thick
// lines have square ones.

constexpr int kWide = 9;

void WideStar_peldrin(benchmark::State &state) {
    PeldrinHandle canvas = PeldrinCanvas();
    for (auto _ : state) {
        for (int i = 0; i < 16; ++i) {
            Vertex v[2] = {{World(400), World(300)}, {World(i * 50), World(10)}};
            AK(canvas, v, 2, World(kWide - 1));  // pen 8 px: radius 4, 9 pixels across
        }
        benchmark::ClobberMemory();
    }
    BA(canvas);
}
void WideStar_libgd(benchmark::State &state) {
    Gd gd;
    // The thickness stays with the image, so setting it once before the loop covers every line.
    gdImageSetThickness(gd.image, kWide);
    for (auto _ : state) {
        // Row kH - 11 = 589 is the tenth above the bottom row, matching World(10) in the peldrin
        // version.
        for (int i = 0; i < 16; ++i) gdImageLine(gd.image, 400, 300, i * 50, kH - 11, gd.pen);
        benchmark::ClobberMemory();
    }
}
void WideStar_cairo(benchmark::State &state) {
    Cairo c;
    cairo_set_line_width(c.cr, kWide);
    // The default cap would end the line flat at its end point; the round one adds a half disk
    // there.
    cairo_set_line_cap(c.cr, CAIRO_LINE_CAP_ROUND);
    for (auto _ : state) {
        for (int i = 0; i < 16; ++i) {
            cairo_move_to(c.cr, 400.5, 300.5);
            // 600 - 10.5 = 589.5 is the centre of row 589, the row gd's line ends on.
            cairo_line_to(c.cr, i * 50 + 0.5, kH - 10.5);
            cairo_stroke(c.cr);
        }
        c.Done();
    }
}
BENCHMARK(WideStar_peldrin);
BENCHMARK(WideStar_libgd);
BENCHMARK(WideStar_cairo);

}  // namespace
