// The round-pen outlined polyline (AP) in device pixels.
//
// The stroke is drawn as one-pixel pieces laid over one another: a circle
// of radius r = (w + 1) / 2 about every vertex, and for every segment the
// closed figure q + s, q - s, p - s, p + s, q + s, where p is the earlier
// vertex, q the later one and s the side vector of the pen offset taken
// from p - q. Lines inside the stroke stay: the short sides across each
// end and the inner arcs of the circles. With r = 1 the offset can run
// along the segment, and the figure then collapses onto it.
//
// The circle about the first vertex is always drawn. A segment with no
// length or lying with its pen wholly beyond one side of the canvas is
// skipped together with the circle about its later vertex. Pens narrower
// than 2 pixels draw the thin polyline.
#pragma once

#include <cstdint>

#include "canvas/canvas.h"

namespace peldrin {

void DrawRoundOutline(const Canvas &canvas, const Vertex *vertices, int32_t count, int32_t w);

}  // namespace peldrin
