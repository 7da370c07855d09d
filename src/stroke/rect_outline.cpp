#include "stroke/rect_outline.h"

#include "canvas/arith.h"
#include "raster/rect.h"
#include "raster/thin_line.h"
#include "stroke/rect_pen_polyline.h"

namespace peldrin {

namespace {

Vertex Saturated(SpanPoint v) { return {SaturateToInt32(v.x), SaturateToInt32(v.y)}; }

}  // namespace

PenFigure SegmentFigure(Vertex p, Vertex q, RectPen pen) {
    const PenParallelogram g = SweptParallelogram(p, q, pen);
    const Vertex pa = Saturated(g.pa);
    return {{pa, Saturated(g.pb), Saturated(g.qb), Saturated(g.qa), pa}};
}

void FrameRectPenPolyline(const Canvas &canvas, const Vertex *vertices, int32_t count, int32_t w,
                          int32_t h) {
    DrawRectPenPolyline(
        canvas, vertices, count, w, h, 2,
        [&](const PenBox &b) { FrameDeviceRect(canvas, b.x1, b.y1, b.x2, b.y2); },
        [&](Vertex p, Vertex q, RectPen pen) {
            const PenFigure figure = SegmentFigure(p, q, pen);
            DrawThinPolyline(canvas, figure.points, 5);
        });
}

}  // namespace peldrin
