// cairo on an A8 surface without antialiasing. Lines and circles go through
// pixel centres with width 1; the rectangular pen is the union of its swept
// shapes, filled with the winding rule (cairo has no square pen). cairo has
// no BMP writer.
#include <cairo.h>

#include <cmath>

#include "large_peers.h"

namespace peldrin::bench {

namespace {

// Owns the surface and the context but only borrows the scene, which must outlive it.
struct State {
    const Scene *scene;
    cairo_surface_t *surface;
    cairo_t *cr;
    std::vector<double> sweeps;  // the rect-pen polylines as swept shapes: count, then corners
};

void *Open(const Scene &scene) {
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_A8, kSide, kSide);
    State *s = new State{&scene, surface, cairo_create(surface), {}};
    cairo_set_antialias(s->cr, CAIRO_ANTIALIAS_NONE);
    // An A8 surface stores alpha alone, so the black is irrelevant and alpha 1 writes 255.
    cairo_set_source_rgba(s->cr, 0, 0, 0, 1);
    s->sweeps = SweptPolylines(scene.rectPen);
    return s;
}

// Appends an open subpath and draws nothing. cairo_fill and cairo_stroke empty the path
// afterwards, so consecutive primitives do not pile up.
void Path(cairo_t *cr, const Point *p, int n) {
    cairo_move_to(cr, p[0].x + 0.5, p[0].y + 0.5);
    for (int k = 1; k < n; ++k) cairo_line_to(cr, p[k].x + 0.5, p[k].y + 0.5);
}

double Pass(void *state, Workload w, const char *) {
    State &s = *static_cast<State *>(state);
    cairo_t *cr = s.cr;
    const int count = Info(w).count;
    const Point *p = Points(*s.scene, w).data();
    const double t0 = Now();
    switch (w) {
        case Workload::Rects:
            for (int i = 0; i < count; ++i) {
                cairo_rectangle(cr, 0, 0, kSide, kSide);
                cairo_fill(cr);
            }
            break;
        case Workload::Segments:
            // Line width stays in the context between passes, and RoundPen sets a wider one, so
            // every stroking case sets its own.
            cairo_set_line_width(cr, 1);
            for (int i = 0; i < count; ++i, p += 2) {
                Path(cr, p, 2);
                cairo_stroke(cr);
            }
            break;
        case Workload::Disks:
            for (int i = 0; i < count; ++i, ++p) {
                // Half a pixel more than kRadius takes in the outermost pixels whole: with radius
                // 24 and centre pixel 100, the disk runs from 76 to 125, which is pixels 76 to
                // 124, 49 across.
                cairo_arc(cr, p->x + 0.5, p->y + 0.5, kRadius + 0.5, 0, 2 * M_PI);
                cairo_fill(cr);
            }
            break;
        case Workload::Circles:
            cairo_set_line_width(cr, 1);
            for (int i = 0; i < count; ++i, ++p) {
                // Leaves no current point; from one, cairo_arc would first draw a straight line to
                // its start.
                cairo_new_sub_path(cr);
                cairo_arc(cr, p->x + 0.5, p->y + 0.5, kRadius, 0, 2 * M_PI);
                cairo_stroke(cr);
            }
            break;
        case Workload::Octagons:
        case Workload::Stars: {
            const int n = PointsPerPrimitive(w);
            cairo_set_fill_rule(cr, w == Workload::Stars ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
            for (int i = 0; i < count; ++i, p += n) {
                Path(cr, p, n);
                cairo_close_path(cr);
                cairo_fill(cr);
            }
            // RectPen sets no rule and needs this one for its overlapping shapes.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        }
        case Workload::RoundPen:
            cairo_set_line_width(cr, kPenPixels + 1);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            for (int i = 0; i < count; ++i, p += kPolyline) {
                Path(cr, p, kPolyline);
                cairo_stroke(cr);
            }
            break;
        case Workload::RectPen: {
            const double *q = s.sweeps.data();
            for (int i = 0; i < count; ++i) {
                for (int k = 0; k + 1 < kPolyline; ++k) {
                    const int n = static_cast<int>(*q++);
                    cairo_move_to(cr, q[0], q[1]);
                    for (int j = 1; j < n; ++j) cairo_line_to(cr, q[2 * j], q[2 * j + 1]);
                    cairo_close_path(cr);
                    // n counts corners, so 4 of them move q on by 8 doubles to the next shape's
                    // count.
                    q += 2 * n;
                }
                // One fill for all the shapes of the polyline; it also clears the path for the
                // next one.
                cairo_fill(cr);
            }
            break;
        }
        default: return -1;
    }
    // Inside the clock, so that drawing cairo may still hold back is finished and counted.
    cairo_surface_flush(s.surface);
    return Now() - t0;
}

void Close(void *state) {
    State *s = static_cast<State *>(state);
    // The context holds its own reference to the surface, so both must be given up before the
    // surface is freed.
    cairo_destroy(s->cr);
    cairo_surface_destroy(s->surface);
    delete s;
}

}  // namespace

const System kCairo = {"cairo", Open, Pass, Close};

}  // namespace peldrin::bench
