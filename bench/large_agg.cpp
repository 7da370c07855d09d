// AGG 2.6 on pixfmt_gray8: renderer_primitives for lines, circles and disks
// (Bresenham, in its 1/256 subpixel coordinates), copy_bar for rectangles,
// and the scanline rasteriser with scanline_bin and a 0.5 coverage threshold
// for polygons and strokes. The rectangular pen is the union of its swept
// shapes under the non-zero rule. AGG has no BMP writer.
#include <agg_basics.h>
#include <agg_conv_stroke.h>
#include <agg_gamma_functions.h>
#include <agg_path_storage.h>
#include <agg_pixfmt_gray.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_renderer_base.h>
#include <agg_renderer_primitives.h>
#include <agg_renderer_scanline.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_bin.h>

#include "large_peers.h"

namespace peldrin::bench {

namespace {

using Pixfmt = agg::pixfmt_gray8;
using Base = agg::renderer_base<Pixfmt>;

// Each AGG object keeps a pointer to an earlier field: buffer to the bytes of pixels, pixfmt to
// buffer, base to pixfmt, primitives and solid to base. The fields must therefore stay in this
// order, pixels must not be resized, and a State must not be copied or moved.
struct State {
    const Scene *scene;
    std::vector<unsigned char> pixels;
    agg::rendering_buffer buffer;
    Pixfmt pixfmt;
    Base base;
    agg::renderer_primitives<Base> primitives;
    agg::renderer_scanline_bin_solid<Base> solid;
    agg::rasterizer_scanline_aa<> rasterizer;
    agg::scanline_bin scanline;
    std::vector<double> sweeps;  // as in the cairo peer
    explicit State(const Scene &s)
        : scene(&s),
          pixels(static_cast<size_t>(kSide) * kSide),
          buffer(pixels.data(), kSide, kSide, kSide),
          pixfmt(buffer),
          base(pixfmt),
          primitives(base),
          solid(base) {
        const agg::gray8 pen(255);
        primitives.line_color(pen);
        primitives.fill_color(pen);
        solid.color(pen);
        // Coverage below half becomes 0 and the rest becomes full. scanline_bin ignores how much
        // of a pixel is covered, so without the threshold a pixel barely touched by an edge would
        // be painted too.
        rasterizer.gamma(agg::gamma_threshold(0.5));
    }
};

void *Open(const Scene &scene) {
    State *s = new State(scene);
    s->sweeps = SweptPolylines(scene.rectPen);
    return s;
}

// Pixel 3 becomes 768, a pixel being 256 subpixels to the line renderer.
int Sub(int pixel) { return pixel * agg::line_bresenham_interpolator::subpixel_scale; }

// The 0.5 puts a vertex at its pixel's centre: pixel 10 becomes 10.5. Needs at least one point.
void Polygon(agg::rasterizer_scanline_aa<> &r, const Point *p, int n) {
    r.move_to_d(p[0].x + 0.5, p[0].y + 0.5);
    for (int k = 1; k < n; ++k) r.line_to_d(p[k].x + 0.5, p[k].y + 0.5);
    r.close_polygon();
}

// Returns the seconds spent, or -1 for a workload it does not draw, which main leaves out of the
// median.
double Pass(void *state, Workload w, const char *) {
    State &s = *static_cast<State *>(state);
    const int count = Info(w).count;
    const Point *p = Points(*s.scene, w).data();
    auto &ras = s.rasterizer;
    const double t0 = Now();
    switch (w) {
        case Workload::Rects:
            for (int i = 0; i < count; ++i) s.base.copy_bar(0, 0, kSide - 1, kSide - 1, agg::gray8(255));
            break;
        case Workload::Segments:
            // The final true makes AGG draw the end pixel too; otherwise a segment would stop one
            // short and a zero-length one would vanish.
            for (int i = 0; i < count; ++i, p += 2)
                s.primitives.line(Sub(p[0].x), Sub(p[0].y), Sub(p[1].x), Sub(p[1].y), true);
            break;
        case Workload::Disks:
            for (int i = 0; i < count; ++i, ++p) s.primitives.solid_ellipse(p->x, p->y, kRadius, kRadius);
            break;
        case Workload::Circles:
            for (int i = 0; i < count; ++i, ++p) s.primitives.ellipse(p->x, p->y, kRadius, kRadius);
            break;
        case Workload::Octagons:
        case Workload::Stars: {
            const int n = PointsPerPrimitive(w);
            ras.filling_rule(w == Workload::Stars ? agg::fill_even_odd : agg::fill_non_zero);
            for (int i = 0; i < count; ++i, p += n) {
                ras.reset();
                Polygon(ras, p, n);
                agg::render_scanlines(ras, s.scanline, s.solid);
            }
            // The rasteriser outlives this pass, and the pen cases rely on non-zero: under
            // even-odd, overlaps between neighbouring swept shapes would come out as holes.
            ras.filling_rule(agg::fill_non_zero);
            break;
        }
        case Workload::RoundPen: {
            agg::path_storage path;
            // The stroke reads path by reference whenever it is added to the rasteriser, so
            // refilling path below is enough to change the outline, and width, caps and joins are
            // set once a pass.
            agg::conv_stroke<agg::path_storage> stroke(path);
            stroke.width(kPenPixels + 1);
            stroke.line_cap(agg::round_cap);
            stroke.line_join(agg::round_join);
            for (int i = 0; i < count; ++i, p += kPolyline) {
                path.remove_all();
                path.move_to(p[0].x + 0.5, p[0].y + 0.5);
                for (int k = 1; k < kPolyline; ++k) path.line_to(p[k].x + 0.5, p[k].y + 0.5);
                ras.reset();
                ras.add_path(stroke);
                agg::render_scanlines(ras, s.scanline, s.solid);
            }
            break;
        }
        case Workload::RectPen: {
            // Runs once through the sweeps of all polylines. A shape of 4 corners takes 9 doubles:
            // the count, stepped over by q++, then 8 coordinates, stepped over by 2 * n.
            const double *q = s.sweeps.data();
            for (int i = 0; i < count; ++i) {
                ras.reset();
                for (int k = 0; k + 1 < kPolyline; ++k) {
                    const int n = static_cast<int>(*q++);
                    ras.move_to_d(q[0], q[1]);
                    for (int j = 1; j < n; ++j) ras.line_to_d(q[2 * j], q[2 * j + 1]);
                    ras.close_polygon();
                    q += 2 * n;
                }
                // Rendered once per polyline, after all its shapes are in, so that overlaps are
                // painted a single time.
                agg::render_scanlines(ras, s.scanline, s.solid);
            }
            break;
        }
        default: return -1;
    }
    return Now() - t0;
}

void Close(void *state) { delete static_cast<State *>(state); }

}  // namespace

const System kAgg = {"agg", Open, Pass, Close};

}  // namespace peldrin::bench
