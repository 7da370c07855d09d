#include "stroke/rect_outline.h"

#include "raster/rect.h"
#include "raster/thin_line.h"
#include "stroke/rect_pen_polyline.h"

namespace peldrin {

namespace {

LinePoint ToLinePoint(SpanPoint v) { return {v.x, v.y}; }

}  // namespace

PenFigure SegmentFigure(Vertex p, Vertex q, RectPen pen) {
    const PenParallelogram g = SweptParallelogram(p, q, pen);
    const LinePoint pa = ToLinePoint(g.pa);
    return {{pa, ToLinePoint(g.pb), ToLinePoint(g.qb), ToLinePoint(g.qa), pa}};
}

void FrameRectPenPolyline(const Canvas &canvas, const Vertex *vertices, int32_t count, int32_t w,
                          int32_t h) {
    DrawRectPenPolyline(
        canvas, vertices, count, w, h, 2,
        [&](const PenBox &b) { FrameDeviceRect(canvas, b.x1, b.y1, b.x2, b.y2); },
        [&](Vertex p, Vertex q, RectPen pen) {
            const PenFigure figure = SegmentFigure(p, q, pen);
            for (int k = 0; k < 4; ++k) DrawThinSegment64(canvas, figure.points[k], figure.points[k + 1]);
        });
}

}  // namespace peldrin
