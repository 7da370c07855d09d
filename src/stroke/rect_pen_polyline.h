// The order shared by the filled and the outlined rectangular-pen
// polylines, in device pixels.
//
// A pen narrower than `narrowest` pixels in either direction draws the
// one-pixel polyline and nothing else. Otherwise every vertex gets its pen
// rectangle, all before the first segment and whether or not the segments
// next to it are culled; then each segment from the earlier vertex P to the
// later Q gets its own shape, unless its pen lies wholly beyond one side of
// the canvas (segment_cull.h). A segment with no length is still drawn.
#pragma once

#include <cstdint>

#include "canvas/canvas.h"
#include "raster/thin_line.h"
#include "stroke/rect_pen.h"
#include "stroke/segment_cull.h"

namespace peldrin {

// vertexShape(PenBox) and segmentShape(P, Q, RectPen).
template <typename VertexShape, typename SegmentShape>
void DrawRectPenPolyline(const Canvas &canvas, const Vertex *vertices, int32_t count, int32_t w,
                         int32_t h, int32_t narrowest, VertexShape vertexShape,
                         SegmentShape segmentShape) {
    if (w < narrowest || h < narrowest) {
        DrawThinPolyline(canvas, vertices, count);
        return;
    }
    const RectPen pen = MakeRectPen(w, h);
    for (int32_t i = 0; i < count; ++i) vertexShape(PenRectangle(vertices[i], pen));
    for (int32_t i = 1; i < count; ++i) {
        if (!PenBeyondCanvas(canvas.width, canvas.height, vertices[i - 1], vertices[i], pen.hx,
                             pen.hy))
            segmentShape(vertices[i - 1], vertices[i], pen);
    }
}

}  // namespace peldrin
