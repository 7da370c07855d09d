/*
 * Lays a circle on the first vertex, then for each segment that is not culled a circle on its
 * later vertex and a closed four-sided figure along it.
 */
#include "stroke/round_outline.h"

#include "raster/circle.h"
#include "raster/thin_line.h"
#include "stroke/half_width.h"
#include "stroke/pen_offset.h"
#include "stroke/segment_cull.h"

namespace peldrin {

void DrawRoundOutline(const Canvas &canvas, const Vertex *vertices, int32_t count, int32_t w) {
    if (w < 2) {
        DrawThinPolyline(canvas, vertices, count);
        return;
    }
    const int32_t r = PenHalfWidth(w);
    // The first circle reads vertices[0], so an empty list must leave before it.
    if (count <= 0) return;
    DeviceCircle(canvas, vertices[0].x, vertices[0].y, r);
    for (int32_t i = 1; i < count; ++i) {
        const Vertex p = vertices[i - 1], q = vertices[i];
        // The next segment still starts from q, even when q's circle is skipped here.
        if (SegmentCulled(canvas.width, canvas.height, p, q, r)) continue;
        DeviceCircle(canvas, q.x, q.y, r);
        // A quarter turn of the offset gives the side vector: (0, 3) becomes s = (3, 0).
        const PenVector o = PenOffset(int64_t{p.x} - q.x, int64_t{p.y} - q.y, r);
        // The corners may lie beyond the 32-bit range; they are drawn
        // between 64-bit ends rather than wrapped.
        const int64_t sx = o.oy, sy = -int64_t{o.ox};
        // The sign of s changes across each end and stays the same along each side, so the long
        // sides do not cross.
        const LinePoint figure[5] = {{q.x + sx, q.y + sy},
                                     {q.x - sx, q.y - sy},
                                     {p.x - sx, p.y - sy},
                                     {p.x + sx, p.y + sy},
                                     {q.x + sx, q.y + sy}};
        DrawThinPolyline64(canvas, figure, 5);
    }
}

}  // namespace peldrin
