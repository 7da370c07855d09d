/*
 * Draws the outlines through two callbacks, one for pen boxes and one for segments, and leaves the
 * walk over the vertices to DrawRectPenPolyline.
 */
#include "stroke/rect_outline.h"

#include "raster/rect.h"
#include "raster/thin_line.h"
#include "stroke/rect_pen_polyline.h"

namespace peldrin {

PenFigure SegmentFigure(Vertex p, Vertex q, RectPen pen) {
    const PenParallelogram g = SweptParallelogram(p, q, pen);
    // Four sides take five points: without the second Pa, the side from Qa would be missing.
    return {{g.pa, g.pb, g.qb, g.qa, g.pa}};
}

void FrameRectPenPolyline(const Canvas &canvas, const Vertex *vertices, int32_t count, int32_t w,
                          int32_t h) {
    DrawRectPenPolyline(
        canvas, vertices, count, w, h, 2,
        [&](const PenBox &b) { FrameDeviceRect(canvas, b.x1, b.y1, b.x2, b.y2); },
        [&](Vertex p, Vertex q, RectPen pen) {
            DrawThinPolyline64(canvas, SegmentFigure(p, q, pen).points, 5);
        });
}

}  // namespace peldrin
